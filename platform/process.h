// Processes: starting the engines, the data installers and the editor, and
// waiting for a program's end without freezing the windows.
//
// A program is started by its Windows path (platform/fs.h), in a working
// folder, with no arguments; its console output goes to ours. Waiting for
// its end runs the Qt event loop, so timers fire, windows repaint and
// buttons (such as a Cancel) work meanwhile; nothing spins.
//
//   QString error;
//   auto run = velatra::platform::process::start("C:\\Velatra\\Quillon.exe", "C:\\Velatra", &error);
//   if (!run) { msgBox(error, ...); return; }
//   int code = run->waitForEnd();
//   // or, ending it when the user asks: run->waitForEnd([&] { return cancelPressed; });
//   // start(path, folder, &error, ErrorOutput::Keep): run->standardError() after the end
//
// A program started and not waited for keeps running after its Program
// object is gone (startDetached) — the data installers and the editor.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;

namespace velatra::platform::process {

// Where a started program's standard error goes: to ours with its standard
// output (Forward), or kept apart for the caller to show (Keep).
enum class ErrorOutput { Forward, Keep };

class Program;
std::unique_ptr<Program> start(const QString& programWinPath, const QString& workingFolderWin, QString* error,
                               ErrorOutput errorOutput);

class Program {
public:
    ~Program();  // waits for the program's end if still running (with the UI live)
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // True until the program has ended (events are processed first, so the
    // answer is current).
    bool running();
    // Waits for the end with the user interface live; returns exitCode().
    int waitForEnd();
    // The same; stopWanted is asked every 50 ms, and when it answers true the
    // program is ended (end()) and the wait ends with it.
    int waitForEnd(const std::function<bool()>& stopWanted);
    // Ends the program at once (SIGKILL: it gets no chance to finish its
    // files) and waits until it has gone; nothing happens when it has ended.
    // exitCode() is then -1 and endedByCaller() true.
    void end();
    bool endedByCaller() const { return endedByCaller_; }
    // Exit status of an ended program; -1 when it crashed or was killed.
    int exitCode() const;
    // What the program wrote to its standard error (UTF-8, the console's
    // encoding), when it was started with ErrorOutput::Keep; empty otherwise.
    QString standardError() const { return standardError_; }
    qint64 pid() const;

private:
    friend std::unique_ptr<Program> start(const QString&, const QString&, QString*, ErrorOutput);
    Program();
    void collectError();
    std::unique_ptr<QProcess> process_;
    QString standardError_;
    QByteArray errorBytes_;
    bool endedByCaller_ = false;
};

// Starts `programWinPath` with `workingFolderWin` as its current folder and
// no arguments. nullptr (and *error) when it cannot be started. With
// ErrorOutput::Keep the program's standard error is collected (standard
// output still goes to ours) and given by standardError() after the end.
std::unique_ptr<Program> start(const QString& programWinPath, const QString& workingFolderWin, QString* error = nullptr,
                               ErrorOutput errorOutput = ErrorOutput::Forward);

// Starts a program that runs on its own; nobody waits for it. `arguments`
// are passed each as one argument (no shell; Windows paths among them are
// not translated: pass what the program expects). A program path that is
// not an existing file is looked up by name on the host's PATH.
bool startDetached(const QString& programWinPath, const QStringList& arguments, const QString& workingFolderWin,
                   QString* error = nullptr);

// Waits, with the user interface live, until the file exists (another program
// creates it). When stillComing is given and answers false while the file is
// missing, the wait ends; the result says whether the file exists.
bool waitForFile(const QString& winPath, const std::function<bool()>& stillComing = {});

}  // namespace velatra::platform::process
