/*
 * Tests the main window's commands as a user reaches them, by triggering menu QActions or pressing
 * toolbar buttons by caption. Each test runs in a fresh sandbox with a finished data installation,
 * two map windows and window 2 in front. Dialogs are answered by a ScriptedResponder: answers are
 * pushed beforehand and every dialog it meets is recorded in shown(), in order, so tests check
 * both what was asked and what followed. Results are read from window flags, the main window's
 * requests (flgReCalcGo, flgReDraw, ActiveID), files under the sandbox's data root and the result
 * text window. Tests that replace a hook in AppLinks() put the saved value back.
 */
#include "AppSandbox.h"
#include "ConfirmedLegend.h"
#include "HelpViewer.h"
#include "Links.h"
#include "MapWindow.h"
#include "StatusPanels.h"
#include "WorkingFiles.h"
#include "frmMain.h"
#include "frmText.h"
#include "platform/scripted_responder.h"
#include "platform/text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

namespace velatra {

using velatra::platform::DialogKind;
using velatra::platform::Reply;
using velatra::platform::ScriptedResponder;
using velatra::platform::ui::Answer;
using velatra::platform::ui::Icon;

namespace {
// Builds a QString from UTF-8 source text, which most expected messages and captions here need
// because they are Japanese.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The application with two map windows; window 2 is in front.
class MainCommands : public ::testing::Test {
protected:
    // The data root is set up directly, so starting the application runs no installer scripts and
    // shows no installation progress.
    void SetUp() override
    {
        box.installWithoutInstallers();
        ASSERT_TRUE(Main());
        MainWindow()->NewDocWindow();
        ASSERT_EQ(MainWindow()->DocumentWindows().size(), 2);
        first = MainWindow()->DocumentWindows().at(0);
        second = MainWindow()->DocumentWindows().at(1);
        // Window 1's panel request is cleared, so a later check of that flag sees only what the
        // command under test set.
        first->FlgShowCtrlPanel = false;
        // Every test assumes the new window 2 is in front; commands without a chosen window act on
        // it.
        ASSERT_EQ(MainWindow()->ActiveDocument(), second);
    }

    void bringToFront(MapWindow* doc)
    {
        // A map window's widget sits inside a QMdiSubWindow frame, so activating the frame brings
        // the window to the front. An ASSERT in this void helper ends only the helper, not the
        // calling test.
        MainWindow()->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(doc->widget()->parentWidget()));
        ASSERT_EQ(MainWindow()->ActiveDocument(), doc);
    }

    void closeAllWindows()
    {
        // Each frame is closed, which removes its map window; afterwards no document may be
        // active.
        for (MapWindow* doc : MainWindow()->DocumentWindows())
            qobject_cast<QMdiSubWindow*>(doc->widget()->parentWidget())->close();
        ASSERT_EQ(MainWindow()->ActiveDocument(), nullptr);
    }

    // Declared first, so the drive, program folder and data root exist before the responder and
    // the rest of the fixture, and are torn down last.
    AppSandbox box;
    ScriptedResponder responder;
    MapWindow* first = nullptr;
    MapWindow* second = nullptr;
};

// One command, the window flag it must raise and the requests it must make of the main window.
struct FlagCase {
    const char* name;
    std::function<QAction*()> item;
    std::function<bool(MapWindow*)> flag;
    bool recalcRequest;
    bool redrawRequest;
    bool takesNumber;  // ActiveID becomes the window's number
};
}  // namespace

TEST_F(MainCommands, EachCommandRaisesTheFlagOfTheWindowInFrontOnly)
{
    // Only undo and reset ask for a recalculation, only the two name displays ask for a redraw,
    // and only the panel command takes the window's number.
    const FlagCase cases[] = {
        {"save", [] { return MainWindow()->mnuFileSave; }, [](MapWindow* d) { return d->FlgSave; }, false, false,
         false},
        {"undo", [] { return MainWindow()->mnuEditUndo; }, [](MapWindow* d) { return d->FlgUndo; }, true, false, false},
        {"reset", [] { return MainWindow()->mnuEditInst; }, [](MapWindow* d) { return d->FlgInst; }, true, false,
         false},
        {"panel", [] { return MainWindow()->mnuViewCtrlPanel; }, [](MapWindow* d) { return d->FlgShowCtrlPanel; },
         false, false, true},
        {"names", [] { return MainWindow()->mnuViewCtv; }, [](MapWindow* d) { return d->FlgDrawCtv; }, false, true,
         false},
        {"codes", [] { return MainWindow()->mnuViewCtvCode; }, [](MapWindow* d) { return d->FlgDrawCtvCode; }, false,
         true, false},
    };
    // A template file lets the reset case copy without a missing-file message, so no case shows a
    // dialog.
    box.writeData(u("NoName.vlt"), "template\r\n");
    for (const FlagCase& c : cases) {
        bringToFront(first);
        // ActiveID starts at 2 while window 1 is in front, so a value of 1 afterwards shows that
        // the command took the window's number.
        MainWindow()->ActiveID = 2;
        MainWindow()->flgReCalcGo = false;
        MainWindow()->flgReDraw = false;
        c.item()->trigger();
        EXPECT_TRUE(c.flag(first)) << c.name;
        EXPECT_FALSE(c.flag(second)) << c.name;
        EXPECT_EQ(MainWindow()->flgReCalcGo, c.recalcRequest) << c.name;
        EXPECT_EQ(MainWindow()->flgReDraw, c.redrawRequest) << c.name;
        EXPECT_EQ(MainWindow()->ActiveID, c.takesNumber ? 1 : 2) << c.name;
    }
    // No command in the table asks anything or reports anything.
    EXPECT_TRUE(responder.shown().empty());
}

// While a calculation runs, the commands that would open a control panel
// are refused (the calculation says why) and change nothing: no window
// number, no request, no file.
TEST_F(MainCommands, CommandsThatOpenAPanelAreRefusedWhileACalculationRuns)
{
    const struct {
        const char* name;
        std::function<QAction*()> item;
    } cases[] = {
        {"open", [] { return MainWindow()->mnuFileOpen; }},
        {"undo", [] { return MainWindow()->mnuEditUndo; }},
        {"reset", [] { return MainWindow()->mnuEditInst; }},
        {"panel", [] { return MainWindow()->mnuViewCtrlPanel; }},
    };
    // The template is in place, so a refusal cannot be mistaken for a missing template.
    box.writeData(u("NoName.vlt"), "template\r\n");
    // The hooks are copied here and put back at the end; the checks before that are non-fatal, so
    // the restore is always reached.
    const Links saved = AppLinks();
    int refusals = 0;
    // Returning true means the calculation refuses; each call is counted.
    AppLinks().calculation.refuseWhileRunning = [&refusals] {
        ++refusals;
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bringToFront(first);
        MainWindow()->ActiveID = 2;
        MainWindow()->flgReCalcGo = false;
        c.item()->trigger();
        EXPECT_EQ(MainWindow()->ActiveID, 2);
        EXPECT_FALSE(MainWindow()->flgReCalcGo);
        EXPECT_FALSE(first->FlgShowCtrlPanel || first->FlgUndo || first->FlgInst);
    }
    // Each of the four commands consults the hook exactly once.
    EXPECT_EQ(refusals, 4);
    // Refused before any dialog, so Open does not even offer the file dialog.
    EXPECT_TRUE(responder.shown().empty());  // not even the file dialog
    AppLinks() = saved;
}

TEST_F(MainCommands, NameDisplayFollowsTheMarkForTheWindowInFront)
{
    MainWindow()->mnuViewCtv->trigger();  // mark on, window 2
    EXPECT_TRUE(MainWindow()->mnuViewCtv->isChecked());
    EXPECT_TRUE(second->FlgDrawCtv);
    // Bringing window 1 forward leaves the mark checked from window 2, so the next trigger turns
    // it off and the command copies that new state into window 1's flag instead of toggling the
    // window's own value.
    bringToFront(first);
    MainWindow()->mnuViewCtv->trigger();  // mark off, window 1 keeps false
    EXPECT_FALSE(MainWindow()->mnuViewCtv->isChecked());
    EXPECT_FALSE(first->FlgDrawCtv);
    EXPECT_TRUE(second->FlgDrawCtv);
}

TEST_F(MainCommands, WithoutAMapWindowTheWindowCommandsDoNothing)
{
    // With no map window, every command below must be a no-op: no dialog, no request, no mark
    // change and no new window.
    closeAllWindows();
    MainWindow()->flgReCalcGo = false;
    MainWindow()->flgReDraw = false;
    for (QAction* item : {MainWindow()->mnuFileClose, MainWindow()->mnuFileSave, MainWindow()->mnuFileSaveAs,
                          MainWindow()->mnuFilePrintText, MainWindow()->mnuFilePrintMap, MainWindow()->mnuEditInst,
                          MainWindow()->mnuEditUndo, MainWindow()->mnuEditClipPicture, MainWindow()->mnuViewCtv,
                          MainWindow()->mnuViewCtvCode, MainWindow()->mnuViewCtrlPanel, MainWindow()->mnuViewResult,
                          MainWindow()->mnuFileSaveAll})
        item->trigger();
    EXPECT_TRUE(responder.shown().empty());
    EXPECT_FALSE(MainWindow()->flgReCalcGo);
    EXPECT_FALSE(MainWindow()->flgReDraw);
    EXPECT_FALSE(MainWindow()->mnuViewCtv->isChecked());
    EXPECT_TRUE(MainWindow()->DocumentWindows().isEmpty());
}

TEST_F(MainCommands, ResetCopiesTheTemplateOrReportsItMissing)
{
    // The template under the data root and the user's copy under Data/Source differ, so the copy
    // can be seen.
    box.writeData(u("NoName.vlt"), "CalcData<1>\r\n");
    box.writeData(u("Data/Source/NoName.vlt"), "user\r\n");
    MainWindow()->mnuEditInst->trigger();
    EXPECT_EQ(box.readData(u("Data/Source/NoName.vlt")), QByteArray("CalcData<1>\r\n"));
    EXPECT_TRUE(responder.shown().empty());

    QFile::remove(box.dataHost(u("NoName.vlt")));
    // The flag and the request are cleared, so their being set afterwards comes from the second
    // trigger alone.
    second->FlgInst = false;
    MainWindow()->flgReCalcGo = false;
    responder.push(Answer::Ok);
    MainWindow()->mnuEditInst->trigger();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text,
              u("ファイル：C:\\Velatra\\NoName.vltがありません\r\nerror:mnuEditInst_Click\r\n"));
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(second->FlgInst);
    EXPECT_TRUE(MainWindow()->flgReCalcGo);
}

TEST_F(MainCommands, OpenLoadsTheFileIntoTheWindowInFrontAndAsksForThePanel)
{
    const QString chosen = u("C:\\Velatra\\Data\\Source\\解析.vlt");
    ASSERT_EQ(velatra::platform::text::writeLines(chosen, {u("CalcData<1,x.dat>"), u("RangeFile<a.rng>")}),
              velatra::platform::text::Status::Ok);
    bringToFront(first);
    // The open dialog's answer: the file chosen above.
    responder.push(Reply::file(chosen));
    // Legends confirmed with OK in both windows before.
    for (int32_t n : {1, 2}) {
        // Each window gets a working legend file and a legend confirmed as if with OK, so Open's
        // effect on each confirmation can be told apart.
        box.writeData(u("tmp.rng$") + QString::number(n), "legend\r\n");
        ConfirmLegend(*MainWindow(), n, u("C:\\Velatra\\Data\\Source\\a.rng"), WorkingLegendPath(u("C:\\Velatra"), n));
    }

    MainWindow()->mnuFileOpen->trigger();

    // The opened analysis's legend is not confirmed until its own OK.
    EXPECT_FALSE(MainWindow()->confirmedLegends[1].working);
    EXPECT_TRUE(MainWindow()->confirmedLegends[2].working);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, DialogKind::OpenFile);
    EXPECT_EQ(responder.shown()[0].caption, u("開く"));
    EXPECT_EQ(responder.shown()[0].filter, u("疾病地図ﾌｧｲﾙ (*.vlt)|*.vlt"));
    EXPECT_EQ(responder.shown()[0].initialFolder, MainWindow()->FldVLT);
    EXPECT_EQ(first->widget()->windowTitle(), chosen);
    EXPECT_EQ(first->FileMaster, chosen);
    EXPECT_TRUE(first->rtfText.contains(u("CalcData<1,x.dat>")));
    // The opened file's lines become window 1's working control file, written with CRLF line ends.
    EXPECT_EQ(box.readData(u("tmp.vlt$1")), QByteArray("CalcData<1,x.dat>\r\nRangeFile<a.rng>\r\n"));
    EXPECT_TRUE(MainWindow()->flgReCalcGo);
    // Open asks for the control panel of window 1 and takes its number.
    EXPECT_EQ(MainWindow()->ActiveID, 1);
    EXPECT_TRUE(first->FlgShowCtrlPanel);
    EXPECT_FALSE(second->FlgShowCtrlPanel);
}

// Once a file is chosen, Open asks the closing's question about the window's
// own control file before it replaces anything: Yes saves, also over a file
// that cannot be read (reported first, and counted as changed). A save that
// is refused ends the Open there: the window keeps its analysis, its working
// files and its undo copies. An opened analysis takes the place of the undo
// copies of the one it replaced.
TEST_F(MainCommands, OpenOffersTheWindowsAnalysisForSavingBeforeItReplacesIt)
{
    const QString question = u("計算制御情報が変更されています。保存しますか？");
    const QString mine = u("C:\\Velatra\\Data\\Source\\mine.vlt");
    const QString chosen = u("C:\\Velatra\\Data\\Source\\other.vlt");
    // Expected when mine.vlt's bytes cannot be decoded; it is shown before the question, and the
    // file then counts as changed.
    const QString notCp932 =
        u("ファイル：") + mine + u("の文字コードが正しくありません（1バイト目）\r\nerror:mnuFileOpen_Click\r\n");
    const QString refused = u("ファイル：") + mine + u("は書き込みが禁止されています\r\nerror:mnuFileOpen_Click\r\n");
    const struct {
        const char* what;
        QByteArray userControl;  // what mine.vlt holds
        bool readOnly;
        QStringList shown;  // after the file dialog
        bool opened;
        QByteArray userControlAfter;
    } cases[] = {
        {"No", "old\r\n", false, {question}, true, "old\r\n"},
        {"Yes", "old\r\n", false, {question}, true, "new\r\n"},
        {"a file that cannot be read, Yes", "\x81\x20old\r\n", false, {notCp932, question}, true, "new\r\n"},
        {"a read-only file, Yes", "old\r\n", true, {question, refused}, false, "old\r\n"},
        {"nothing changed", "new\r\n", false, {}, true, "new\r\n"},
    };
    box.writeData(u("Data/Source/other.vlt"), "CalcData<1,x.dat>\r\n");
    const std::filesystem::path mineHost = box.dataHost(u("Data/Source/mine.vlt")).toStdString();
    bringToFront(first);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(mineHost);
        box.writeData(u("Data/Source/mine.vlt"), c.userControl);
        if (c.readOnly) std::filesystem::permissions(mineHost, std::filesystem::perms::owner_read);
        // Working file, undo copies and undo legend stamp are set each time, so the test can see
        // whether Open kept or discarded them.
        box.writeData(u("tmp.vlt$1"), "new\r\n");
        box.writeData(u("tmp.vlt$U1"), "undo\r\n");
        box.writeData(u("tmp.rng$U1"), "undo legend\r\n");
        MainWindow()->confirmedLegends[1].undo = LegendStamp{u("C:\\Velatra\\Data\\Source\\a.rng"), "undo legend\r\n"};
        first->FileMaster = mine;
        first->widget()->setWindowTitle(u("1:") + mine);
        first->rtfText = u("held\r\n");
        first->FlgShowCtrlPanel = false;
        MainWindow()->flgReCalcGo = false;
        responder.clear();
        responder.push(Reply::file(chosen));
        // The question is answered No only in the "No" case and Yes otherwise; every other message
        // is answered Ok.
        for (const QString& text : c.shown)
            responder.push(text == question ? (QString::fromUtf8(c.what) == u("No") ? Answer::No : Answer::Yes)
                                            : Answer::Ok);

        MainWindow()->mnuFileOpen->trigger();

        QStringList shown;
        // Starts at 1 to skip the file dialog, which every case shows first.
        for (size_t i = 1; i < responder.shown().size(); ++i) shown << responder.shown()[i].text;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(box.readData(u("Data/Source/mine.vlt")), c.userControlAfter);
        EXPECT_EQ(first->FileMaster, c.opened ? chosen : mine);
        EXPECT_EQ(first->widget()->windowTitle(), c.opened ? chosen : u("1:") + mine);
        EXPECT_EQ(first->rtfText, c.opened ? u("CalcData<1,x.dat>\r\n") : u("held\r\n"));
        EXPECT_EQ(box.readData(u("tmp.vlt$1")), c.opened ? QByteArray("CalcData<1,x.dat>\r\n") : "new\r\n");
        // Undo copies survive only when the Open was stopped by the refused save.
        EXPECT_EQ(box.dataExists(u("tmp.vlt$U1")), !c.opened);
        EXPECT_EQ(box.dataExists(u("tmp.rng$U1")), !c.opened);
        EXPECT_EQ(MainWindow()->confirmedLegends[1].undo.has_value(), !c.opened);
        EXPECT_EQ(first->FlgShowCtrlPanel, c.opened);
        EXPECT_EQ(MainWindow()->flgReCalcGo, c.opened);
        // The file is made writable again before the next case writes it.
        std::filesystem::permissions(mineHost, std::filesystem::perms(0644));
    }
}

TEST_F(MainCommands, OpenWithoutAWindowMakesOneThatStaysWhenCancelled)
{
    closeAllWindows();
    responder.push(Reply::cancel());
    MainWindow()->tbToolBar_ButtonClick(u("開く"));
    // The window made for Open stays even though the file dialog was cancelled; it gets number 3,
    // not a freed 1 or 2.
    ASSERT_EQ(MainWindow()->DocumentWindows().size(), 1);
    EXPECT_EQ(MainWindow()->DocumentWindows().at(0)->ID, 3);
    // A cancelled Open asks for no recalculation.
    EXPECT_FALSE(MainWindow()->flgReCalcGo);
}

// Save as writes the control text as a control file: opening it again gives
// the same working control file.
TEST_F(MainCommands, SaveAsWritesAControlFileThatOpenReadsBack)
{
    const QString original = u("C:\\Velatra\\Data\\Source\\元.vlt");
    const QString copy = u("C:\\Velatra\\Data\\Source\\写し.vlt");
    const QStringList control = {u("CalcData<1,C:\\Velatra\\default.dat>"), u("DrawObject<東京>")};
    velatra::platform::text::writeLines(original, control);
    responder.push(Reply::file(original));
    MainWindow()->mnuFileOpen->trigger();
    // Window 2 is in front, so the opened file lands in its working control file, tmp.vlt$2.
    const QByteArray working = box.readData(u("tmp.vlt$2"));

    responder.push(Reply::file(copy));
    MainWindow()->mnuFileSaveAs->trigger();
    EXPECT_EQ(second->widget()->windowTitle(), copy);
    EXPECT_EQ(second->FileMaster, original);  // a later Save still writes the window's own file
    // The copy holds the original's lines exactly, without extra lines or changed paths.
    EXPECT_EQ(velatra::platform::text::readLines(copy).lines, control);

    responder.push(Reply::file(copy));
    MainWindow()->mnuFileOpen->trigger();
    // Opening the copy gives byte for byte the same working file as opening the original.
    EXPECT_EQ(box.readData(u("tmp.vlt$2")), working);
}

// A name without extension is saved with ".vlt", so the Open dialog lists it;
// other names are kept as chosen.
TEST_F(MainCommands, SaveAsAddsTheExtensionToANameWithoutOne)
{
    second->rtfText = u("CalcData<1>\r\n");
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"C:\\Velatra\\Data\\Source\\写し", "C:\\Velatra\\Data\\Source\\写し.vlt"},
        {"C:\\Velatra\\Data\\Source\\b.VLT", "C:\\Velatra\\Data\\Source\\b.VLT"},
        {"C:\\Velatra\\Data\\Source\\c.txt", "C:\\Velatra\\Data\\Source\\c.txt"},
    };
    for (const auto& c : cases) {
        responder.push(Reply::file(u(c.chosen)));
        MainWindow()->mnuFileSaveAs->trigger();
        EXPECT_EQ(second->widget()->windowTitle(), u(c.written)) << c.chosen;
        EXPECT_EQ(velatra::platform::text::readLines(u(c.written)).lines, QStringList{u("CalcData<1>")}) << c.chosen;
    }
    EXPECT_FALSE(velatra::platform::fs::FileExists(u("C:\\Velatra\\Data\\Source\\写し")));
    // One file dialog per case; none of the targets existed, so no replace question was asked.
    EXPECT_EQ(responder.shown().size(), 3u);
}

// A name given without extension over an existing file, in any case, is
// asked about before the file is replaced: No leaves it as it was (the
// dialog comes back and is cancelled here), Yes writes it, with no twin.
TEST_F(MainCommands, SaveAsAsksBeforeItReplacesAFile)
{
    second->rtfText = u("CalcData<1>\r\n");
    const QString caption = second->widget()->windowTitle();
    // Both spellings become "study.vlt" or "Study.vlt" and so must both meet the existing
    // lower-case study.vlt.
    for (const char* typed : {"study", "Study"}) {
        SCOPED_TRACE(typed);
        second->widget()->setWindowTitle(caption);
        box.writeData(u("Data/Source/study.vlt"), "old\r\n");
        const QString chosen = u("C:\\Velatra\\Data\\Source\\") + QLatin1String(typed);
        responder.clear();
        responder.push(Reply::file(chosen));
        responder.push(Answer::No);
        responder.push(Reply::cancel());
        MainWindow()->mnuFileSaveAs->trigger();
        // File dialog, replace question answered No, then the file dialog again, cancelled.
        ASSERT_EQ(responder.shown().size(), 3u);
        EXPECT_EQ(responder.shown()[1].text, u("study.vlt already exists.\nDo you want to replace it?"));
        EXPECT_EQ(responder.shown()[1].buttons, velatra::platform::ui::Buttons::YesNo);
        EXPECT_EQ(box.readData(u("Data/Source/study.vlt")), QByteArray("old\r\n"));
        EXPECT_EQ(second->widget()->windowTitle(), caption);

        responder.push(Reply::file(chosen));
        responder.push(Answer::Yes);
        MainWindow()->mnuFileSaveAs->trigger();
        // Two more dialogs: the file dialog and the replace question answered Yes.
        EXPECT_EQ(responder.shown().size(), 5u);
        EXPECT_EQ(box.readData(u("Data/Source/study.vlt")), QByteArray("CalcData<1>\r\n"));
        EXPECT_EQ(second->widget()->windowTitle(), chosen + u(".vlt"));
        // Typing "Study" writes the existing study.vlt rather than creating a second file that
        // differs only in case.
        EXPECT_EQ(QDir(box.dataHost(u("Data/Source"))).entryList({u("study*")}, QDir::Files),
                  QStringList{u("study.vlt")});
    }
}

// Save as writes onto a user's file and keeps it the user's: one the user may
// not write is refused with a message that names it, a link is written
// through, and the permissions stay.
TEST_F(MainCommands, SaveAsKeepsTheFileTheUsers)
{
    using perms = std::filesystem::perms;
    second->rtfText = u("CalcData<1>\r\n");
    const QString caption = second->widget()->windowTitle();
    const std::filesystem::path source = box.dataHost(u("Data/Source")).toStdString();
    const std::filesystem::path shared = box.dataHost(u("shared.vlt")).toStdString();
    const struct {
        const char* what;
        perms mode;
        bool throughLink;  // study.vlt is a link to the data root's shared.vlt
        bool refused;
    } cases[] = {
        {"read-only for all", perms::owner_read | perms::group_read | perms::others_read, false, true},
        {"read-only for its owner", perms::owner_read, false, true},
        {"a link to a read-only file", perms::owner_read, true, true},
        {"a link to a shared file", perms::owner_read | perms::owner_write | perms::group_read | perms::group_write,
         true, false},
        {"its owner's alone", perms::owner_read | perms::owner_write, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(source / "study.vlt");
        std::filesystem::remove(shared);
        // In the link cases the mode and content are checked on the file the link points to, not
        // on the link itself.
        const std::filesystem::path file = c.throughLink ? shared : source / "study.vlt";
        box.writeData(c.throughLink ? u("shared.vlt") : u("Data/Source/study.vlt"), "old\r\n");
        std::filesystem::permissions(file, c.mode);
        if (c.throughLink) std::filesystem::create_symlink(shared, source / "study.vlt");
        responder.clear();
        // The typed name differs in case and lacks the extension, so the existing study.vlt is
        // found and the replace question comes up.
        responder.push(Reply::file(u("C:\\Velatra\\Data\\Source\\Study")));
        responder.push(Answer::Yes);
        // A refused write adds one error message, answered Ok.
        if (c.refused) responder.push(Answer::Ok);
        MainWindow()->mnuFileSaveAs->trigger();

        std::ifstream in(file, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content, c.refused ? "old\r\n" : "CalcData<1>\r\n");
        // Whether written or refused, the file keeps the mode it had.
        EXPECT_EQ(std::filesystem::status(file).permissions(), c.mode);
        // A link stays a link; it is written through, not replaced by a plain file.
        EXPECT_EQ(std::filesystem::is_symlink(source / "study.vlt"), c.throughLink);
        if (c.refused) {
            ASSERT_EQ(responder.shown().size(), 3u);
            EXPECT_EQ(responder.shown()[2].text,
                      u("ファイル：C:\\Velatra\\Data\\Source\\Study.vltは書き込みが禁止されています\r\n"
                        "error:mnuFileSaveAs_Click\r\n"));
            EXPECT_EQ(responder.shown()[2].icon, Icon::Critical);
            EXPECT_EQ(second->widget()->windowTitle(), caption);
        } else {
            EXPECT_EQ(responder.shown().size(), 2u);
            EXPECT_EQ(second->widget()->windowTitle(), u("C:\\Velatra\\Data\\Source\\Study.vlt"));
            // The caption is put back so the next case can compare against it.
            second->widget()->setWindowTitle(caption);
        }
    }
}

TEST_F(MainCommands, SaveAsThatCannotWriteKeepsTheCaption)
{
    second->rtfText = u("CalcData<1>\r\n");
    const QString caption = second->widget()->windowTitle();
    // The folder does not exist, so the write must fail.
    const QString target = u("C:\\Velatra\\no such folder\\x.vlt");
    responder.push(Reply::file(target));
    responder.push(Answer::Ok);
    MainWindow()->mnuFileSaveAs->trigger();
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[1].icon, Icon::Critical);
    EXPECT_TRUE(responder.shown()[1].text.contains(target)) << responder.shown()[1].text.toStdString();
    EXPECT_TRUE(responder.shown()[1].text.endsWith(u("error:mnuFileSaveAs_Click\r\n")));
    EXPECT_EQ(second->widget()->windowTitle(), caption);
}

// A toolbar command that fails is reported; the program goes on.
TEST_F(MainCommands, AFailingToolbarCommandIsReported)
{
    auto saved = AppLinks().mapWindow.create;
    // The hook is made to throw, so the toolbar's own error handling is what gets tested.
    AppLinks().mapWindow.create = []() -> MapWindow* { throw std::runtime_error("out of windows"); };
    responder.push(Answer::Ok);
    MainWindow()->tbToolBar_ButtonClick(u("新規作成"));
    // Restored before the assertions, so a failing ASSERT cannot leave the throwing hook for the
    // rest of the tests.
    AppLinks().mapWindow.create = saved;
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(responder.shown()[0].text,
              u("「新規作成」を実行できませんでした（out of windows）\r\nerror:tbToolBar_ButtonClick\r\n"));
    // The failed command left the window count unchanged.
    EXPECT_EQ(MainWindow()->DocumentWindows().size(), 2);
    // With the hook restored, the same button works again and adds a third window.
    MainWindow()->tbToolBar_ButtonClick(u("新規作成"));
    EXPECT_EQ(MainWindow()->DocumentWindows().size(), 3);
}

TEST_F(MainCommands, PrintMapWritesThePictureToAPdfFile)
{
    const QString pdf = box.driveHost() + u("/map.pdf");
    // The print dialog's reply is accepted with the PDF path as its output file.
    responder.push(Reply{Answer::Ok, pdf, 0, {}});
    MainWindow()->mnuFilePrintMap->trigger();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, DialogKind::Print);
    EXPECT_EQ(responder.shown()[0].caption, u("印刷"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with this signature.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 500);
}

TEST_F(MainCommands, CancelledPrintDialogPrintsNothing)
{
    responder.push(Reply::cancel());
    MainWindow()->mnuFilePrintMap->trigger();
    EXPECT_EQ(responder.shown().size(), 1u);
    // Only the print dialog was shown, and no output file was made.
    EXPECT_FALSE(QFile::exists(box.driveHost() + u("/map.pdf")));
}

TEST_F(MainCommands, ToolbarPrintAsksForTextThenMap)
{
    const QString pdf = box.driveHost() + u("/map.pdf");
    // Both questions answered No: nothing is printed, but both are asked, text first.
    responder.push(Answer::No);
    responder.push(Answer::No);
    MainWindow()->tbToolBar_ButtonClick(u("印刷"));
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[0].text, u("計算結果を印刷しますか？"));
    EXPECT_EQ(responder.shown()[1].text, u("地図を印刷しますか？"));
    EXPECT_EQ(responder.shown()[1].icon, Icon::Question);

    responder.clear();
    responder.push(Answer::No);
    // The map question answered Yes leads to the print dialog, whose reply writes the PDF.
    responder.push(Answer::Yes);
    responder.push(Reply{Answer::Ok, pdf, 0, {}});
    MainWindow()->tbToolBar_ButtonClick(u("印刷"));
    ASSERT_EQ(responder.shown().size(), 3u);
    EXPECT_EQ(responder.shown()[2].kind, DialogKind::Print);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(MainCommands, CopyMapPutsThePictureOnTheClipboard)
{
    // The clipboard holds text first, so an image afterwards can only come from the command.
    QApplication::clipboard()->setText(u("before"));
    MainWindow()->mnuEditClipPicture->trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    // The image has the size of window 2's picture, the window in front.
    EXPECT_EQ(QApplication::clipboard()->image().size(), second->PictureImage().size());
}

TEST_F(MainCommands, MapAdjustShowsItsMessageWhenSwitchedOn)
{
    responder.push(Answer::Ok);
    MainWindow()->mnuViewDraw->trigger();
    EXPECT_TRUE(MainWindow()->mnuViewDraw->isChecked());
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].icon, Icon::Information);
    EXPECT_TRUE(
        responder.shown()[0].text.startsWith(u("マウスを使って地図の移動、拡大、縮小、凡例の移動ができます\r\n")));
    EXPECT_TRUE(responder.shown()[0].text.endsWith(u("凡例の移動：凡例の上で左ボタンを押しながらマウスを移動\r\n")));
    // Switching on also writes a hint into status panel 1; switching off clears it without a
    // message.
    EXPECT_FALSE(MainWindow()->stb1->PanelText(1).isEmpty());

    MainWindow()->mnuViewDraw->trigger();
    EXPECT_FALSE(MainWindow()->mnuViewDraw->isChecked());
    EXPECT_EQ(responder.shown().size(), 1u);
    EXPECT_TRUE(MainWindow()->stb1->PanelText(1).isEmpty());
}

TEST_F(MainCommands, ToolbarAndStatusBarFollowTheirMarks)
{
    // Each trigger toggles the toolbar's visibility along with the item's check mark.
    MainWindow()->mnuViewToolbar->trigger();
    EXPECT_FALSE(MainWindow()->tbToolBar->isVisible());
    MainWindow()->mnuViewToolbar->trigger();
    EXPECT_TRUE(MainWindow()->tbToolBar->isVisible());
    MainWindow()->mnuViewStatusBar->trigger();
    EXPECT_FALSE(MainWindow()->stb1->isVisible());
}

// Only the View items show or hide the bars, so their marks always tell the truth.
TEST_F(MainCommands, TheBarsOfferNoMenuOfTheirOwn)
{
    for (QWidget* bar :
         {static_cast<QWidget*>(MainWindow()->tbToolBar), static_cast<QWidget*>(MainWindow()->menuBar())}) {
        QWidget* popup = nullptr;
        // Should the context event open a popup menu through its own event loop, this timer runs
        // inside that loop, records the popup and closes it so the test does not block; if none
        // opens, it runs during processEvents below.
        QTimer::singleShot(0, [&popup] {
            popup = QApplication::activePopupWidget();
            if (popup) popup->close();
        });
        const QPoint inside(bar->width() - 2, bar->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, bar->mapToGlobal(inside));
        QApplication::sendEvent(bar, &event);
        QCoreApplication::processEvents();
        // No popup may open on either bar.
        EXPECT_EQ(popup, nullptr) << bar->metaObject()->className();
    }
    // The toolbar and its mark are unchanged after the right clicks.
    EXPECT_TRUE(MainWindow()->tbToolBar->isVisible());
    EXPECT_TRUE(MainWindow()->mnuViewToolbar->isChecked());
}

TEST_F(MainCommands, HelpShowsOurHelpDocument)
{
    // The help document in the program folder opens in the application's own viewer without any
    // message.
    box.writeProgramFile(u("vlt.hlp"), QByteArray("# Velatra\r\n\r\nhelp text\r\n"));
    MainWindow()->mnuHelpContents->trigger();
    EXPECT_TRUE(responder.shown().empty());
    HelpViewer* viewer = MainWindow()->findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());

    box.removeProgramFile(u("vlt.hlp"));
    responder.push(Answer::Ok);
    MainWindow()->mnuHelpContents->trigger();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].icon, Icon::None);
    // Without the file, a plain message names its full path in the program folder.
    EXPECT_EQ(responder.shown()[0].text, u("ファイル：") + ProgramFolder() + u("\\vlt.hlpがありません"));
}

TEST(HelpDocument, TheShippedDocumentReads)
{
    // Reads the document shipped in the build's binary folder, not a test copy.
    const QString path = velatra::platform::fs::fromHost(std::filesystem::path(VELATRA_BIN_DIR) / "vlt.hlp");
    const auto read = velatra::platform::text::readAll(path);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_TRUE(read.text.contains(u("地図調整")));
    // The shipped text keeps CRLF line ends.
    EXPECT_TRUE(read.text.contains(u("\r\n")));
}

TEST_F(MainCommands, PrintResultTextWritesTheReportToAPdfFile)
{
    // Window 2 is in front, so its result file tmp.out$2 is the one printed.
    box.writeData(u("tmp.out$2"), " /*\r\n SMR report\r\n*/\r\n 1 01 2.0\r\n");
    const QString pdf = box.driveHost() + u("/text.pdf");
    responder.push(Reply{Answer::Ok, pdf, 0, {}});
    MainWindow()->mnuFilePrintText->trigger();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, DialogKind::Print);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    // Printing loads the result window to get its text, then hides it while leaving it loaded.
    EXPECT_FALSE(TextForm().isVisible());  // hidden again after printing
    EXPECT_TRUE(TextForm().IsLoaded());
}

TEST_F(MainCommands, CopyResultTextPutsTheWholeReportOnTheClipboard)
{
    box.writeData(u("tmp.out$2"), " /*\r\n SMR report\r\n*/\r\n 1 01 2.0\r\n");
    MainWindow()->mnuEditCopy->trigger();
    EXPECT_TRUE(TextForm().isVisible());
    EXPECT_EQ(QApplication::clipboard()->text(), TextForm().Rtf()->toPlainText());
    // Every line is on the clipboard, including the comment block, with the file's CRLF turned
    // into LF by the text view.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(u(" /*\n SMR report\n*/\n 1 01 2.0")));
}

TEST_F(MainCommands, ResultCommandShowsTheResultOfTheWindowInFront)
{
    box.writeData(u("tmp.out$1"), "first\r\n");
    bringToFront(first);
    MainWindow()->mnuViewResult->trigger();
    // The result command takes window 1's number and shows its report under the caption "1:計算結果".
    EXPECT_EQ(MainWindow()->ActiveID, 1);
    EXPECT_TRUE(TextForm().isVisible());
    EXPECT_EQ(TextForm().windowTitle(), u("1:計算結果"));
    EXPECT_EQ(MainWindow()->stb1->PanelText(1), u("計算結果を表示しています"));
}

// The result window open on one window's report: the Result command, from
// the menu or the toolbar, shows the report of the window now in front.
TEST_F(MainCommands, ResultCommandReloadsTheReportOfTheWindowInFrontWhenAlreadyOpen)
{
    const struct {
        const char* what;
        std::function<void()> command;
    } cases[] = {
        {"menu", [] { MainWindow()->mnuViewResult->trigger(); }},
        {"toolbar", [] { MainWindow()->tbToolBar_ButtonClick(u("計算結果")); }},
    };
    box.writeData(u("tmp.out$1"), " first report\r\n");
    box.writeData(u("tmp.out$2"), " second report\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bringToFront(second);
        c.command();
        ASSERT_EQ(TextForm().windowTitle(), u("2:計算結果"));
        // The shown text has no trailing line end although the file ends with CRLF.
        ASSERT_EQ(TextForm().rtf1->toPlainText(), u(" second report"));

        bringToFront(first);
        // The window is already open on window 2's report; the command must reread for window 1
        // rather than just raise the window.
        c.command();
        EXPECT_TRUE(TextForm().isVisible());
        EXPECT_EQ(MainWindow()->ActiveID, 1);
        EXPECT_EQ(TextForm().windowTitle(), u("1:計算結果"));
        EXPECT_EQ(TextForm().rtf1->toPlainText(), u(" first report"));
        // Closed, so the next case begins with the result window not loaded.
        TextForm().Unload();
    }
    EXPECT_TRUE(responder.shown().empty());
}

TEST_F(MainCommands, TileCommandsPlaceTheWindowsSideBySideOrAboveEachOther)
{
    // Shown, so the frames get real geometry to compare.
    MainWindow()->show();
    auto frame = [](MapWindow* doc) { return doc->widget()->parentWidget()->geometry(); };
    const QRect area = MainWindow()->mdiArea()->viewport()->rect();

    MainWindow()->mnuWindowTileVertical->trigger();
    EXPECT_EQ(frame(first).top(), 0);
    EXPECT_EQ(frame(second).top(), 0);
    EXPECT_EQ(frame(first).height(), area.height());
    // Side by side: window 2 starts at the pixel after window 1's right edge and reaches the
    // viewport's right edge.
    EXPECT_EQ(frame(second).left(), frame(first).right() + 1);
    EXPECT_EQ(frame(second).right(), area.right());

    MainWindow()->mnuWindowTileHorizontal->trigger();
    EXPECT_EQ(frame(first).left(), 0);
    EXPECT_EQ(frame(first).width(), area.width());
    // Stacked: window 2 starts at the row below window 1 and reaches the viewport's bottom.
    EXPECT_EQ(frame(second).top(), frame(first).bottom() + 1);
    EXPECT_EQ(frame(second).bottom(), area.bottom());
}

}  // namespace velatra
