/*
 * Drives the main window through the start-up entry Main() inside an AppSandbox data root and
 * checks its load, placement, document numbering, exit and label lists. A ScriptedResponder
 * answers and records every message box. Each test builds its sandbox and responder, then starts.
 * Answers must be queued, or passed to the responder's constructor, before the action that asks.
 * The restart tests delete the window by hand and set MainForm to null, so that a second Main()
 * builds a fresh window from the stored settings.
 */
#include "AppSandbox.h"
#include "LabelLists.h"
#include "MainWindowRect.h"
#include "MapWindow.h"
#include "StartUp.h"
#include "StatusPanels.h"
#include "frmMain.h"
#include "platform/scripted_responder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace velatra {

using velatra::platform::Reply;
using velatra::platform::ScriptedResponder;
using velatra::platform::ui::Answer;
using velatra::platform::ui::Buttons;
using velatra::platform::ui::Icon;

namespace {
// Starts the application on an installed data root.
void startInstalled(AppSandbox& box)
{
    // Lays down an installed data root without running the installers, so Main() takes the
    // later-run path and shows no completion message.
    box.installWithoutInstallers();
    // ASSERT_TRUE in a void helper returns only from this helper, so after a failed start the
    // calling test goes on and fails at its later checks.
    ASSERT_TRUE(Main());
}

// Gathers each document window's ID in the order DocumentWindows() gives them, for comparing with
// lists such as {1, 3}.
QList<int32_t> windowNumbers()
{
    QList<int32_t> ids;
    for (MapWindow* doc : MainWindow()->DocumentWindows()) ids.append(doc->ID);
    return ids;
}

void closeWindow(MapWindow* doc)
{
    // A map window's widget lives inside a QMdiSubWindow, and closing that frame takes the same
    // close path as the user closing the document.
    qobject_cast<QMdiSubWindow*>(doc->widget()->parentWidget())->close();
}

QString u(const char* text)
{
    // The source literals are UTF-8, so the Japanese message texts compare equal only after
    // fromUtf8.
    return QString::fromUtf8(text);
}
}  // namespace

TEST(MainWindow, LoadSetsFoldersAndAsksTheFirstWindowForThePanel)
{
    AppSandbox box;
    ScriptedResponder responder;
    startInstalled(box);

    EXPECT_EQ(MainWindow()->windowTitle(), u("Velatra"));
    // In the sandbox the data root is C:\Velatra; both source folders end in a backslash, and the
    // geometry folder stays empty.
    EXPECT_EQ(MainWindow()->DataPath, u("C:\\Velatra"));
    EXPECT_EQ(MainWindow()->FldDat, u("C:\\Velatra\\Data\\Source\\"));
    EXPECT_EQ(MainWindow()->FldVLT, u("C:\\Velatra\\Data\\Source\\"));
    EXPECT_TRUE(MainWindow()->FldGeo.isEmpty());
    EXPECT_FALSE(MainWindow()->flgReDraw);
    EXPECT_FALSE(MainWindow()->mnuViewDraw->isChecked());
    EXPECT_FALSE(MainWindow()->mnuViewCtv->isChecked());
    EXPECT_FALSE(MainWindow()->mnuViewCtvCode->isChecked());
    EXPECT_TRUE(MainWindow()->mnuViewToolbar->isChecked());
    EXPECT_EQ(MainWindow()->mnuFileNew->shortcut(), QKeySequence(u("Ctrl+N")));
    EXPECT_EQ(MainWindow()->mnuFileOpen->shortcut(), QKeySequence(u("Ctrl+O")));

    // Load opens one map window with ID 1, makes it active, and sets flgNewWindow.
    MapWindow* first = MainWindow()->ActiveDocument();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID, 1);
    EXPECT_EQ(MainWindow()->ActiveID, 1);
    EXPECT_TRUE(MainWindow()->flgNewWindow);
    EXPECT_TRUE(first->FlgShowCtrlPanel);
    // The title is the window number, a colon, then the path of the working file NoName.vlt in the
    // source folder.
    EXPECT_EQ(first->widget()->windowTitle(), u("1:C:\\Velatra\\Data\\Source\\NoName.vlt"));
    // Panel 1 shows the first window's hint, and panels 2 and 3 only need to hold some text.
    EXPECT_EQ(MainWindow()->stb1->PanelText(1), u("計算結果の地図を表示するウィンドウです"));
    EXPECT_FALSE(MainWindow()->stb1->PanelText(2).isEmpty());
    EXPECT_FALSE(MainWindow()->stb1->PanelText(3).isEmpty());
}

TEST(MainWindow, LoadDeletesWhatAnEarlierRunLeft)
{
    AppSandbox box;
    box.installWithoutInstallers();
    // These are leftovers of a window 3 from an earlier run: names ending in $3 or $U3, the RNGtmp
    // file with the number in front, and suffixed copies in the source folder.
    const char* leftovers[] = {"tmp.vlt$3",          "tmp.vlt$U3",          "tmp.rng$3",
                               "tmp.out$3",          "3default_SMR.RNGtmp", "Data/Source/NoName.vlt$3",
                               "Data/Source/x.dat$3"};
    for (const char* name : leftovers) box.writeData(u(name), "x\r\n");
    box.writeData(u("keep.dat"), "x\r\n");
    ScriptedResponder responder;

    ASSERT_TRUE(Main());

    for (const char* name : leftovers) EXPECT_FALSE(box.dataExists(u(name))) << name;
    // keep.dat has no such suffix and must survive, and the list file for 47 shows that load went
    // on to build the label lists after the cleanup.
    EXPECT_TRUE(box.dataExists(u("keep.dat")));
    EXPECT_TRUE(box.dataExists(u("tmp/47ctv.tmp")));
}

TEST(MainWindow, FirstStartUsesTheDefaultRectangle)
{
    AppSandbox box;
    ScriptedResponder responder;
    startInstalled(box);

    // The default rectangle is given in twips, at about 15 to the pixel, rounded: 1000 becomes 67
    // and 6500 becomes 433.
    const QRect expected = ToPixels(TwipsRect{1000, 1000, 6500, 6500});
    EXPECT_EQ(expected, QRect(67, 67, 433, 433));
    EXPECT_EQ(MainWindow()->pos(), expected.topLeft());
    EXPECT_EQ(MainWindow()->size(), expected.size());
}

TEST(MainWindow, ALongHintLeavesTheWindowSizeAlone)
{
    AppSandbox box;
    ScriptedResponder responder({Reply::button(Answer::Ok)});
    startInstalled(box);
    const QSize before = MainWindow()->size();

    MainWindow()->mnuViewDraw->trigger();  // the map-adjust hint is wider than the default window
    QCoreApplication::processEvents();
    // 120 wide characters in panel 1 are far wider than the window, and the status bar must not
    // make the window grow.
    MainWindow()->stb1->SetPanelText(1, QString(120, QChar(0x3042)));
    QCoreApplication::processEvents();

    EXPECT_EQ(MainWindow()->size(), before);
}

TEST(MainWindow, ClosingStoresTheRectangleForTheNextStart)
{
    AppSandbox box;
    {
        // Yes answers the exit question that close() asks.
        ScriptedResponder responder({Reply::button(Answer::Yes)});
        startInstalled(box);
        MainWindow()->move(150, 120);
        MainWindow()->resize(600, 450);
        MainWindow()->close();
        // Deleting the form and clearing MainForm lets the next Main() build a new main window
        // from the saved settings.
        delete MainWindow();
        MainForm = nullptr;
    }
    // The rectangle is stored in twips at 15 to the pixel: x = 150 gives 2250 and a height of 450
    // gives 6750.
    EXPECT_EQ(velatra::platform::settings::GetSetting(u("MainLeft")), u("2250"));
    EXPECT_EQ(velatra::platform::settings::GetSetting(u("MainHeight")), u("6750"));
    ScriptedResponder responder;
    ASSERT_TRUE(Main());
    EXPECT_EQ(MainWindow()->pos(), QPoint(150, 120));
    EXPECT_EQ(MainWindow()->size(), QSize(600, 450));
}

TEST(MainWindow, ClosingWhileMaximisedStoresTheMaximisedRectangle)
{
    AppSandbox box;
    QSize maximised;
    {
        ScriptedResponder responder({Reply::button(Answer::Yes)});
        startInstalled(box);
        MainWindow()->showMaximized();
        maximised = MainWindow()->size();
        MainWindow()->close();
        delete MainWindow();
        MainForm = nullptr;
    }
    ScriptedResponder responder;
    ASSERT_TRUE(Main());
    // The next start opens the window normal, not maximised, but at the size it had while
    // maximised.
    EXPECT_FALSE(MainWindow()->isMaximized());
    EXPECT_EQ(MainWindow()->size(), maximised);
}

TEST(MainWindow, ClosingWhileMinimisedKeepsTheStoredRectangle)
{
    AppSandbox box;
    ScriptedResponder responder({Reply::button(Answer::Yes)});
    startInstalled(box);
    // A marker value written after load must still be there after a minimised close, so the
    // minimised rectangle is not stored.
    velatra::platform::settings::SaveSetting(u("MainLeft"), u("3000"));
    MainWindow()->showMinimized();
    MainWindow()->close();
    EXPECT_EQ(velatra::platform::settings::GetSetting(u("MainLeft")), u("3000"));
}

TEST(MainWindow, WindowNumbersAreNeverReused)
{
    AppSandbox box;
    ScriptedResponder responder;
    startInstalled(box);

    MainWindow()->mnuFileNew->trigger();
    EXPECT_EQ(windowNumbers(), (QList<int32_t>{1, 2}));
    // Window 2 is closed, yet the next window gets 3: the freed number 2 is not handed out again.
    closeWindow(MainWindow()->DocumentWindows().at(1));
    MainWindow()->mnuWindowNewWindow->trigger();
    EXPECT_EQ(windowNumbers(), (QList<int32_t>{1, 3}));
    EXPECT_EQ(MainWindow()->ActiveID, 3);
    EXPECT_EQ(MainWindow()->ActiveDocument()->ID, 3);

    for (MapWindow* doc : MainWindow()->DocumentWindows()) closeWindow(doc);
    EXPECT_EQ(MainWindow()->ActiveDocument(), nullptr);
    // With no document left, the toolbar's new button still works and takes the next number, 4.
    MainWindow()->tbToolBar_ButtonClick(u("新規作成"));
    EXPECT_EQ(windowNumbers(), (QList<int32_t>{4}));
}

TEST(MainWindow, NoToTheExitQuestionLeavesEverything)
{
    AppSandbox box;
    ScriptedResponder responder;
    startInstalled(box);
    MainWindow()->mnuFileNew->trigger();
    box.writeData(u("tmp.vlt$1"), "x\r\n");
    box.writeData(u("tmp.rng$U2"), "x\r\n");

    // No to the exit question cancels the close: no window is closed, and no working file or label
    // list is deleted.
    responder.push(Answer::No);
    MainWindow()->mnuFileExit->trigger();

    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, u("終了しますか？"));
    EXPECT_EQ(responder.shown()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(responder.shown()[0].icon, Icon::Question);
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_EQ(MainWindow()->DocumentWindows().size(), 2);
    EXPECT_TRUE(box.dataExists(u("tmp.vlt$1")));
    EXPECT_TRUE(box.dataExists(u("tmp.rng$U2")));
    EXPECT_TRUE(box.dataExists(u("tmp/01ctv.tmp")));
}

// Yes to the save question at exit either saves or says it could not; then
// the map window and the program stay, and so does the working copy, the
// user's only copy of the edits.
TEST(MainWindow, ExitWithASaveThatFailsKeepsTheProgramAndTheWorkingCopy)
{
    AppSandbox box;
    ScriptedResponder responder;
    startInstalled(box);
    ASSERT_EQ(MainWindow()->DocumentWindows().size(), 1);
    // A control file that may not be written.
    MainWindow()->DocumentWindows().at(0)->FileMaster = u("Z:\\proc\\version");
    box.writeData(u("tmp.vlt$1"), "edited\r\n");

    responder.push(Answer::Yes);  // 終了しますか？
    responder.push(Answer::Yes);  // 保存しますか？
    responder.push(Answer::Ok);   // the failure
    MainWindow()->mnuFileExit->trigger();

    // Three messages appear: the exit question, the save question, then the critical write failure
    // naming the control file.
    ASSERT_EQ(responder.shown().size(), 3u);
    EXPECT_EQ(responder.shown()[1].text, u("計算制御情報が変更されています。保存しますか？"));
    EXPECT_TRUE(responder.shown()[2].text.startsWith(u("ファイル：Z:\\proc\\versionは書き込みが禁止されています")))
        << responder.shown()[2].text.toStdString();
    EXPECT_EQ(responder.shown()[2].icon, Icon::Critical);
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_EQ(MainWindow()->DocumentWindows().size(), 1);
    // tmp.vlt$1 holds the only copy of the edits, so it must still exist, and so must the label
    // lists.
    EXPECT_TRUE(box.dataExists(u("tmp.vlt$1")));
    EXPECT_TRUE(box.dataExists(u("tmp/01ctv.tmp")));
}

TEST(MainWindow, ExitLeavesNoWorkingFiles)
{
    AppSandbox box;
    ScriptedResponder responder;
    startInstalled(box);
    // These are working files of window 1 in each form the load cleanup also removes, and exit
    // must delete every one.
    const char* working[] = {
        "tmp.vlt$1", "tmp.vlt$U1", "tmp.rng$1", "tmp.rng$U1", "tmp.out$1", "1mine.rngtmp", "Data/Source/NoName.vlt$1"};
    for (const char* name : working) box.writeData(u(name), "x\r\n");

    responder.push(Answer::Yes);
    MainWindow()->close();

    EXPECT_FALSE(MainWindow()->isVisible());
    for (const char* name : working) EXPECT_FALSE(box.dataExists(u(name))) << name;
    // Once its label lists are gone the tmp folder is empty and is removed too, while vlt.ini in
    // the data root stays.
    EXPECT_FALSE(box.dataExists(u("tmp")));
    EXPECT_TRUE(box.dataExists(u("vlt.ini")));
}

TEST(MainWindow, ExitKeepsTheTmpFolderWhenItHoldsOtherFiles)
{
    AppSandbox box;
    ScriptedResponder responder({Reply::button(Answer::Yes)});
    startInstalled(box);
    box.writeData(u("tmp/notes.txt"), "x\r\n");
    MainWindow()->close();
    // A file the program did not make keeps the tmp folder in place, but the label lists inside it
    // are still deleted.
    EXPECT_TRUE(box.dataExists(u("tmp/notes.txt")));
    EXPECT_FALSE(box.dataExists(u("tmp/01ctv.tmp")));
}

TEST(LabelLists, KeepsHeaderLinesWithoutTheirMarker)
{
    const QStringList coordinate = {
        u("01101,99999999札幌市中央区"), u("  1000  2000"),         u("01101,99999999"),
        u("01102,9999999X北区"),         u("01202,99999999函館市"),
    };
    // A header has eight 9s right after the six characters of code and comma, and the output keeps
    // those six characters plus the rest. So "01101,99999999" gives "01101,", and "9999999X" is no
    // header.
    EXPECT_EQ(LabelListLines(coordinate), (QStringList{u("01101,札幌市中央区"), u("01101,"), u("01202,函館市")}));
    // A line too short to hold the marker is no header, so the list comes out empty.
    EXPECT_TRUE(LabelListLines({u("  1000  2000"), u("01101")}).isEmpty());
}

// The shipped coordinate library, read byte by byte: every header line without its
// marker, in file order. Some names hold a second byte 0x5C, which must stay as it is.
TEST(LabelLists, ListsOfTheShippedLibraryAreItsHeaderLinesWithoutTheMarker)
{
    // VELATRA_SOURCE_DIR is pasted into the literal at compile time, and without the shipped files
    // the test is skipped.
    const QString library = QStringLiteral(VELATRA_SOURCE_DIR "/installers/payload/SysData/coord");
    if (!QFileInfo::exists(library + QStringLiteral("/01.dat"))) GTEST_SKIP() << "no coordinate library";
    AppSandbox box;
    // Only the coord and tmp folders are made; Main() is not run, and BuildLabelLists works from
    // the root path alone.
    QDir(box.driveHost()).mkpath(QStringLiteral("Velatra/SysData/coord"));
    QDir(box.driveHost()).mkpath(QStringLiteral("Velatra/tmp"));
    for (int i = 1; i <= 47; ++i) {
        const QString name = QStringLiteral("%1.dat").arg(i, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(
            QFile::copy(library + QLatin1Char('/') + name, box.dataHost(QStringLiteral("SysData/coord/") + name)));
    }

    // A complete library must give BuildLabelLists nothing to report.
    EXPECT_TRUE(BuildLabelLists(QStringLiteral("C:\\Velatra")).isEmpty());

    int headers = 0;
    for (int i = 1; i <= 47; ++i) {
        const QString pp = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        QFile source(library + QLatin1Char('/') + pp + QStringLiteral(".dat"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray expected;
        // The expected text is built from raw bytes, not decoded text, so a name whose second byte
        // is 0x5C is compared unchanged; each output line ends in CRLF.
        for (const QByteArray& line : source.readAll().split('\n')) {
            const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
            if (text.mid(6, 8) != "99999999") continue;
            expected += text.left(6) + text.mid(14) + "\r\n";
            ++headers;
        }
        EXPECT_EQ(box.readData(QStringLiteral("tmp/") + pp + QStringLiteral("ctv.tmp")), expected) << pp.toStdString();
    }
    // More than 1800 headers across the 47 files shows the loop really read the library.
    EXPECT_GT(headers, 1800);
}

TEST(LabelLists, MissingCoordinateFileGivesItsMessageAndAnEmptyList)
{
    AppSandbox box;
    box.installWithoutInstallers();
    // With file 13 alone removed, load shows one critical message naming it and MDIForm_Load,
    // still writes an empty list for 13, and goes on to build the list for 14.
    QFile::remove(box.dataHost(u("SysData/coord/13.dat")));
    ScriptedResponder responder({Reply::button(Answer::Ok)});

    ASSERT_TRUE(Main());

    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text,
              u("ファイル：C:\\Velatra\\SysData\\coord\\13.datがありません\r\nerror:MDIForm_Load\r\n"));
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(box.dataExists(u("tmp/13ctv.tmp")));
    EXPECT_TRUE(box.readData(u("tmp/13ctv.tmp")).isEmpty());
    // The sandbox's default file 14 holds one header, so its list is a single line.
    EXPECT_EQ(box.readData(u("tmp/14ctv.tmp")), QByteArray("14101,Town14\r\n"));
}

}  // namespace velatra
