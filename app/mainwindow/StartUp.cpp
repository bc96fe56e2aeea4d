/*
 * Runs start-up. It enters the program folder and creates the data root. On the first run it
 * copies and starts two installer programs, then waits for their marker file. It then copies each
 * default file, waits for vlt.ini, shows the splash window while the main window loads, and shows
 * the main window. Any failure shows a critical message ending in the Main suffix, and Main
 * returns false.
 */
#include "StartUp.h"

#include "Common.h"

#include "AppIcons.h"
#include "ProgramFolder.h"
#include "SettingsLoad.h"
#include "frmMain.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <memory>
#include <vector>

namespace velatra {

namespace fs = velatra::platform::fs;
namespace ui = velatra::platform::ui;

namespace {

void fail(const QString& error)
{
    // Every start-up error gets the same suffix naming Main.
    ui::msgBox(error + ErrorSuffix(QStringLiteral("Main")), ui::Buttons::Ok, ui::Icon::Critical);
}

// Copies one file of the program folder, overwriting; false after its message.
bool copyFromProgramFolder(const QString& name, const QString& targetFolder)
{
    const QString source = ProgramFolder() + QStringLiteral("\\") + name;
    if (!fs::FileExists(source)) {
        fail(QStringLiteral("ファイル：") + source + QStringLiteral("がありません"));
        return false;
    }
    QString error;
    if (!fs::CopyFile(source, targetFolder + QStringLiteral("\\") + name, &error)) {
        fail(error);
        return false;
    }
    return true;
}

void enterFolder(const QString& folder)
{
    // Changes to the drive named by the folder's first character, then to the folder itself.
    fs::ChDrive(folder.left(1));
    fs::ChDir(folder);
}

// First run: starts both installers in the data root and waits for the marker.
bool installData()
{
    // Both installers are copied before either starts; a failed first copy stops before the
    // second.
    if (!copyFromProgramFolder(QStringLiteral("SysData.exe"), DataRoot())) return false;
    if (!copyFromProgramFolder(QStringLiteral("Data.exe"), DataRoot())) return false;

    enterFolder(DataRoot());
    std::vector<std::unique_ptr<velatra::platform::process::Program>> installers;
    for (const QString& program : {QStringLiteral("SysData.exe"), QStringLiteral("Data.exe")}) {
        QString error;
        auto started = velatra::platform::process::start(program, DataRoot(), &error);
        if (!started) {
            // Goes back to the program folder before reporting, so the current folder is the same
            // on every path out.
            enterFolder(ProgramFolder());
            fail(error);
            return false;
        }
        installers.push_back(std::move(started));
    }
    enterFolder(ProgramFolder());

    // The installers write the marker last; once both have ended without it,
    // it will never come.
    const bool installed = velatra::platform::process::waitForFile(DataRoot() + InstallationMarker(), [&installers] {
        for (auto& installer : installers)
            if (installer->running()) return true;
        return false;
    });
    if (!installed) {
        fail(QStringLiteral("データのセットが完了しませんでした（") + DataRoot() + InstallationMarker() +
             QStringLiteral("がありません）"));
        return false;
    }
    ui::msgBox(QStringLiteral("データのセットが完了しました\r\n"), ui::Buttons::Ok, ui::Icon::Information);
    return true;
}
}  // namespace

const QList<DefaultFile>& DefaultFiles()
{
    // An empty target puts the file directly into the data root; NoName.vlt goes to the data
    // root's \Data\Source folder.
    static const QList<DefaultFile> files = {
        {QStringLiteral("default.dat"), QString()},
        {QStringLiteral("default.VLT"), QString()},
        {QStringLiteral("default_EBR.RNG"), QString()},
        {QStringLiteral("default_BRK.RNG"), QString()},
        {QStringLiteral("default_SMR.RNG"), QString()},
        {QStringLiteral("default_WXL.RNG"), QString()},
        {QStringLiteral("geo.dat"), QString()},
        {QStringLiteral("Merger.dat"), QString()},
        {QStringLiteral("NoName.vlt"), QStringLiteral("\\Data\\Source")},
        {QStringLiteral("vlt.ini"), QString()},
        {QStringLiteral("Ostrel.exe"), QString()},
        {QStringLiteral("Sorvin.exe"), QString()},
        {QStringLiteral("Meridex.exe"), QString()},
        {QStringLiteral("Quillon.exe"), QString()},
    };
    return files;
}

QString InstallationMarker()
{
    // Gives "\Data\Ver200.ini", always appended to DataRoot().
    return QStringLiteral("\\Data\\Ver") + QStringLiteral("200") + QStringLiteral(".ini");
}

bool Main()
{
    QApplication::setWindowIcon(AppIcon());
    enterFolder(ProgramFolder());

    if (!fs::FolderExists(DataRoot())) {
        QString error;
        if (!fs::MkDir(DataRoot(), &error)) {
            fail(error);
            return false;
        }
    }

    // installData runs only when the marker is missing, because && short-circuits.
    if (!fs::FileExists(DataRoot() + InstallationMarker()) && !installData()) return false;

    // Copying stops at the first missing or failing file, and its message is already shown.
    for (const DefaultFile& file : DefaultFiles()) {
        if (!copyFromProgramFolder(file.name, DataRoot() + file.target)) return false;
    }
    velatra::platform::process::waitForFile(DataRoot() + QStringLiteral("\\vlt.ini"));

    ShowSplash();
    // Lets the splash window paint before MDIForm_Load runs without returning to the event loop.
    QCoreApplication::processEvents();

    auto* window = new frmMain;
    window->MDIForm_Load();

    // The splash goes away after loading and before the main window appears.
    UnloadSplash();
    window->show();
    return true;
}

}  // namespace velatra
