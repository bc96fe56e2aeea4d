// A fresh data root for calculation tests: its own drive C: with
// C:\Velatra, the engines copied from the program folder, a plain
// application state as MainForm, the result text link recorded, and a
// progress recorder that can press Cancel at a chosen report. Shared by the
// calculation room's tests and the bad-file table of tests/road.
#pragma once

#include "AppState.h"
#include "CalcRun.h"
#include "Links.h"
#include "platform/fs.h"
#include "platform/text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

// Test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace velatra::test {

class CalcSandbox {
public:
    CalcSandbox()
    {
        previousDrive_ = qgetenv("VELATRA_DRIVE_C");
        QDir(dir_.path()).mkpath(QStringLiteral("drive_c/Velatra/Data/Source"));
        qputenv("VELATRA_DRIVE_C", QFile::encodeName(dir_.path() + QStringLiteral("/drive_c")));
        platform::fs::ChDrive(QStringLiteral("C"));
        platform::fs::ChDir(QStringLiteral("C:\\Velatra"));
        state_.ActiveID = 1;
        state_.LevelW = 0.05f;
        state_.LevelB = 0.01f;  // unlike LevelW, so a run that takes the wrong one shows
        state_.ObjKen = QStringLiteral("01,02");
        state_.FldDat = QStringLiteral("C:\\Velatra\\Data\\Source\\");
        previousState_ = MainForm;
        MainForm = &state_;
        previousLinks_ = AppLinks();
        AppLinks().resultText.setResultFile = [this](const QString& path) { resultFile = path; };
        AppLinks().controlPanel.mergersInUse = [this] { return mergers; };
    }

    ~CalcSandbox()
    {
        AppLinks() = previousLinks_;
        MainForm = previousState_;
        qputenv("VELATRA_DRIVE_C", previousDrive_);
    }

    AppState& state() { return state_; }

    // Host path of a file below the data root.
    QString host(const QString& relative) const { return dir_.path() + QStringLiteral("/drive_c/Velatra/") + relative; }

    void copyEngines()
    {
        for (const char* name : {"Meridex.exe", "Quillon.exe", "Sorvin.exe", "Ostrel.exe"}) {
            const QString to = host(QLatin1String(name));
            QFile::remove(to);
            QFile::copy(QStringLiteral(VELATRA_BIN_DIR "/") + QLatin1String(name), to);
        }
    }

    // Replaces an engine of the data root by a shell script.
    void writeEngine(const QString& name, const QByteArray& body)
    {
        write(name, "#!/bin/sh\n" + body + "\n");
        QFile(host(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile f(host(relative));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    // Writes text as the system's files are: CP932, CR LF.
    void writeLines(const QString& relative, const QStringList& lines)
    {
        platform::text::writeLines(QStringLiteral("C:\\Velatra\\") + QString(relative).replace('/', '\\'), lines);
    }

    // Reads a file below the data root, its name matched without regard to case.
    QByteArray read(const QString& relative) const
    {
        QFile f(QString::fromStdString(
            platform::fs::toHost(QStringLiteral("C:\\Velatra\\") + QString(relative).replace('/', '\\')).string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    bool exists(const QString& relative) const { return QFile::exists(host(relative)); }

    QString resultFile = QStringLiteral("<unset>");
    bool mergers = false;

private:
    QTemporaryDir dir_;
    QByteArray previousDrive_;
    AppState state_;
    AppState* previousState_ = nullptr;
    Links previousLinks_;
};

// Records the stages' captions and values; sets the run's cancel request at
// report number cancelAt (1-based), as a press of Cancel would.
class RecordingProgress : public CalcProgress {
public:
    explicit RecordingProgress(bool* cancelRequest = nullptr, int cancelAt = 0)
        : cancel_(cancelRequest)
        , cancelAt_(cancelAt)
    {
    }
    void open(const QString& caption) override
    {
        captions << caption;
        ++opened;
        isOpen = true;
    }
    void setCaption(const QString& caption) override { captions << caption; }
    void report(double perMille) override
    {
        values.push_back(perMille);
        if (cancel_ && static_cast<int>(values.size()) == cancelAt_) *cancel_ = true;
    }
    void close() override { isOpen = false; }
    void cancelAt(bool* request, int at)
    {
        cancel_ = request;
        cancelAt_ = at;
    }

    QStringList captions;
    std::vector<double> values;
    int opened = 0;
    bool isOpen = false;

private:
    bool* cancel_;
    int cancelAt_;
};

}  // namespace velatra::test
