/*
 * Tests the process helpers with small shell scripts written at Windows-style paths under C:\<test
 * name>. The areas covered are starting a program in a working folder, reading its exit code and
 * kept standard error, waits that keep the Qt event loop running, ending a program early, waiting
 * for a file, and passing an argument unchanged to a detached program. SetUp gives each test an
 * emptied folder with a work subfolder. The scripts write what they see into files there, and the
 * tests read those files back through text::readLines.
 */
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <signal.h>

namespace stdfs = std::filesystem;
using namespace velatra::platform;

namespace {

// Writes an executable shell script at a Windows path.
void writeScript(const QString& winPath, const std::string& body)
{
    // fs::toHost maps the Windows-style path to the host file. owner_all gives the owner read,
    // write and execute, so the script can be started, and the shebang line lets the host run it
    // with sh.
    const stdfs::path host = fs::toHost(winPath);
    std::ofstream(host) << "#!/bin/sh\n" << body << "\n";
    stdfs::permissions(host, stdfs::perms::owner_all);
}

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        folder_ = "C:\\" + name;
        // Removing the folder first stops files left by an earlier run, such as where.txt, from
        // passing a test. Both MkDir calls must then succeed before the test goes on.
        stdfs::remove_all(fs::toHost(folder_));
        ASSERT_TRUE(fs::MkDir(folder_));
        ASSERT_TRUE(fs::MkDir(folder_ + "\\work"));
    }
    QString folder_;
};

}  // namespace

TEST_F(ProcessTest, RunsInTheWorkingFolderWithoutArgumentsAndReportsTheExitCode)
{
    writeScript(folder_ + "\\Engine.exe", "pwd > where.txt; echo $# >> where.txt; exit 3");
    QString error;
    // The name differs in case from Engine.exe, so start must find the program without regard to
    // case.
    auto run = process::start(folder_ + "\\ENGINE.EXE", folder_ + "\\work", &error);
    ASSERT_TRUE(run) << error.toStdString();
    EXPECT_EQ(run->waitForEnd(), 3);
    EXPECT_FALSE(run->running());
    const text::LinesResult out = text::readLines(folder_ + "\\work\\where.txt");
    ASSERT_TRUE(out.ok());
    ASSERT_EQ(out.lines.size(), 2);
    // pwd prints the resolved folder, so it is compared with the canonical host path rather than
    // with the path from toHost as it stands.
    EXPECT_EQ(stdfs::path(out.lines[0].toStdString()), stdfs::canonical(fs::toHost(folder_ + "\\work")));
    EXPECT_EQ(out.lines[1], "0");
}

TEST_F(ProcessTest, StandardErrorCanBeKeptApartForTheCaller)
{
    // A failing engine explains itself on standard error; the caller shows it.
    writeScript(folder_ + "\\fails.exe", "echo 'progress line'; echo ' エラー: 地域数が多すぎます' >&2; exit 1");
    // With Keep, standard error is collected for standardError(), while the progress line on
    // standard output is not.
    auto kept = process::start(folder_ + "\\fails.exe", folder_, nullptr, process::ErrorOutput::Keep);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->waitForEnd(), 1);
    EXPECT_EQ(kept->standardError(), QString::fromUtf8(" エラー: 地域数が多すぎます\n"));

    auto forwarded = process::start(folder_ + "\\fails.exe", folder_);
    ASSERT_TRUE(forwarded);
    EXPECT_EQ(forwarded->waitForEnd(), 1);
    // Without Keep, the default, standard error is not collected and standardError() stays empty.
    EXPECT_TRUE(forwarded->standardError().isEmpty());
}

TEST_F(ProcessTest, TheUserInterfaceStaysLiveWhileWaiting)
{
    writeScript(folder_ + "\\slow.exe", "sleep 0.5");
    auto run = process::start(folder_ + "\\slow.exe", folder_);
    ASSERT_TRUE(run);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);
    EXPECT_EQ(run->waitForEnd(), 0);
    // The 20 ms timer could fire about 25 times during the half-second sleep. At least 5 ticks
    // shows that waitForEnd kept the event loop running instead of blocking.
    EXPECT_GE(ticks, 5);
}

// A program the caller no longer wants is ended, not waited for: at once
// (end) or when the wait's question answers true (a Cancel pressed meanwhile).
TEST_F(ProcessTest, TheCallerCanEndAProgramThatRunsOn)
{
    // exec makes sleep replace the shell, so pid() names the sleeping program itself and the kill
    // check below tests that very process.
    writeScript(folder_ + "\\slow.exe", "exec sleep 60");
    {
        auto run = process::start(folder_ + "\\slow.exe", folder_);
        ASSERT_TRUE(run);
        const qint64 pid = run->pid();
        run->end();
        EXPECT_FALSE(run->running());
        EXPECT_EQ(run->exitCode(), -1);
        EXPECT_TRUE(run->endedByCaller());
        // Signal 0 sends nothing and only reports whether the pid can still be signalled. A
        // nonzero result means end() left no process behind.
        EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0);  // gone, not left behind
    }
    {
        auto run = process::start(folder_ + "\\slow.exe", folder_);
        ASSERT_TRUE(run);
        bool cancelPressed = false;
        int asked = 0;
        // The zero-delay timer can fire only once waitForEnd runs the event loop. So the question
        // answers false at first and true later in the wait, and the run then ends with -1.
        QTimer::singleShot(0, [&cancelPressed] { cancelPressed = true; });
        EXPECT_EQ(run->waitForEnd([&] {
            ++asked;
            return cancelPressed;
        }),
                  -1);
        EXPECT_TRUE(run->endedByCaller());
        EXPECT_GE(asked, 1);
    }
    {
        // A program that ends by itself is not ended by the caller.
        writeScript(folder_ + "\\quick.exe", "exit 4");
        auto run = process::start(folder_ + "\\quick.exe", folder_);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->waitForEnd([] { return false; }), 4);
        EXPECT_FALSE(run->endedByCaller());
        run->end();
        EXPECT_EQ(run->exitCode(), 4);
    }
}

// A file another program writes is waited for with the user interface live;
// a writer that gives up ends the wait.
TEST_F(ProcessTest, WaitingForAFileEndsWhenItAppearsOrItsWriterGivesUp)
{
    const QString marker = folder_ + "\\work\\done.ini";
    QTimer::singleShot(30, [&] { std::ofstream(fs::toHost(marker)) << "x"; });
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    EXPECT_TRUE(process::waitForFile(marker));
    EXPECT_GT(ticks, 0);

    int asked = 0;
    // The question answers true, true and then false. The wait therefore asks three times and
    // gives up without the file.
    EXPECT_FALSE(process::waitForFile(folder_ + "\\work\\never.ini", [&] { return ++asked < 3; }));
    EXPECT_EQ(asked, 3);
}

TEST_F(ProcessTest, AMissingProgramIsReported)
{
    QString error;
    EXPECT_FALSE(process::start(folder_ + "\\none.exe", folder_, &error));
    EXPECT_TRUE(error.contains("none.exe"));
}

TEST_F(ProcessTest, AnEditorGetsTheFileNameAsOneArgument)
{
    // The script echoes each argument in brackets on its own line, then the working folder. Two
    // lines therefore mean exactly one argument arrived, with its semicolon not acted on by any
    // shell.
    writeScript(folder_ + "\\editor", "for a in \"$@\"; do echo \"[$a]\"; done > args.txt; pwd >> args.txt");
    QString error;
    ASSERT_TRUE(process::startDetached(folder_ + "\\editor", {"my data; rm x.dat"}, folder_ + "\\work", &error))
        << error.toStdString();
    QElapsedTimer clock;
    clock.start();
    text::LinesResult out;
    // startDetached does not wait, so the output file is polled for up to 10 seconds until both
    // lines are there.
    while (clock.elapsed() < 10000) {
        out = text::readLines(folder_ + "\\work\\args.txt");
        if (out.ok() && out.lines.size() == 2) break;
        QThread::msleep(20);
    }
    ASSERT_EQ(out.lines.size(), 2);
    EXPECT_EQ(out.lines[0], "[my data; rm x.dat]");
}
