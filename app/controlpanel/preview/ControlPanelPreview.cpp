// Shows the control panel on a sample analysis, to look at it (the pictures
// in docs/ are taken with shoot.sh). Not part of the application or the tests.
//
//   VELATRA_DRIVE_C=$(mktemp -d) velatra_controlpanel_preview 2   # legend tab
#include "AppState.h"
#include "frmCtrlPanel.h"
#include "platform/fs.h"

#include <QApplication>
#include <QTabWidget>

#include <string>

int main(int argc, char** argv)
{
    namespace fs = velatra::platform::fs;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velatra"));
    const int tab = argc > 1 ? std::stoi(argv[1]) : 0;

    // A data root as the start-up leaves it, with the shipped sample data.
    for (const char* folder : {"C:\\Velatra", "C:\\Velatra\\Data", "C:\\Velatra\\Data\\Source"})
        fs::MkDir(QString::fromLatin1(folder));
    const std::string source = VELATRA_SOURCE_DIR;
    for (const char* name : {"default_SMR.RNG", "default_EBR.RNG", "default_WXL.RNG", "default_BRK.RNG", "NoName.vlt",
                             "geo.dat", "Merger.dat"})
        fs::CopyFile(fs::fromHost(source + "/installers/defaults/" + name),
                     QStringLiteral("C:\\Velatra\\") + QLatin1String(name));
    fs::CopyFile(fs::fromHost(source + "/installers/payload/Data/Source/NoName.dat"),
                 QStringLiteral("C:\\Velatra\\Data\\Source\\NoName.dat"));

    velatra::AppState state;
    state.FldVLT = QStringLiteral("C:\\Velatra\\Data\\Source\\");
    state.DataPath = QStringLiteral("C:\\Velatra");
    state.ActiveID = 1;
    state.ChatLevel = 1;
    velatra::MainForm = &state;

    velatra::frmCtrlPanel& panel = velatra::CtrlPanel();
    panel.Form_Load();
    panel.SSTab1->setCurrentIndex(tab);
    panel.show();
    return QApplication::exec();
}
