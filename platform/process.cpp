/*
 * Runs programs given by Windows paths, which fs translates to host paths, and waits for them by
 * running a local event loop instead of blocking. start checks the program and the folder, sets
 * the forwarded channels and blocks until the process is running. The Program it returns owns the
 * QProcess and is the only handle for waiting, ending and reading the collected standard error.
 * startDetached hands its process over to the system, and waitForFile polls every 50 ms with
 * events handled between polls.
 */
#include "platform/process.h"

#include "platform/fs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace velatra::platform::process {
namespace {

QString hostString(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

void setError(QString* error, const QString& text)
{
    if (error) *error = text;
}

}  // namespace

Program::Program()
    : process_(std::make_unique<QProcess>())
{
}

Program::~Program()
{
    // The destructor waits rather than kills, so destroying a running Program blocks, with events
    // handled, until the program ends.
    if (process_ && process_->state() != QProcess::NotRunning) waitForEnd();
}

bool Program::running()
{
    QCoreApplication::processEvents();
    return process_->state() != QProcess::NotRunning;
}

void Program::collectError()
{
    // The bytes are collected and the whole buffer is decoded each time, so a UTF-8 character
    // split across two reads decodes once its rest arrives.
    errorBytes_ += process_->readAllStandardError();
    standardError_ = QString::fromUtf8(errorBytes_);
}

int Program::waitForEnd()
{
    return waitForEnd({});
}

int Program::waitForEnd(const std::function<bool()>& stopWanted)
{
    if (process_->state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(process_.get(), &QProcess::finished, &loop, &QEventLoop::quit);
        // An error ends the wait only when the process is no longer running, for example after a
        // failed start; other errors keep waiting.
        QObject::connect(process_.get(), &QProcess::errorOccurred, &loop, [this, &loop] {
            if (process_->state() == QProcess::NotRunning) loop.quit();
        });
        QTimer ask;
        if (stopWanted) {
            constexpr int kAskMilliseconds = 50;
            QObject::connect(&ask, &QTimer::timeout, &loop, [this, &stopWanted, &ask] {
                if (!stopWanted()) return;
                ask.stop();
                endedByCaller_ = true;
                process_->kill();  // finished follows and ends the loop
            });
            ask.start(kAskMilliseconds);
        }
        // Checked again after connecting: a process that ended in the meantime would never send
        // finished to this loop.
        if (process_->state() != QProcess::NotRunning) loop.exec();
    }
    // Only Keep mode uses this channel mode; any standard error still unread when the process
    // finished is read here.
    if (process_->processChannelMode() == QProcess::ForwardedOutputChannel) collectError();
    return exitCode();
}

void Program::end()
{
    if (process_->state() == QProcess::NotRunning) return;
    endedByCaller_ = true;
    process_->kill();
    waitForEnd();
}

int Program::exitCode() const
{
    // A kill also counts as CrashExit, so end() gives -1.
    if (process_->exitStatus() == QProcess::CrashExit) return -1;
    return process_->exitCode();
}

qint64 Program::pid() const
{
    return process_->processId();
}

std::unique_ptr<Program> start(const QString& programWinPath, const QString& workingFolderWin, QString* error,
                               ErrorOutput errorOutput)
{
    if (!fs::FileExists(programWinPath)) {
        setError(error, "プログラム：" + programWinPath + "がありません");
        return nullptr;
    }
    if (!fs::FolderExists(workingFolderWin)) {
        setError(error, "フォルダ：" + workingFolderWin + "がありません");
        return nullptr;
    }
    std::unique_ptr<Program> program(new Program());
    QProcess& p = *program->process_;
    p.setProgram(hostString(fs::toHost(programWinPath)));
    p.setWorkingDirectory(hostString(fs::toHost(workingFolderWin)));
    if (errorOutput == ErrorOutput::Keep) {
        p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        Program* self = program.get();
        QObject::connect(&p, &QProcess::readyReadStandardError, &p, [self] { self->collectError(); });
    } else {
        p.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    // Forwarded channels need an open mode that includes them, or Qt
    // redirects them to the null device and warns.
    p.start(QIODevice::ReadWrite);
    // The wait has no timeout. On failure the new Program, which is not running, is destroyed, so
    // its destructor does not wait.
    if (!p.waitForStarted(-1)) {
        setError(error, "プログラム：" + programWinPath + "を起動できません");
        return nullptr;
    }
    return program;
}

bool startDetached(const QString& programWinPath, const QStringList& arguments, const QString& workingFolderWin,
                   QString* error)
{
    QString program;
    if (fs::FileExists(programWinPath)) {
        program = hostString(fs::toHost(programWinPath));
    } else {
        program = QStandardPaths::findExecutable(programWinPath);
    }
    if (program.isEmpty()) {
        setError(error, "プログラム：" + programWinPath + "がありません");
        return false;
    }
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (!workingFolderWin.isEmpty()) p.setWorkingDirectory(hostString(fs::toHost(workingFolderWin)));
    if (!p.startDetached()) {
        setError(error, "プログラム：" + programWinPath + "を起動できません");
        return false;
    }
    return true;
}

bool waitForFile(const QString& winPath, const std::function<bool()>& stillComing)
{
    constexpr int kPollMilliseconds = 50;
    while (!fs::FileExists(winPath)) {
        // The final check catches a file that appeared between the two calls.
        if (stillComing && !stillComing()) return fs::FileExists(winPath);
        QEventLoop pause;
        QTimer::singleShot(kPollMilliseconds, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

}  // namespace velatra::platform::process
