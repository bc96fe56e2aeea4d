#include "CalcEntry.h"
#include "Common.h"
#include "ConfirmedLegend.h"
#include "DrawingFixture.h"
#include "MapWindowFixture.h"
#include "WorkingFiles.h"
#include "platform/picture_surface.h"
#include "platform/scripted_responder.h"

#include <QFile>
#include <QMouseEvent>
#include <QPointer>

#include <filesystem>
#include <functional>

namespace velatra {
namespace {

using velatra::platform::Reply;
using velatra::platform::ScriptedResponder;
using velatra::platform::ui::Answer;
using velatra::platform::ui::Buttons;
using velatra::platform::ui::Icon;

const QString kRoot = u("C:\\Velatra\\");
const QString kSource = u("C:\\Velatra\\Data\\Source\\");

Reply PanelOk()
{
    return Reply::window([](QDialog& d) { d.accept(); });
}

Reply PanelCancel()
{
    return Reply::window([](QDialog& d) { d.reject(); });
}

using MapWindowStart = MapWindowTest;

TEST_F(MapWindowStart, LoadSetsTheWindowUpInItsOrder)
{
    write(kSource + u("NoName.vlt"), u("CalcData<1,a.dat,a.out>\r\n"));
    state.BColCanvasRed = 255;
    QString hint;
    AppLinks().mainWindow.setHintLine = [&hint](const QString& text) { hint = text; };
    ScriptedResponder responder;
    frmDocument* doc = open(1);

    EXPECT_TRUE(responder.shown().empty());
    EXPECT_EQ(hint, u("計算結果の地図を表示するウィンドウです"));
    EXPECT_EQ(doc->DataPath, u("C:\\Velatra"));
    EXPECT_EQ(velatra::platform::fs::CurDir(), u("C:\\Velatra"));
    EXPECT_EQ(doc->CoordPath, u("C:\\Velatra\\SysData\\Coord\\"));
    EXPECT_EQ(doc->picView->backColor(), platform::packBgr(255, 0, 0));
    EXPECT_EQ(doc->View.KenXMax[1], 18583);
    EXPECT_EQ(doc->View.KenYMin[1], 25681);
    EXPECT_EQ(doc->View.LegendX, 10);
    EXPECT_EQ(doc->FileMaster, kSource + u("NoName.vlt"));
    EXPECT_EQ(doc->windowTitle(), u("1:C:\\Velatra\\Data\\Source\\NoName.vlt"));
    EXPECT_EQ(doc->rtfText, u("CalcData<1,a.dat,a.out>\r\n"));
    EXPECT_TRUE(doc->picView->width() > 0);
}

TEST_F(MapWindowStart, AMissingControlFileIsReplacedByTheDefaults)
{
    write(kRoot + u("default.vlt"), u("default control\r\n"));
    write(kRoot + u("default.dat"), u("default data\r\n"));
    ScriptedResponder responder;
    frmDocument* doc = open(1);

    EXPECT_EQ(read(kSource + u("NoName.vlt")), u("default control\r\n"));
    EXPECT_EQ(read(kSource + u("NoName.dat")), u("default data\r\n"));
    EXPECT_TRUE(doc->rtfText.isEmpty());
    EXPECT_TRUE(responder.shown().empty());
}

TEST_F(MapWindowStart, AMissingBoxFileIsReportedAndTheStartGoesOn)
{
    velatra::platform::fs::DeleteFile(u("C:\\Velatra\\SysData\\coord\\MaxMin.dat"));
    ScriptedResponder responder;
    frmDocument* doc = open(1);

    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text,
              u("ファイル：C:\\Velatra\\SysData\\coord\\MaxMin.datがありません\r\nerror:GetMaxMin\r\n"));
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(doc->View.KenXMax[0], 0);
    EXPECT_EQ(doc->FileMaster, kSource + u("NoName.vlt"));
}

TEST_F(MapWindowStart, ANewWindowStartsFromThePreviousWindowsAnalysisAfterItClosed)
{
    ScriptedResponder responder;
    frmDocument* first = open(1);
    write(kRoot + u("tmp.vlt$1"), u("CalcData<3,first.dat,first.out>\r\n"));
    write(kSource + u("NoName.vlt"), u("CalcData<3,first.dat,first.out>\r\n"));  // as saved: no question
    close(first);
    EXPECT_TRUE(exists(kRoot + u("tmp.vlt$1")));  // closing leaves the working files

    write(kSource + u("NoName.vlt"), u("something else\r\n"));
    frmDocument* second = open(2);
    EXPECT_EQ(read(kSource + u("NoName.vlt")), u("CalcData<3,first.dat,first.out>\r\n"));
    EXPECT_EQ(second->rtfText, u("CalcData<3,first.dat,first.out>\r\n"));

    // Not created by NewDocWindow: the file stays.
    write(kSource + u("NoName.vlt"), u("mine\r\n"));
    auto* third = new frmDocument;
    third->ID = 2;
    state.flgNewWindow = false;
    third->Form_Load();
    EXPECT_EQ(third->rtfText, u("mine\r\n"));
    delete third;
}

using MapWindowTick = MapWindowTest;

// Two windows, the second created last: undo and reset in the first touch
// only the first window's files, and the panel that follows is the first's.
TEST_F(MapWindowTick, UndoAndResetTouchOnlyTheirOwnWindowsFiles)
{
    ScriptedResponder responder;
    frmDocument* first = open(1);
    frmDocument* second = open(2);
    for (const char* n : {"1", "2"}) {
        const QString id = QString::fromLatin1(n);
        write(kRoot + u("tmp.vlt$") + id, u("control ") + id + u("\r\n"));
        write(kRoot + u("tmp.vlt$U") + id, u("control undo ") + id + u("\r\n"));
        write(kRoot + u("tmp.rng$") + id, u("legend ") + id + u("\r\n"));
        write(kRoot + u("tmp.rng$U") + id, u("legend undo ") + id + u("\r\n"));
        write(LegendCachePath(u("C:\\Velatra"), id.toInt(), kSource + u("NoName_SMR.rng")), u("cache\r\n"));
    }
    int shown = 0, unloads = 0;
    int32_t activeId = 0;
    InstallPanel(&shown, &activeId);
    AppLinks().controlPanel.unload = [&unloads] { ++unloads; };
    responder.push(PanelCancel());

    first->FlgUndo = true;
    first->Timer1_Timer();
    EXPECT_EQ(read(kRoot + u("tmp.vlt$1")), u("control undo 1\r\n"));
    EXPECT_EQ(read(kRoot + u("tmp.rng$1")), u("legend undo 1\r\n"));
    EXPECT_EQ(read(kRoot + u("tmp.vlt$2")), u("control 2\r\n"));
    EXPECT_EQ(read(kRoot + u("tmp.rng$2")), u("legend 2\r\n"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(activeId, 1);
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(first->FlgUndo);

    write(kRoot + u("NoName.vlt"), u("RangeFile<NoName_SMR.rng>\r\n"));
    write(kSource + u("NoName_SMR.rng"), u("legend\r\n"));
    responder.push(PanelCancel());
    first->FlgInst = true;
    first->Timer1_Timer();
    EXPECT_EQ(read(kRoot + u("tmp.vlt$1")), u("RangeFile<NoName_SMR.rng>\r\n"));
    EXPECT_FALSE(exists(kSource + u("NoName_SMR.rng")));  // the panel prepares it again
    EXPECT_FALSE(exists(LegendCachePath(u("C:\\Velatra"), 1, kSource + u("NoName_SMR.rng"))));
    EXPECT_TRUE(exists(LegendCachePath(u("C:\\Velatra"), 2, kSource + u("NoName_SMR.rng"))));
    EXPECT_EQ(read(kRoot + u("tmp.vlt$2")), u("control 2\r\n"));
    EXPECT_EQ(first->FileMaster, kSource + u("NoName.vlt"));  // a reset keeps the user's file name
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(activeId, 1);
    EXPECT_EQ(second->FlgShowCtrlPanel, false);
    EXPECT_EQ(responder.unanswered(), 0);
}

TEST_F(MapWindowTick, UndoBeforeAnyOkRestoresNothingAndResetWithoutTemplateReports)
{
    ScriptedResponder responder;
    frmDocument* doc = open(1);
    write(kRoot + u("tmp.vlt$1"), u("control\r\n"));
    int shown = 0;
    InstallPanel(&shown);
    responder.push(PanelCancel());
    doc->FlgUndo = true;
    doc->Timer1_Timer();
    EXPECT_EQ(read(kRoot + u("tmp.vlt$1")), u("control\r\n"));
    EXPECT_EQ(shown, 1);

    doc->FlgInst = true;
    doc->Timer1_Timer();
    EXPECT_EQ(shown, 1);  // no panel after a failed reset
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[1].text, u("ファイル：C:\\Velatra\\NoName.vltがありません\r\nerror:Timer1_Timer\r\n"));
    EXPECT_EQ(responder.shown()[1].icon, Icon::Critical);
    EXPECT_EQ(read(kRoot + u("tmp.vlt$1")), u("control\r\n"));
}

// A file's bytes as they stand, for files that are not code page 932.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(velatra::platform::fs::toHost(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(velatra::platform::fs::toHost(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message of a file that cannot be decoded, written out in full; the bad
// byte of kNotCp932 is its 11th.
QString NotCp932(const QString& path, const char* procedure)
{
    return u("ファイル：") + path + u("の文字コードが正しくありません（11バイト目）\r\nerror:") +
           QLatin1String(procedure) + u("\r\n");
}

const QByteArray kNotCp932 = QByteArrayLiteral("RangeFile<\x81\x20.rng>\r\n");

// The working legend of window 1 as OK confirms it for `legend`.
void ConfirmWorkingLegend(AppState& state, const QString& legend)
{
    ConfirmLegend(state, 1, AbsoluteName(legend, state.FldRng), kRoot + u("tmp.rng$1"));
}

// A template that cannot be decoded is reported, and the reset changes
// nothing: no working file replaced, no legend of the analysis deleted
// (the holder's old text names it), no panel.
TEST_F(MapWindowTick, ResetWithAnUndecodableTemplateReportsAndChangesNothing)
{
    ScriptedResponder responder;
    frmDocument* doc = open(1);
    write(kRoot + u("tmp.vlt$1"), u("control\r\n"));
    write(kSource + u("mine.rng"), u("legend\r\n"));
    write(LegendCachePath(u("C:\\Velatra"), 1, kSource + u("mine.rng")), u("cache\r\n"));
    WriteBytes(kRoot + u("NoName.vlt"), kNotCp932);
    doc->rtfText = u("RangeFile<mine.rng>\r\n");
    int shown = 0;
    InstallPanel(&shown);

    doc->FlgInst = true;
    doc->Timer1_Timer();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, NotCp932(kRoot + u("NoName.vlt"), "Timer1_Timer"));
    EXPECT_TRUE(responder.shown()[0].text.contains(u("NoName.vlt")));
    EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(read(kRoot + u("tmp.vlt$1")), u("control\r\n"));
    EXPECT_TRUE(exists(kSource + u("mine.rng")));
    EXPECT_TRUE(exists(LegendCachePath(u("C:\\Velatra"), 1, kSource + u("mine.rng"))));
    EXPECT_EQ(doc->rtfText, u("RangeFile<mine.rng>\r\n"));
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(doc->FlgInst);
}

// Closing over a file that cannot be decoded: the message comes first. A
// user's file that cannot be read counts as changed, so its question follows
// and Yes writes the confirmed work into it. A working control file that
// cannot be read names nothing to save, and nothing is asked.
TEST_F(MapWindowTick, ClosingOverAFileItCannotReadReportsItThenOffersTheConfirmedWork)
{
    const QString control = u("計算制御情報が変更されています。保存しますか？");
    const QString legend = u("作図凡例情報が変更されています。保存しますか？");
    const QString working = kRoot + u("tmp.vlt$1");
    const QString userControl = kSource + u("mine.vlt");
    const QString userLegend = kSource + u("mine.rng");
    const QString workingText = u("RangeFile<mine.rng>\r\nnew control\r\n");
    const struct {
        const char* what;
        QString broken;  // the file written with bytes that are not code page 932
        QStringList shown;
        bool controlSaved;
        bool legendSaved;
    } cases[] = {
        {"working control file", working, {NotCp932(working, "Form_Unload")}, false, false},
        {"user's control file", userControl, {NotCp932(userControl, "Form_Unload"), control, legend}, true, true},
        {"user's legend", userLegend, {control, NotCp932(userLegend, "Form_Unload"), legend}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedResponder responder;
        for (const QString& text : c.shown) responder.push(text.endsWith(u("？")) ? Answer::Yes : Answer::Ok);
        QPointer<frmDocument> doc = open(1);
        write(working, workingText);
        write(userControl, u("old control\r\n"));
        write(kRoot + u("tmp.rng$1"), u("new legend\r\n"));
        write(userLegend, u("old legend\r\n"));
        ConfirmWorkingLegend(state, u("mine.rng"));
        WriteBytes(c.broken, kNotCp932);
        const QByteArray controlBefore = ReadBytes(userControl);
        const QByteArray legendBefore = ReadBytes(userLegend);
        doc->FileMaster = u("mine.vlt");
        doc->RangeFile = u("mine.rng");

        close(doc);

        EXPECT_TRUE(doc.isNull());
        QStringList shown;
        for (const auto& s : responder.shown()) shown << s.text;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(responder.shown()[0].icon, c.shown[0].startsWith(u("ファイル")) ? Icon::Critical : Icon::Information);
        EXPECT_EQ(ReadBytes(userControl), c.controlSaved ? ReadBytes(working) : controlBefore);
        if (c.legendSaved) {
            EXPECT_EQ(read(userLegend), u("new legend\r\n"));
        } else {
            EXPECT_EQ(ReadBytes(userLegend), legendBefore);
        }
    }
}

// Closing: Yes to a question either saves or says why it could not, as the
// Save command does; then the window stays open with its working files and
// its control text, and a later closing asks again.
TEST_F(MapWindowTick, ClosingWithASaveThatFailsReportsItAndKeepsTheWindow)
{
    const struct {
        const char* what;
        const char* control;  // the user's control file (FileMaster)
        const char* legend;   // the user's legend file (RangeFile)
        const char* failure;  // how the message names the file the save cannot write
        const char* question;
    } cases[] = {
        // A file that may not be written.
        {"control file", "Z:\\proc\\version", "", "ファイル：Z:\\proc\\versionは書き込みが禁止されています",
         "計算制御情報が変更されています。保存しますか？"},
        // A legend whose folder is gone.
        {"legend", "C:\\Velatra\\Data\\Source\\mine.vlt", "C:\\Velatra\\Gone\\mine.rng",
         "ファイル：C:\\Velatra\\Gone\\mine.rngに書き込めません", "作図凡例情報が変更されています。保存しますか？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmDocument> doc = open(1);
        const QString control = u("RangeFile<") + u(c.legend) + u(">\r\n");
        write(kRoot + u("tmp.vlt$1"), control);
        write(kSource + u("mine.vlt"), control);
        write(kRoot + u("tmp.rng$1"), u("new legend\r\n"));
        ConfirmWorkingLegend(state, u(c.legend));
        doc->FileMaster = u(c.control);
        doc->RangeFile = u(c.legend);
        doc->rtfText = u("DrawObject<DrawObj.dat>\r\n");
        ScriptedResponder responder({Reply::button(Answer::Yes), Reply::button(Answer::Ok)});

        close(doc);

        ASSERT_FALSE(doc.isNull());
        ASSERT_EQ(responder.shown().size(), 2u);
        EXPECT_EQ(responder.shown()[0].text, u(c.question));
        const QString error = responder.shown()[1].text;
        EXPECT_TRUE(error.startsWith(u(c.failure))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(u("\r\nerror:Form_Unload\r\n"))) << error.toStdString();
        EXPECT_EQ(responder.shown()[1].icon, Icon::Critical);
        EXPECT_EQ(read(kRoot + u("tmp.vlt$1")), control);
        EXPECT_EQ(read(kRoot + u("tmp.rng$1")), u("new legend\r\n"));
        EXPECT_EQ(doc->rtfText, u("DrawObject<DrawObj.dat>\r\n"));

        // Asked again at the next closing; No closes the window.
        responder.push(Answer::No);
        close(doc);
        EXPECT_TRUE(doc.isNull());
        EXPECT_EQ(responder.shown().size(), 3u);
    }
}

// Closing: a control file that may not be written stops neither the legend's
// question nor its save; the window stays open, since something the user
// chose to save was not written, and a later closing asks only what still
// differs.
TEST_F(MapWindowTick, ClosingWithARefusedControlFileStillSavesTheLegend)
{
    QPointer<frmDocument> doc = open(1);
    write(kRoot + u("tmp.vlt$1"), u("RangeFile<mine.rng>\r\nnew control\r\n"));
    write(kSource + u("mine.vlt"), u("RangeFile<mine.rng>\r\nold control\r\n"));
    std::filesystem::permissions(velatra::platform::fs::toHost(kSource + u("mine.vlt")),
                                 std::filesystem::perms::owner_read);
    write(kRoot + u("tmp.rng$1"), u("new legend\r\n"));
    write(kSource + u("mine.rng"), u("old legend\r\n"));
    ConfirmWorkingLegend(state, u("mine.rng"));
    doc->FileMaster = u("mine.vlt");
    doc->RangeFile = u("mine.rng");
    ScriptedResponder responder({Reply::button(Answer::Yes), Reply::button(Answer::Ok), Reply::button(Answer::Yes)});

    close(doc);

    ASSERT_FALSE(doc.isNull());
    ASSERT_EQ(responder.shown().size(), 3u);
    EXPECT_EQ(responder.shown()[0].text, u("計算制御情報が変更されています。保存しますか？"));
    EXPECT_EQ(responder.shown()[1].text,
              u("ファイル：C:\\Velatra\\Data\\Source\\mine.vltは書き込みが禁止されています\r\nerror:Form_Unload\r\n"));
    EXPECT_EQ(responder.shown()[2].text, u("作図凡例情報が変更されています。保存しますか？"));
    EXPECT_EQ(read(kSource + u("mine.vlt")), u("RangeFile<mine.rng>\r\nold control\r\n"));
    EXPECT_EQ(read(kSource + u("mine.rng")), u("new legend\r\n"));

    responder.push(Answer::No);
    close(doc);
    EXPECT_TRUE(doc.isNull());
    EXPECT_EQ(responder.shown().size(), 4u);
}

// The analysis of the panel loop: a municipality data file, the SMR.
void WriteAnalysis(const QString& controlPath)
{
    MapWindowTest::write(kSource + u("a.dat"), u("13101,5,4.5\r\n"));
    MapWindowTest::write(controlPath, u("CalcData<1,a.dat,a.out,1,12345,999>\r\n"));
}

TEST_F(MapWindowTick, NoToTheQuestionShowsThePanelAgainAndCancelEndsTheLoop)
{
    ScriptedResponder responder({PanelOk(), Reply::button(Answer::No), PanelCancel()});
    frmDocument* doc = open(1);
    WriteAnalysis(kRoot + u("tmp.vlt$1"));
    state.ObjKen = u("13");
    int shown = 0, runs = 0;
    InstallPanel(&shown);
    AppLinks().calculation.run = [&runs](const CalcRequest&) { ++runs; };

    doc->FlgShowCtrlPanel = true;
    doc->Timer1_Timer();

    EXPECT_EQ(shown, 2);
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(responder.shown().size(), 3u);
    EXPECT_EQ(responder.shown()[1].text, u("ＳＭＲ\r\n市区町村\r\n地域:13\r\n\r\n計算しますか？"));
    EXPECT_EQ(responder.shown()[1].icon, Icon::Question);
    EXPECT_EQ(responder.shown()[1].buttons, Buttons::YesNo);
    EXPECT_FALSE(AppLinks().controlPanel.requests.flgReCalc);
    EXPECT_FALSE(doc->FlgShowCtrlPanel);
    EXPECT_EQ(responder.unanswered(), 0);
}

TEST_F(MapWindowTick, ACompletedCalculationEndsTheLoopAndDraws)
{
    ScriptedResponder responder({PanelOk(), Reply::button(Answer::Yes)});
    frmDocument* doc = open(1);
    WriteAnalysis(kRoot + u("tmp.vlt$1"));
    state.ObjKen = u("13");
    int shown = 0;
    int32_t shownResult = 0;
    InstallPanel(&shown);
    AppLinks().calculation.run = [](const CalcRequest&) { MainForm->ActiveCalcMsg = u(" 13 市区町村 1"); };
    AppLinks().resultText.resultFile = [] { return u("C:\\Velatra\\Data\\Source\\a.out"); };
    AppLinks().resultText.showResult = [&shownResult](int32_t n) { shownResult = n; };

    doc->FlgShowCtrlPanel = true;
    doc->Timer1_Timer();

    EXPECT_EQ(shown, 1);
    // The drawing ran: this analysis names no drawing work file.
    ASSERT_GE(responder.shown().size(), 3u);
    EXPECT_EQ(responder.shown()[2].text, u("DrawObjectが定義されていません"));
    EXPECT_EQ(shownResult, 1);
    // No map was drawn: the caption still names the window's control file.
    EXPECT_EQ(doc->windowTitle(), u("1:C:\\Velatra\\Data\\Source\\NoName.vlt"));
    EXPECT_FALSE(AppLinks().controlPanel.requests.flgDraw);  // taken by the drawing
    EXPECT_FALSE(state.flgNewWindow);
}

// While the first window's panel is open, the second window's tick leaves its
// requests and the panel's standing; the first window's own tick does not
// re-enter. Once the panel has closed, each window serves its own.
TEST_F(MapWindowTick, ASecondWindowsTickDuringThePanelLeavesItsRequestsStanding)
{
    ScriptedResponder responder;
    frmDocument* first = open(1);
    frmDocument* second = open(2);
    write(kRoot + u("tmp.vlt$2"), u("control 2\r\n"));
    write(kRoot + u("tmp.vlt$U2"), u("control undo 2\r\n"));
    bool undoStanding = false, drawStanding = false, firstReentered = false;
    int shown = 0;
    AppLinks().controlPanel.showModal = [&] {
        ++shown;
        if (shown > 1) return;                            // the second window's own panel, later
        AppLinks().controlPanel.requests.flgDraw = true;  // a legend edit, before OK
        MainForm->flgReDraw = true;
        second->FlgUndo = true;
        second->Timer1_Timer();
        undoStanding = second->FlgUndo;
        drawStanding = AppLinks().controlPanel.requests.flgDraw;
        first->FlgShowCtrlPanel = true;
        first->Timer1_Timer();
        firstReentered = !first->FlgShowCtrlPanel;
        first->FlgShowCtrlPanel = false;
        AppLinks().controlPanel.requests.flgDraw = false;  // Cancel
    };
    int redraws = 0;
    AppLinks().mainWindow.optionsCanvasColour = [&redraws] {
        ++redraws;
        return int32_t{0xFFFFFF};
    };

    first->FlgShowCtrlPanel = true;
    first->Timer1_Timer();

    EXPECT_TRUE(undoStanding);
    EXPECT_TRUE(drawStanding);
    EXPECT_FALSE(firstReentered);
    EXPECT_EQ(read(kRoot + u("tmp.vlt$2")), u("control 2\r\n"));
    EXPECT_EQ(redraws, 1);  // the first window took the repaint request after its panel

    second->Timer1_Timer();
    EXPECT_FALSE(second->FlgUndo);
    EXPECT_EQ(read(kRoot + u("tmp.vlt$2")), u("control undo 2\r\n"));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(state.ActiveID, 2);
    EXPECT_EQ(redraws, 2);  // ... and the second window served it too
    second->Timer1_Timer();
    first->Timer1_Timer();
    EXPECT_EQ(redraws, 2);  // once per window
}

TEST_F(MapWindowTick, ThePanelsRequestsAreServedByTheWindowThatShowedIt)
{
    ScriptedResponder responder;
    frmDocument* first = open(1);
    frmDocument* second = open(2);
    int runs = 0;
    AppLinks().calculation.run = [&runs](const CalcRequest&) { ++runs; };
    AppLinks().controlPanel.showModal = [] {};
    first->FlgShowCtrlPanel = true;
    first->Timer1_Timer();

    AppLinks().controlPanel.requests.flgReCalc = true;
    second->Timer1_Timer();
    EXPECT_TRUE(AppLinks().controlPanel.requests.flgReCalc);

    // The window that showed the panel is gone: another window serves the request.
    close(first);
    second->Timer1_Timer();
    EXPECT_FALSE(AppLinks().controlPanel.requests.flgReCalc);
}

TEST_F(MapWindowTick, ACloseDuringTheWindowsOwnPanelWaitsUntilTheTickEnds)
{
    ScriptedResponder responder;
    QPointer<frmDocument> doc = open(1);
    bool aliveInPanel = false;
    AppLinks().controlPanel.showModal = [&] {
        doc->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveInPanel = !doc.isNull();
        AppLinks().controlPanel.requests.flgReCalc = false;
    };
    doc->FlgShowCtrlPanel = true;
    doc->Timer1_Timer();
    EXPECT_TRUE(aliveInPanel);
    ASSERT_TRUE(doc);

    QCoreApplication::processEvents();  // the close asked for in the panel
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(doc);
}

TEST_F(MapWindowTick, SaveCopiesTheWorkingFilesOntoTheUsersFiles)
{
    ScriptedResponder responder;
    frmDocument* doc = open(1);
    write(kRoot + u("tmp.vlt$1"), u("RangeFile<mine.rng>\r\n"));
    write(kRoot + u("tmp.rng$1"), u("working legend\r\n"));
    ConfirmWorkingLegend(state, u("mine.rng"));
    doc->FileMaster = u("mine.vlt");

    doc->FlgSave = true;
    doc->Timer1_Timer();
    EXPECT_EQ(doc->FileMaster, kSource + u("mine.vlt"));
    EXPECT_EQ(read(kSource + u("mine.vlt")), u("RangeFile<mine.rng>\r\n"));
    EXPECT_FALSE(exists(kSource + u("mine.rng")));  // nothing drawn yet: no legend file

    doc->RangeFile = u("mine.rng");
    doc->FlgSave = true;
    doc->Timer1_Timer();
    EXPECT_EQ(doc->RangeFile, kSource + u("mine.rng"));
    EXPECT_EQ(read(kSource + u("mine.rng")), u("working legend\r\n"));
    EXPECT_FALSE(doc->FlgSave);
    EXPECT_TRUE(responder.shown().empty());
}

// Save writes into the user's files as they stand: a file that may not be
// written is refused by name and left as it was, and the other file of the
// same Save is still written; a link is written through; a file keeps its
// permissions.
TEST_F(MapWindowTick, SaveKeepsTheUsersFilesTheirs)
{
    namespace stdfs = std::filesystem;
    using velatra::platform::fs::toHost;
    const auto mode = [](const QString& path) {
        return stdfs::status(toHost(path)).permissions() & stdfs::perms::mask;
    };
    const QString control = kSource + u("mine.vlt");
    const QString legend = kSource + u("mine.rng");
    const QString shared = kRoot + u("Shared\\shared.rng");
    const struct {
        const char* what;
        std::function<void()> prepare;
        bool controlSaved, legendSaved;
        const char* refusal;  // the message, when one file is refused
        bool linked = false;
    } cases[] = {
        {"a read-only control file", [&] { stdfs::permissions(toHost(control), stdfs::perms::owner_read); }, false,
         true, "ファイル：C:\\Velatra\\Data\\Source\\mine.vltは書き込みが禁止されています\r\nerror:Timer1_Timer\r\n"},
        {"a read-only legend file",
         [&] { stdfs::permissions(toHost(legend), stdfs::perms::owner_read | stdfs::perms::group_read); }, true, false,
         "ファイル：C:\\Velatra\\Data\\Source\\mine.rngは書き込みが禁止されています\r\nerror:Timer1_Timer\r\n"},
        {"a legend file linked to a shared legend",
         [&] {
             velatra::platform::fs::MkDir(kRoot + u("Shared"));
             write(shared, u("shared legend\r\n"));
             stdfs::remove(toHost(legend));
             stdfs::create_symlink(toHost(shared), toHost(kSource) / "mine.rng");
         },
         true, true, nullptr, true},
        {"files of mode 0664",
         [&] {
             for (const QString& f : {control, legend}) stdfs::permissions(toHost(f), stdfs::perms(0664));
         },
         true, true, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ScriptedResponder responder;
        frmDocument* doc = open(1);
        write(control, u("old control\r\n"));
        write(legend, u("old legend\r\n"));
        write(kRoot + u("tmp.vlt$1"), u("RangeFile<mine.rng>\r\n"));
        write(kRoot + u("tmp.rng$1"), u("working legend\r\n"));
        ConfirmWorkingLegend(state, u("mine.rng"));
        doc->FileMaster = u("mine.vlt");
        doc->RangeFile = u("mine.rng");
        c.prepare();
        const auto controlMode = mode(control);
        const auto legendMode = mode(legend);
        if (c.refusal) responder.push(Answer::Ok);

        doc->FlgSave = true;
        doc->Timer1_Timer();

        EXPECT_EQ(read(control), c.controlSaved ? u("RangeFile<mine.rng>\r\n") : u("old control\r\n"));
        EXPECT_EQ(read(legend), c.legendSaved ? u("working legend\r\n") : u("old legend\r\n"));
        EXPECT_EQ(mode(control), controlMode);
        EXPECT_EQ(mode(legend), legendMode);
        ASSERT_EQ(responder.shown().size(), c.refusal ? 1u : 0u);
        if (c.refusal) {
            EXPECT_EQ(responder.shown()[0].text, u(c.refusal));
            EXPECT_EQ(responder.shown()[0].icon, Icon::Critical);
        }
        if (c.linked) {
            EXPECT_TRUE(stdfs::is_symlink(toHost(kSource) / "mine.rng"));
            EXPECT_EQ(read(shared), u("working legend\r\n"));
        }
        for (const QString& f : {control, legend}) stdfs::permissions(toHost(f), stdfs::perms(0644));
    }
}

// Closing asks about the control file and the legend when their working
// copies differ from the user's files.
TEST_F(MapWindowTick, CloseQuestions)
{
    struct Case {
        const char* what;
        const char* user;  // the user's control file; nullptr: missing
        const char* userLegend;
        const char* rangeFile;
        std::vector<const char*> questions;
    };
    const char* control = "計算制御情報が変更されています。保存しますか？";
    const char* legend = "作図凡例情報が変更されています。保存しますか？";
    const Case cases[] = {
        {"changed control file", "old control\r\n", "legend\r\n", "", {control}},
        {"changed legend", "RangeFile<mine.rng>\r\n", "old legend\r\n", "mine.rng", {legend}},
        {"nothing changed", "RangeFile<mine.rng>\r\n", "legend\r\n", "mine.rng", {}},
        {"missing user file", nullptr, "legend\r\n", "", {}},
        {"missing legend file", "RangeFile<mine.rng>\r\n", nullptr, "mine.rng", {legend}},
    };
    for (const Case& c : cases) {
        ScriptedResponder responder;
        frmDocument* doc = open(1);
        velatra::platform::fs::DeleteFiles(kSource + u("mine.*"));
        write(kRoot + u("tmp.vlt$1"), u("RangeFile<mine.rng>\r\n"));
        write(kRoot + u("tmp.rng$1"), u("legend\r\n"));
        ConfirmWorkingLegend(state, u("mine.rng"));
        if (c.user) write(kSource + u("mine.vlt"), QString::fromUtf8(c.user));
        if (c.userLegend) write(kSource + u("mine.rng"), QString::fromUtf8(c.userLegend));
        write(kSource + u("copy.vlt$1"), u("x\r\n"));
        doc->FileMaster = u("mine.vlt");
        doc->RangeFile = QString::fromUtf8(c.rangeFile);
        for (size_t i = 0; i < c.questions.size(); ++i) responder.push(Answer::Yes);

        close(doc);

        ASSERT_EQ(responder.shown().size(), c.questions.size()) << c.what;
        for (size_t i = 0; i < c.questions.size(); ++i) {
            EXPECT_EQ(responder.shown()[i].text, QString::fromUtf8(c.questions[i])) << c.what;
            EXPECT_EQ(responder.shown()[i].icon, Icon::Information) << c.what;
            EXPECT_EQ(responder.shown()[i].buttons, Buttons::YesNo) << c.what;
        }
        if (c.user) {
            EXPECT_EQ(read(kSource + u("mine.vlt")), u("RangeFile<mine.rng>\r\n")) << c.what;  // Yes saved it
        }
        if (!c.questions.empty() && QString::fromUtf8(c.questions.back()) == QString::fromUtf8(legend)) {
            EXPECT_EQ(read(kSource + u("mine.rng")), u("legend\r\n")) << c.what;
        }
        EXPECT_FALSE(exists(kSource + u("copy.vlt$1"))) << c.what;
        EXPECT_TRUE(exists(kRoot + u("tmp.vlt$1"))) << c.what;  // the working files stay
    }
}

TEST_F(MapWindowTick, NoToACloseQuestionKeepsTheUsersFile)
{
    ScriptedResponder responder({Reply::button(Answer::No)});
    frmDocument* doc = open(1);
    write(kRoot + u("tmp.vlt$1"), u("control\r\n"));
    write(kSource + u("mine.vlt"), u("old\r\n"));
    doc->FileMaster = u("mine.vlt");
    close(doc);
    EXPECT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(read(kSource + u("mine.vlt")), u("old\r\n"));
}

}  // namespace
}  // namespace velatra

namespace velatra {
namespace {

using MapWindowView = MapWindowTest;

void Mouse(QWidget* canvas, QEvent::Type type, Qt::MouseButton button, QPointF pixel)
{
    QMouseEvent event(type, pixel, canvas->mapToGlobal(pixel), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &event);
}

// The canvas's mouse in map-adjust mode: a click zooms about its point, a
// drag moves the map; positions reach the view in canvas units (twips).
TEST_F(MapWindowView, TheCanvasMouseZoomsAndDragsInMapAdjustMode)
{
    velatra::platform::ScriptedResponder responder;
    frmDocument* doc = open(1);
    bool adjust = false;
    AppLinks().mainWindow.mapAdjustMode = [&adjust] { return adjust; };
    doc->View.MapW = doc->View.MapH = 1000;
    doc->View.DrawWidth = doc->View.DrawHeight = 1000;
    QWidget* canvas = doc->picView;

    Mouse(canvas, QEvent::MouseMove, Qt::NoButton, {100, 40});
    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {100, 40});
    Mouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, {100, 40});
    EXPECT_EQ(doc->View.MapW, 1000);  // not in map-adjust mode

    adjust = true;
    Mouse(canvas, QEvent::MouseMove, Qt::NoButton, {100, 40});
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {100, 40});
    Mouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, {101, 41});
    EXPECT_EQ(doc->View.DownX, 1500);
    EXPECT_EQ(doc->View.MapW, 909);
    EXPECT_EQ(doc->View.MapX0, 1500 - 454);  // about the pressed point (1500, 400)
    EXPECT_EQ(doc->View.MapY0, 400 - 454);

    const int32_t x0 = doc->View.MapX0;
    Mouse(canvas, QEvent::MouseButtonPress, Qt::RightButton, {100, 40});
    Mouse(canvas, QEvent::MouseButtonRelease, Qt::RightButton, {104, 40});  // 60 twips
    EXPECT_EQ(doc->View.MapW, 909);
    EXPECT_EQ(doc->View.MapX0, x0 - 109);  // twice the drag: 2 * 909 * 60 / 1000 = 109.08 map units

    adjust = false;
    Mouse(canvas, QEvent::MouseMove, Qt::NoButton, {100, 40});
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
}

// A double click arrives as press, release, double click, release: it zooms
// once, as a single click does, and the next click zooms again.
TEST_F(MapWindowView, ADoubleClickZoomsOnce)
{
    velatra::platform::ScriptedResponder responder;
    frmDocument* doc = open(1);
    AppLinks().mainWindow.mapAdjustMode = [] { return true; };
    doc->View.MapW = doc->View.MapH = 1000;
    doc->View.DrawWidth = doc->View.DrawHeight = 1000;
    QWidget* canvas = doc->picView;
    Mouse(canvas, QEvent::MouseMove, Qt::NoButton, {30, 30});
    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {30, 30});
    Mouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 30});
    Mouse(canvas, QEvent::MouseButtonDblClick, Qt::LeftButton, {30, 30});
    Mouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 30});
    EXPECT_EQ(doc->View.MapW, 909);
    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {30, 30});
    Mouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, {30, 30});
    EXPECT_EQ(doc->View.MapW, 826);
}

TEST_F(MapWindowView, AResizeRefitsTheCanvasAndKeepsTheView)
{
    velatra::platform::ScriptedResponder responder;
    frmDocument* doc = open(1);
    doc->View.MapW = 1000;
    doc->View.DrawWidth = 2000;
    doc->show();
    doc->resize(300, 200);
    EXPECT_EQ(doc->picView->geometry(), QRect(0, 0, 299, 199));  // 5 twips in, 10 twips less
    EXPECT_EQ(doc->View.MapW, 1000);
    EXPECT_EQ(doc->View.DrawWidth, 2000);
    EXPECT_EQ(doc->picView->fillColor(), platform::packBgr(0, 102, 0));
    EXPECT_EQ(doc->picView->fillStyle(), 0);

    doc->resize(0, 0);  // smaller than the border: the canvas keeps its size
    EXPECT_EQ(doc->picView->size(), QSize(299, 199));
}

}  // namespace
}  // namespace velatra

namespace velatra {
namespace {

// From the panel's OK to the map on the canvas: the calculation's report is
// drawn in the legend's colours within the view of the target prefecture.
TEST_F(MapWindowTest, OkOnThePanelCalculatesAndDrawsTheMap)
{
    using namespace velatra::testing;
    writeLibrary();
    write(u("C:\\Velatra\\SysData\\coord\\MaxMin.dat"),
          u("0,1400,1000,1200,1000\r\n") + u("0,0,0,0,0\r\n").repeated(24) + u("0,1300,1000,1200,1000\r\n"));
    velatra::testing::write(kData + u("\\count.dat"), {u("25201,5,4.5"), u("25202,7,10")});
    velatra::testing::write(kData + u("\\tmp.rng$1"), legendLines());
    velatra::testing::write(kData + u("\\tmp.vlt$1"),
                            {u("CalcData<1,C:\\Velatra\\count.dat,C:\\Velatra\\result.SMR,1,12345,999>"),
                             u("DrawObject<DrawObj.dat>"), u("DrawArea<25>"),
                             u("DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>"),
                             u("RangeFile<C:\\Velatra\\test_SMR.rng>")});
    state.ObjKen = u("25");
    velatra::platform::ScriptedResponder responder(
        {Reply::window([](QDialog& d) { d.accept(); }), Reply::button(Answer::Yes)});
    frmDocument* doc = open(1);
    doc->show();
    int shown = 0;
    InstallPanel(&shown);
    AppLinks().calculation.run = [](const CalcRequest& request) {
        QStringList report = reportHead();
        report << reportLine(1, 25201, 5, 4.5, 20, 20) << reportLine(2, 25202, 7, 10, 70, 70);
        velatra::testing::write(request.fOUT, report);
    };
    AppLinks().resultText.resultFile = [] { return u("C:\\Velatra\\result.SMR"); };

    doc->FlgShowCtrlPanel = true;
    doc->Timer1_Timer();

    EXPECT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(doc->Drawing.DrawCount(), 3);  // two areas and the lake
    EXPECT_EQ(doc->RangeFile, u("C:\\Velatra\\test_SMR.rng"));
    EXPECT_TRUE(doc->View.KenDraw[25]);
    EXPECT_EQ(doc->View.MapW, 330);  // (1300 - 1000) * 1.1
    const QImage picture = doc->PictureImage();
    int blue = 0, green = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            blue += p == qRgb(0, 0, 255);
            green += p == qRgb(0, 255, 0);
        }
    EXPECT_GT(blue, 100);
    EXPECT_GT(green, 100);
}

// Pixels of one colour in a window's picture.
int CountPixels(const QImage& picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == colour;
    return count;
}

// A calculation belongs to the window that started it: while window 2's
// engines run, the user makes window 1 active, asks for its result and for
// its control panel. The run still ends in window 2 (its result text, its
// map in its own legend), and window 1's panel follows once the run is over.
TEST_F(MapWindowTest, ACalculationEndsInTheWindowThatStartedIt)
{
    using namespace velatra::testing;
    writeLibrary();
    write(u("C:\\Velatra\\SysData\\coord\\MaxMin.dat"),
          u("0,1400,1000,1200,1000\r\n") + u("0,0,0,0,0\r\n").repeated(24) + u("0,1300,1000,1200,1000\r\n"));
    velatra::testing::write(kData + u("\\count.dat"), {u("25201,5,4.5"), u("25202,7,10")});
    // Window 1: a clustering test with a legend of one class in a colour of its own.
    velatra::testing::write(kData + u("\\tmp.vlt$1"),
                            {u("CalcData<3,C:\\Velatra\\count.dat,C:\\Velatra\\result.WXL,1,12345,99>")});
    velatra::testing::write(kData + u("\\tmp.rng$1"), {u("Wexleyの集積性"), u("1,全部,0,1000,12,34,56,1,0,0,0,0")});
    velatra::testing::write(kData + u("\\tmp.rng$2"), legendLines());
    state.ObjKen = u("25");
    velatra::platform::ScriptedResponder responder({PanelOk(), Reply::button(Answer::Yes)});
    frmDocument* first = open(1);
    frmDocument* second = open(2);
    velatra::testing::write(kData + u("\\tmp.vlt$2"),
                            {u("CalcData<1,C:\\Velatra\\count.dat,C:\\Velatra\\result.SMR,1,12345,999>"),
                             u("DrawObject<DrawObj.dat>"), u("DrawArea<25>"),
                             u("DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>"),
                             u("RangeFile<C:\\Velatra\\test_SMR.rng>")});
    second->show();
    int panels = 0;
    int32_t panelFor = 0;
    InstallPanel(&panels, &panelFor);
    bool servedDuringRun = false;
    AppLinks().calculation.run = [&](const CalcRequest& request) {
        QStringList report = reportHead();
        report << reportLine(1, 25201, 5, 4.5, 20, 20) << reportLine(2, 25202, 7, 10, 70, 70);
        velatra::testing::write(request.fOUT, report);
        // Meanwhile the user picks window 1, its result, its control panel.
        state.ActiveID = 1;
        first->FlgShowCtrlPanel = true;
        first->Timer1_Timer();
        servedDuringRun = !first->FlgShowCtrlPanel;
    };
    AppLinks().resultText.resultFile = [] { return u("C:\\Velatra\\result.SMR"); };
    int32_t resultShown = 0;
    AppLinks().resultText.showResult = [&resultShown](int32_t n) { resultShown = n; };

    second->FlgShowCtrlPanel = true;
    second->Timer1_Timer();

    EXPECT_FALSE(servedDuringRun);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(resultShown, 2);
    EXPECT_EQ(state.ActiveID, 2);
    EXPECT_TRUE(second->windowTitle().startsWith(u("2:NoName.vlt(count.dat)")));
    const QImage picture = second->PictureImage();
    EXPECT_GT(CountPixels(picture, qRgb(0, 0, 255)), 100);  // window 2's legend
    EXPECT_GT(CountPixels(picture, qRgb(0, 255, 0)), 100);
    EXPECT_EQ(CountPixels(picture, qRgb(12, 34, 56)), 0);  // not window 1's

    responder.push(PanelCancel());
    first->Timer1_Timer();
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(panelFor, 1);
    EXPECT_EQ(responder.unanswered(), 0);
}

// The caption names the map the window shows. Window 1 has drawn the map of
// count.dat; every OK on the panel then runs the road that the control file
// and the scripted user give it, with a calculation that completes (writes
// its report) or not.
class MapCaption : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        velatra::testing::writeLibrary();
        write(u("C:\\Velatra\\SysData\\coord\\MaxMin.dat"),
              u("0,1400,1000,1200,1000\r\n") + u("0,0,0,0,0\r\n").repeated(24) + u("0,1300,1000,1200,1000\r\n"));
        for (const char* file : {"\\count.dat", "\\other.dat"})
            velatra::testing::write(velatra::testing::kData + u(file), {u("25201,5,4.5"), u("25202,7,10")});
        velatra::testing::write(velatra::testing::kData + u("\\neg.dat"), {u("25201,-5,4.5"), u("25202,7,10")});
        velatra::testing::write(velatra::testing::kData + u("\\tmp.rng$1"), velatra::testing::legendLines());
        InstallPanel(&panels);
        AppLinks().calculation.run = [this](const CalcRequest& request) {
            if (!runMsg.isEmpty()) MainForm->ActiveCalcMsg = runMsg;
            if (!completes) return;
            QStringList report = velatra::testing::reportHead();
            report << velatra::testing::reportLine(1, 25201, 5, 4.5, 20, 20)
                   << velatra::testing::reportLine(2, 25202, 7, 10, 70, 70);
            velatra::testing::write(request.fOUT, report);
        };
        AppLinks().resultText.resultFile = [this] { return completes ? u("C:\\Velatra\\result.SMR") : QString(); };
        doc = open(1);
    }

    static QStringList Analysis(const QString& countFile, const QString& drawObject = u("DrawObject<DrawObj.dat>"),
                                const QString& resultFile = u("C:\\Velatra\\result.SMR"))
    {
        return {u("CalcData<1,C:\\Velatra\\") + countFile + u(",") + resultFile + u(",1,12345,999>"), drawObject,
                u("DrawArea<25>"), u("DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>"),
                u("RangeFile<C:\\Velatra\\test_SMR.rng>")};
    }

    // OK on the panel of window 1 with the control file `control`, the
    // scripted user answering `replies` and then closing the panel.
    void OkOnThePanel(const QStringList& control, const std::vector<Reply>& replies)
    {
        velatra::testing::write(velatra::testing::kData + u("\\tmp.vlt$1"), control);
        ScriptedResponder responder;
        for (const Reply& reply : replies) responder.push(reply);
        doc->FlgShowCtrlPanel = true;
        doc->Timer1_Timer();
    }

    // The map of count.dat, drawn with the caption that names it.
    void DrawTheFirstMap()
    {
        state.ObjKen = u("25");
        completes = true;
        runMsg = u(" エリア:25 階層数:1 地域数:2");
        OkOnThePanel(Analysis(u("count.dat")), {PanelOk(), Reply::button(Answer::Yes)});
        ASSERT_EQ(doc->Drawing.DrawCount(), 3);
        ASSERT_EQ(doc->windowTitle(), u("1:NoName.vlt(count.dat) エリア:25 階層数:1 地域数:2"));
    }

    frmDocument* doc = nullptr;
    int panels = 0;
    bool completes = true;  // the calculation writes its report
    QString runMsg;         // the summary the calculation leaves; empty: it leaves the last one
};

TEST_F(MapCaption, ARoadThatDrawsNoNewMapLeavesTheCaptionWhole)
{
    const Reply yes = Reply::button(Answer::Yes), ok = Reply::button(Answer::Ok);
    const struct {
        const char* what;
        QStringList control;
        std::vector<Reply> replies;
        bool completes;
        QString runMsg;
        QString objKen = u("25");
    } roads[] = {
        {"a count file the calculation refuses", Analysis(u("neg.dat")), {PanelOk(), yes}, false, QString()},
        {"No to the calculation question",
         Analysis(u("other.dat")),
         {PanelOk(), Reply::button(Answer::No)},
         true,
         QString()},
        {"a cancelled calculation",
         Analysis(u("other.dat")),
         {PanelOk(), yes},
         false,
         u(" エリア:25 階層数:1 地域数:2")},
        {"a refused whole-country analysis", Analysis(u("other.dat")), {PanelOk(), ok}, true, QString(), u("00")},
        {"no result file name",
         Analysis(u("other.dat"), u("DrawObject<DrawObj.dat>"), QString()),
         {PanelOk(), ok},
         true,
         QString()},
        {"a refused drawing work file name",
         Analysis(u("other.dat"), u("DrawObject<other.dat>")),
         {PanelOk(), yes, ok},
         true,
         u(" エリア:25 階層数:1 地域数:9")},
        {"no drawing work file name",
         Analysis(u("other.dat"), u("Comment<none>")),
         {PanelOk(), yes, ok, ok},
         true,
         u(" エリア:25 階層数:1 地域数:9")},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        DrawTheFirstMap();
        const QString drawn = doc->windowTitle();
        state.ObjKen = road.objKen;
        completes = road.completes;
        runMsg = road.runMsg;

        OkOnThePanel(road.control, road.replies);

        EXPECT_EQ(doc->windowTitle(), drawn);
        EXPECT_EQ(doc->Drawing.DrawCount(), 3);
    }
}

// The caption comes only with the map drawn from its calculation's result. A
// calculation whose drawing writes no work file leaves the earlier map and
// caption, and its result is not drawn later without a calculation: not
// after a declined calculation, nor by a drawing request of the panel. The
// next completed calculation's map brings its own caption, which a redraw
// without a calculation then keeps.
TEST_F(MapCaption, TheCaptionComesOnlyWithTheMapOfItsOwnResult)
{
    DrawTheFirstMap();
    const QString first = doc->windowTitle();
    const std::vector<DrawEntry> firstMap = doc->Drawing.entries;
    const auto sameMap = [&] {
        if (doc->Drawing.entries.size() != firstMap.size()) return false;
        for (size_t i = 0; i < firstMap.size(); ++i)
            if (doc->Drawing.entries[i].code != firstMap[i].code ||
                doc->Drawing.entries[i].fillBlue != firstMap[i].fillBlue)
                return false;
        return true;
    };
    const auto panelDraws = [&] {
        velatra::testing::write(velatra::testing::kData + u("\\tmp.vlt$1"), Analysis(u("other.dat")));
        doc->LoadTextHolder(velatra::testing::kData + u("\\tmp.vlt$1"));
        AppLinks().controlPanel.requests.flgDraw = true;  // an OK after legend edits, or the close box
        doc->Timer1_Timer();
    };

    // Other numbers calculated, their drawing writes nothing.
    completes = true;
    runMsg = u(" エリア:25 階層数:1 地域数:9");
    velatra::testing::write(velatra::testing::kData + u("\\other.dat"), {u("25201,9,4.5"), u("25202,1,10")});
    AppLinks().calculation.run = [this](const CalcRequest& request) {
        MainForm->ActiveCalcMsg = runMsg;
        if (!completes) return;
        QStringList report = velatra::testing::reportHead();
        report << velatra::testing::reportLine(1, 25201, 9, 4.5, 200, 200)
               << velatra::testing::reportLine(2, 25202, 1, 10, 10, 10);
        velatra::testing::write(request.fOUT, report);
    };
    OkOnThePanel(Analysis(u("other.dat"), u("Comment<none>")),
                 {PanelOk(), Reply::button(Answer::Yes), Reply::button(Answer::Ok), Reply::button(Answer::Ok)});
    EXPECT_EQ(doc->windowTitle(), first);
    EXPECT_TRUE(sameMap());

    // A calculation declined, then a drawing request: still the first map.
    OkOnThePanel(Analysis(u("other.dat")), {PanelOk(), Reply::button(Answer::No)});
    {
        ScriptedResponder responder;
        panelDraws();
        EXPECT_TRUE(responder.shown().empty());
    }
    EXPECT_EQ(doc->windowTitle(), first);
    EXPECT_TRUE(sameMap());

    // Calculated again and drawn: the map of other.dat with its caption.
    OkOnThePanel(Analysis(u("other.dat")), {PanelOk(), Reply::button(Answer::Yes)});
    EXPECT_EQ(doc->windowTitle(), u("1:NoName.vlt(other.dat) エリア:25 階層数:1 地域数:9"));
    EXPECT_FALSE(sameMap());

    // Drawn again without a calculation: the caption stays.
    doc->setWindowTitle(u("C:\\Velatra\\Data\\Source\\saved.vlt"));  // a Save as
    ScriptedResponder responder;
    panelDraws();
    EXPECT_TRUE(responder.shown().empty());
    EXPECT_EQ(doc->windowTitle(), u("C:\\Velatra\\Data\\Source\\saved.vlt"));
}

}  // namespace
}  // namespace velatra

namespace velatra {
namespace {

TEST_F(MapWindowTest, ASaveThatCannotWriteSaysSo)
{
    velatra::platform::ScriptedResponder responder;
    frmDocument* doc = open(1);
    write(u("C:\\Velatra\\tmp.vlt$1"), u("working control\r\n"));
    doc->FileMaster = u("C:\\Velatra\\no such folder\\mine.vlt");
    doc->FlgSave = true;
    doc->Timer1_Timer();
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].icon, velatra::platform::ui::Icon::Critical);
    EXPECT_TRUE(responder.shown()[0].text.endsWith(u("\r\nerror:Timer1_Timer\r\n")));
}

TEST_F(MapWindowTest, ARedrawWithoutADrawingListLeavesTheCanvasAlone)
{
    velatra::platform::ScriptedResponder responder;
    frmDocument* doc = open(1);
    doc->picView->Line(0, 0, 300, 300, platform::packBgr(255, 0, 0), platform::LineKind::FilledBox);
    doc->Redraw();
    EXPECT_EQ(doc->PictureImage().pixel(5, 5), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace velatra

namespace velatra {
namespace {

// Closing deletes the window's copies beside the user's files; without a
// folder setting the pattern would name the data root, whose working files stay.
TEST_F(MapWindowTest, ClosingDeletesOnlyTheCopiesBesideTheUsersFiles)
{
    velatra::platform::ScriptedResponder responder;
    frmDocument* first = open(1);
    write(u("C:\\Velatra\\Data\\Source\\NoName.vlt$1"), u("x\r\n"));
    write(u("C:\\Velatra\\Data\\Source\\NoName.dat$2"), u("x\r\n"));
    write(u("C:\\Velatra\\tmp.vlt$1"), u("x\r\n"));
    close(first);
    EXPECT_FALSE(exists(u("C:\\Velatra\\Data\\Source\\NoName.vlt$1")));
    EXPECT_TRUE(exists(u("C:\\Velatra\\Data\\Source\\NoName.dat$2")));
    EXPECT_TRUE(exists(u("C:\\Velatra\\tmp.vlt$1")));

    frmDocument* second = open(2);
    state.FldVLT.clear();
    state.FldDat.clear();
    write(u("C:\\Velatra\\tmp.rng$2"), u("x\r\n"));
    close(second);
    EXPECT_TRUE(exists(u("C:\\Velatra\\tmp.rng$2")));
}

// Requests that meet in one tick are served in the tick's order: the reset,
// then the undo, then the panel, then the save.
TEST_F(MapWindowTick, RequestsThatMeetInOneTickRunResetThenUndoThenSave)
{
    ScriptedResponder responder;
    frmDocument* doc = open(1);
    write(kRoot + u("NoName.vlt"), u("RangeFile<NoName_SMR.rng>\r\n"));
    write(kSource + u("NoName_SMR.rng"), u("legend\r\n"));
    int shown = 0;
    InstallPanel(&shown);

    // Reset and undo: the undo copies end in the working files, over the template.
    write(kRoot + u("tmp.vlt$1"), u("control\r\n"));
    write(kRoot + u("tmp.vlt$U1"), u("control undo\r\n"));
    write(kRoot + u("tmp.rng$1"), u("legend\r\n"));
    write(kRoot + u("tmp.rng$U1"), u("legend undo\r\n"));
    responder.push(PanelCancel());
    doc->FlgInst = true;
    doc->FlgUndo = true;
    doc->Timer1_Timer();
    EXPECT_EQ(read(kRoot + u("tmp.vlt$1")), u("control undo\r\n"));
    EXPECT_EQ(read(kRoot + u("tmp.rng$1")), u("legend undo\r\n"));
    EXPECT_FALSE(exists(kSource + u("NoName_SMR.rng")));  // the reset ran all the same
    EXPECT_EQ(shown, 1);

    // Reset and save: the template, now the working control file, is saved.
    write(kRoot + u("tmp.vlt$1"), u("control\r\n"));
    doc->FileMaster = u("mine.vlt");
    write(kSource + u("mine.vlt"), u("mine\r\n"));
    responder.push(PanelCancel());
    doc->FlgInst = true;
    doc->FlgSave = true;
    doc->Timer1_Timer();
    EXPECT_EQ(read(kSource + u("mine.vlt")), u("RangeFile<NoName_SMR.rng>\r\n"));
    EXPECT_EQ(read(kRoot + u("tmp.vlt$1")), u("RangeFile<NoName_SMR.rng>\r\n"));
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(doc->FlgInst || doc->FlgUndo || doc->FlgSave);
    EXPECT_EQ(responder.unanswered(), 0);
}

}  // namespace
}  // namespace velatra
