// A fresh drive C: and a program folder with small stand-ins for the default
// files and the data installers, for tests that start the application.
#pragma once

#include "ProgramFolder.h"
#include "StartUp.h"
#include "frmMain.h"
#include "platform/fs.h"
#include "platform/settings.h"
#include "platform/text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

namespace velatra {

// The files a start copies from the program folder, in their order, with
// where each lands below the data root. Stated here, not taken from the code
// under test, so that a fault in the code's table shows.
struct StartUpFile {
    const char* name;
    const char* target;  // below the data root
};
inline constexpr StartUpFile kStartUpFiles[] = {
    {"default.dat", "default.dat"},
    {"default.VLT", "default.VLT"},
    {"default_EBR.RNG", "default_EBR.RNG"},
    {"default_BRK.RNG", "default_BRK.RNG"},
    {"default_SMR.RNG", "default_SMR.RNG"},
    {"default_WXL.RNG", "default_WXL.RNG"},
    {"geo.dat", "geo.dat"},
    {"Merger.dat", "Merger.dat"},
    {"NoName.vlt", "Data/Source/NoName.vlt"},
    {"vlt.ini", "vlt.ini"},
    {"Ostrel.exe", "Ostrel.exe"},
    {"Sorvin.exe", "Sorvin.exe"},
    {"Meridex.exe", "Meridex.exe"},
    {"Quillon.exe", "Quillon.exe"},
};

class AppSandbox {
public:
    AppSandbox()
    {
        QDir(root_.path()).mkpath(QStringLiteral("drive_c"));
        QDir(root_.path()).mkpath(QStringLiteral("program"));
        previousDrive_ = qgetenv("VELATRA_DRIVE_C");
        qputenv("VELATRA_DRIVE_C", QFile::encodeName(root_.path() + QStringLiteral("/drive_c")));
        SetProgramFolder(velatra::platform::fs::fromHost(programHost().toStdString()));
        for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
            velatra::platform::settings::DeleteSetting(QString::fromLatin1(key));
        for (const StartUpFile& file : kStartUpFiles) writeDefault(QString::fromLatin1(file.name));
        writeInstallers();
    }

    ~AppSandbox()
    {
        delete MainWindow();
        MainForm = nullptr;
        SetProgramFolder(QString());
        qputenv("VELATRA_DRIVE_C", previousDrive_);
    }

    QString programHost() const { return root_.path() + QStringLiteral("/program"); }
    QString driveHost() const { return root_.path() + QStringLiteral("/drive_c"); }
    // Host path of a path below the data root, e.g. dataHost("tmp/01ctv.tmp").
    QString dataHost(const QString& relative) const { return driveHost() + QStringLiteral("/Velatra/") + relative; }
    bool dataExists(const QString& relative) const { return QFile::exists(dataHost(relative)); }

    // What a program-folder file holds: its name, so copies can be recognised.
    static QByteArray defaultContent(const QString& name)
    {
        if (name.endsWith(QStringLiteral(".exe"))) return "#!/bin/sh\nexit 0\n";
        return "program folder " + name.toLatin1() + "\r\n";
    }

    void writeProgramFile(const QString& name, const QByteArray& content, bool executable = false)
    {
        QFile file(programHost() + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        file.close();
        if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }

    void writeDefault(const QString& name)
    {
        writeProgramFile(name, defaultContent(name), name.endsWith(QStringLiteral(".exe")));
    }

    void removeProgramFile(const QString& name) { QFile::remove(programHost() + QLatin1Char('/') + name); }

    // SysData.exe writes a small coordinate library; Data.exe makes Data\Source
    // and, once the library is complete and a moment later, the marker.
    void writeInstallers()
    {
        writeProgramFile(QStringLiteral("SysData.exe"),
                         "#!/bin/sh\n"
                         "mkdir -p SysData/coord\n"
                         "for i in $(seq -w 1 47); do\n"
                         "  printf '%s101,99999999Town%s\\r\\n 100 200\\r\\n' $i $i > SysData/coord/$i.dat\n"
                         "done\n"
                         "printf '0,200,100,300,100\\r\\n' > SysData/coord/MaxMin.dat\n"
                         "touch sysdata.done\n",
                         true);
        writeProgramFile(QStringLiteral("Data.exe"),
                         "#!/bin/sh\n"
                         "mkdir -p Data/Source\n"
                         "while [ ! -f sysdata.done ]; do sleep 0.05; done\n"
                         "rm -f sysdata.done\n"
                         "sleep 0.3\n"
                         "printf 'installed\\r\\n' > Data/Ver200.ini\n",
                         true);
    }

    // The data root as a finished installation leaves it, without running the installers.
    void installWithoutInstallers()
    {
        QDir(driveHost()).mkpath(QStringLiteral("Velatra/Data/Source"));
        QDir(driveHost()).mkpath(QStringLiteral("Velatra/SysData/coord"));
        for (int i = 1; i <= 47; ++i) {
            const QString pp = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            writeData(QStringLiteral("SysData/coord/") + pp + QStringLiteral(".dat"),
                      pp.toLatin1() + "101,99999999Town" + pp.toLatin1() + "\r\n 100 200\r\n");
        }
        // The map window reads the prefecture boxes at its start.
        writeData(QStringLiteral("SysData/coord/MaxMin.dat"), "0,200,100,300,100\r\n");
        writeData(QStringLiteral("Data/Ver200.ini"), "installed\r\n");
    }

    void writeData(const QString& relative, const QByteArray& content)
    {
        QFile file(dataHost(relative));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }

    QByteArray readData(const QString& relative) const
    {
        QFile file(dataHost(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir root_;
    QByteArray previousDrive_;
};

}  // namespace velatra
