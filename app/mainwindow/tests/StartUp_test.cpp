/*
 * Runs the start-up entry Main() against an AppSandbox in its first-run and later-run forms. It
 * checks the installers, the wait for the marker file, the copying of kStartUpFiles in table
 * order, and what a missing file or failing installer does. Each test sets up the sandbox and
 * queues answers on a ScriptedResponder before calling Main(). When the start ends early, Main()
 * returns false and leaves MainForm null. EventSpy and a short QTimer observe what happens while
 * Main() is processing events.
 */
#include "AppSandbox.h"
#include "MapWindow.h"
#include "StartUp.h"
#include "frmMain.h"
#include "platform/scripted_responder.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <iterator>

#include <gtest/gtest.h>

namespace velatra {

using velatra::platform::Reply;
using velatra::platform::ScriptedResponder;
using velatra::platform::ui::Answer;
using velatra::platform::ui::Icon;

namespace {
// Watches every event of the application.
class EventSpy : public QObject {
public:
    // It is an application-wide filter from construction to destruction, so its lifetime is the
    // watch period.
    explicit EventSpy(std::function<void(QObject*, QEvent*)> look)
        : look_(std::move(look))
    {
        qApp->installEventFilter(this);
    }
    ~EventSpy() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        look_(object, event);
        // Returning false passes each event on to its receiver, since the spy only looks.
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> look_;
};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}
}  // namespace

TEST(StartUp, FirstRunInstallsThenReportsOnceTheMarkerExists)
{
    AppSandbox box;
    ScriptedResponder responder({Reply::button(Answer::Ok)});

    // Watch the wait: the completion message must not come before the marker.
    bool sawWaitWithoutMarker = false;
    bool sawMessageWithoutMarker = false;
    QTimer watch;
    // Every 5 ms this samples the marker and the message count, which works only while Main()
    // processes events during the wait.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool marker = box.dataExists(QStringLiteral("Data/Ver200.ini"));
        if (!marker && responder.shown().empty()) sawWaitWithoutMarker = true;
        if (!marker && !responder.shown().empty()) sawMessageWithoutMarker = true;
    });
    watch.start(5);
    // And it must come before the splash window.
    int messagesWhenSplashShown = -1;
    // Records the message count when the first splash window is shown; -1 means no splash yet, and
    // later shows are ignored.
    EventSpy spy([&](QObject* object, QEvent* event) {
        if (event->type() == QEvent::Show && object->inherits("velatra::frmSplash") && messagesWhenSplashShown < 0)
            messagesWhenSplashShown = static_cast<int>(responder.shown().size());
    });

    ASSERT_TRUE(Main());
    watch.stop();

    // Exactly one message came before the splash, so the completion message is shown first.
    EXPECT_EQ(messagesWhenSplashShown, 1);

    // The watch saw the wait before the marker existed, which proves the installers really ran
    // during Main().
    EXPECT_TRUE(sawWaitWithoutMarker);
    EXPECT_FALSE(sawMessageWithoutMarker);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("データのセットが完了しました\r\n"));
    EXPECT_EQ(responder.shown()[0].icon, Icon::Information);
    EXPECT_TRUE(box.dataExists(QStringLiteral("SysData.exe")));
    EXPECT_TRUE(box.dataExists(QStringLiteral("Data.exe")));
    EXPECT_TRUE(box.dataExists(QStringLiteral("SysData/coord/47.dat")));
    // Each table entry's target must hold the sandbox's default content for that entry's name.
    for (const StartUpFile& file : kStartUpFiles)
        EXPECT_EQ(box.readData(u(file.target)), AppSandbox::defaultContent(u(file.name))) << file.name;

    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_EQ(MainWindow()->DocumentWindows().size(), 1);
    // The first map window's label list for 01 is built from the coordinate files the installers
    // set down.
    EXPECT_EQ(box.readData(QStringLiteral("tmp/01ctv.tmp")), QByteArray("01101,Town01\r\n"));
}

TEST(StartUp, LaterRunStartsNoInstallerButCopiesEveryDefaultFile)
{
    AppSandbox box;
    box.installWithoutInstallers();
    // Files an earlier run left or changed: every one is replaced.
    for (const StartUpFile& file : kStartUpFiles) box.writeData(u(file.target), "changed\r\n");
    ScriptedResponder responder;

    ASSERT_TRUE(Main());

    EXPECT_TRUE(responder.shown().empty());
    // A later run puts no installer into the data root.
    EXPECT_FALSE(box.dataExists(QStringLiteral("SysData.exe")));
    EXPECT_FALSE(box.dataExists(QStringLiteral("Data.exe")));
    for (const StartUpFile& file : kStartUpFiles)
        EXPECT_EQ(box.readData(u(file.target)), AppSandbox::defaultContent(u(file.name))) << file.name;
    // Quillon.exe must reach the data root as an executable file.
    EXPECT_TRUE(QFileInfo(box.dataHost(QStringLiteral("Quillon.exe"))).isExecutable());
    // The program folder is on drive Z: here, and the files still reached drive C:; the
    // first map window then makes the data root the current folder.
    EXPECT_TRUE(ProgramFolder().startsWith(QStringLiteral("Z:")));
    EXPECT_EQ(velatra::platform::fs::CurDir(), QStringLiteral("C:\\Velatra"));
}

TEST(StartUp, FailedCopyEndsTheProgramWithItsMessage)
{
    AppSandbox box;
    box.installWithoutInstallers();
    // default_SMR.RNG sits between default_BRK.RNG and default_WXL.RNG in the table, which the
    // checks below rely on.
    box.removeProgramFile(QStringLiteral("default_SMR.RNG"));
    ScriptedResponder responder({Reply::button(Answer::Ok)});

    EXPECT_FALSE(Main());

    EXPECT_EQ(MainForm, nullptr);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("default_SMR.RNGがありません")))
        << responder.shown()[0].text.toStdString();
    // The files before it in the table were copied, none after it.
    EXPECT_TRUE(box.dataExists(QStringLiteral("default_BRK.RNG")));
    EXPECT_FALSE(box.dataExists(QStringLiteral("default_WXL.RNG")));
    // vlt.ini is not written either when the start ends at a failed copy.
    EXPECT_FALSE(box.dataExists(QStringLiteral("vlt.ini")));
}

// The files are copied in the table's order: a missing one ends the start
// after the files before it and before the files after it.
TEST(StartUp, EachMissingDefaultFileEndsTheStartAtItsPlace)
{
    // For each index in turn, only that file is missing. With missing = 2, targets 0 and 1 exist,
    // and 2 and onward do not.
    const int count = static_cast<int>(std::size(kStartUpFiles));
    for (int missing = 0; missing < count; ++missing) {
        AppSandbox box;
        box.installWithoutInstallers();
        box.removeProgramFile(u(kStartUpFiles[missing].name));
        ScriptedResponder responder({Reply::button(Answer::Ok)});

        EXPECT_FALSE(Main());

        ASSERT_EQ(responder.shown().size(), 1u) << kStartUpFiles[missing].name;
        EXPECT_TRUE(responder.shown()[0].text.contains(u(kStartUpFiles[missing].name) + u("がありません")))
            << responder.shown()[0].text.toStdString();
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(box.dataExists(u(kStartUpFiles[i].target)), i < missing)
                << kStartUpFiles[missing].name << " missing, " << kStartUpFiles[i].name;
    }
}

TEST(StartUp, MissingSourceFolderEndsTheProgramWithTheCopyError)
{
    AppSandbox box;
    box.installWithoutInstallers();
    // Without Data/Source the copy of NoName.vlt fails, and the message ends with the routine name
    // Main.
    QDir(box.dataHost(QStringLiteral("Data/Source"))).removeRecursively();
    ScriptedResponder responder({Reply::button(Answer::Ok)});

    EXPECT_FALSE(Main());

    EXPECT_EQ(MainForm, nullptr);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("NoName.vlt")))
        << responder.shown()[0].text.toStdString();
    EXPECT_TRUE(responder.shown()[0].text.endsWith(QStringLiteral("error:Main\r\n")));
    EXPECT_FALSE(box.dataExists(QStringLiteral("vlt.ini")));
}

TEST(StartUp, InstallersThatEndWithoutTheMarkerEndTheWait)
{
    AppSandbox box;
    // An installer that exits with 1 without writing Data/Ver200.ini must end the wait, not hang
    // it, with a critical message naming the marker.
    box.writeProgramFile(QStringLiteral("Data.exe"), "#!/bin/sh\nexit 1\n", true);
    ScriptedResponder responder({Reply::button(Answer::Ok)});

    EXPECT_FALSE(Main());

    EXPECT_EQ(MainForm, nullptr);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("Ver200.ini")));
}

TEST(StartUp, MissingInstallerEndsTheProgram)
{
    AppSandbox box;
    // With Data.exe gone, the first run cannot start it, and the message names the missing
    // installer.
    box.removeProgramFile(QStringLiteral("Data.exe"));
    ScriptedResponder responder({Reply::button(Answer::Ok)});

    EXPECT_FALSE(Main());

    EXPECT_EQ(MainForm, nullptr);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("Data.exeがありません")));
}

TEST(StartUp, TheProgramFoldersSettingsAreInForceAfterEveryStart)
{
    AppSandbox box;
    box.installWithoutInstallers();
    // The program folder's vlt.ini must win over the root's: LevelW reads 0.01, not 0.05, and the
    // canvas colour is 10,20,30, not 1,2,3.
    box.writeProgramFile(QStringLiteral("vlt.ini"),
                         "Wexley_significantLevel = 0.01\r\nCanvas_Color = 10,20,30\r\nEditor = /bin/sh\r\n");
    box.writeData(QStringLiteral("vlt.ini"), "Wexley_significantLevel = 0.05\r\nCanvas_Color = 1,2,3\r\n");
    ScriptedResponder responder;

    ASSERT_TRUE(Main());

    EXPECT_TRUE(responder.shown().empty());
    EXPECT_FLOAT_EQ(MainWindow()->LevelW, 0.01f);
    EXPECT_EQ(MainWindow()->BColCanvasRed, 10);
    EXPECT_EQ(MainWindow()->BColCanvasBlu, 30);
    EXPECT_EQ(MainWindow()->EditorName, QStringLiteral("/bin/sh"));
    // The first map window's canvas takes the canvas colour read at load.
    const QImage canvas = MainWindow()->ActiveDocument()->PictureImage();
    ASSERT_FALSE(canvas.isNull());
    // The centre pixel of the first window's picture must carry the canvas colour read at load.
    EXPECT_EQ(canvas.pixelColor(canvas.width() / 2, canvas.height() / 2), QColor(10, 20, 30));
}

}  // namespace velatra
