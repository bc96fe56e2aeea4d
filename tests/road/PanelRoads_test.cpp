// Roads through the control panel and a map window as a user walks them:
// the real panel (through its registered links), the real map window with
// its tick and calculation entry, and in place of the calculation driver a
// stand-in that writes the engine's report. After a map has been drawn, an
// edit of the analysis, or an analysis whose calculation did not succeed,
// must end in the calculation question "計算しますか？", never in
// "再度、作図します" (the earlier map redrawn under the new analysis) nor in
// "制御情報が変更されていませんが、処理しますか".
#include "ControlPanelLinks.h"
#include "app/mapwindow/tests/DrawingFixture.h"
#include "app/mapwindow/tests/MapWindowFixture.h"
#include "frmCtrlPanel.h"
#include "platform/scripted_responder.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <vector>

namespace velatra {
namespace {

using platform::Reply;
using platform::ScriptedResponder;
using platform::ui::Answer;
using Edit = std::function<void(frmCtrlPanel&)>;

const QString kAsk = u("計算しますか？");
const QString kRedraw = u("再度、作図します");
const QString kUnchanged = u("制御情報が変更されていませんが、処理しますか");

void press(QWidget* w)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &event);
    }
}

// The user's hands in the panel: the edits, then OK or Cancel.
Reply InPanel(Edit edits, bool ok = true)
{
    return Reply::window([edits = std::move(edits), ok](QDialog& dialog) {
        auto* panel = qobject_cast<frmCtrlPanel*>(&dialog);
        ASSERT_NE(panel, nullptr);
        if (edits) edits(*panel);
        (ok ? panel->cmdOK : panel->cmdCancel)->click();
    });
}

Reply PanelCancel()
{
    return InPanel(nullptr, false);
}

// In the panel, the first legend row's fill colour changed (the colour
// dialog answered), then the panel closed with its close box.
std::vector<Reply> ColourThenCloseBox()
{
    return {Reply::window([](QDialog& dialog) {
                auto& p = static_cast<frmCtrlPanel&>(dialog);
                p.SSTab1->setCurrentIndex(2);
                press(p.PicCol1[0]);
                p.close();
            }),
            Reply::colour(0x00ff00ff)};
}

// An analysis of prefecture 25 at one area level, with or without a merger line.
struct Analysis {
    const char* name;
    QStringList count;  // the count data file's lines
    QString drawArea;
    int codes[2];  // the two areas of the report
    bool mergerLine;
};

const Analysis kAnalyses[] = {
    {"municipalities, merger line", {u("25201,5,4.5"), u("25202,7,10")}, u("25"), {25201, 25202}, true},
    {"medical areas, no merger line", {u("2501,5,4.5"), u("2502,7,10")}, u("25"), {2501, 2502}, false},
    {"prefectures, no merger line", {u("25,5,4.5"), u("26,7,10")}, u("00"), {25, 26}, false},
};

class PanelRoad : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        using namespace velatra::testing;
        RegisterControlPanelLinks(AppLinks());
        state.ChatLevel = 1;
        writeLibrary();
        MapWindowTest::write(u("C:\\Velatra\\SysData\\coord\\MaxMin.dat"), u("0,1400,1000,1200,1000\r\n") +
                                                                               u("0,0,0,0,0\r\n").repeated(24) +
                                                                               u("0,1300,1000,1200,1000\r\n"));
        AppLinks().calculation.run = [this](const CalcRequest& request) {
            ++runs;
            QStringList report = reportHead();
            report << reportLine(1, codes[0], 5, 4.5, values[0], values[0])
                   << reportLine(2, codes[1], 7, 10, values[1], values[1]);
            velatra::testing::write(request.fOUT, report);
        };
        AppLinks().resultText.resultFile = [] { return u("C:\\Velatra\\result.SMR"); };
    }

    // The user's analysis in window 1, and its map drawn through the panel.
    void drawn(const Analysis& a)
    {
        using namespace velatra::testing;
        codes[0] = a.codes[0];
        codes[1] = a.codes[1];
        velatra::testing::write(kData + u("\\count.dat"), a.count);
        velatra::testing::write(kData + u("\\count2.dat"), a.count);
        velatra::testing::write(kData + u("\\test_SMR.rng"), legendLines());
        QStringList control{u("CalcData<1,C:\\Velatra\\count.dat,C:\\Velatra\\result.SMR,1,12345,999>"),
                            u("DrawObject<DrawObj.dat>"), u("DrawArea<") + a.drawArea + u(">"),
                            u("DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>"),
                            u("RangeFile<C:\\Velatra\\test_SMR.rng>")};
        if (a.mergerLine) control << u("MergerFile<0,C:\\Velatra\\Merger.dat>");
        velatra::testing::write(kData + u("\\tmp.vlt$1"), control);
        doc = open(1);
        doc->show();
        ScriptedResponder user({InPanel(nullptr), Reply::button(Answer::Yes)});
        showPanel();
        ASSERT_EQ(user.unanswered(), 0);
        ASSERT_EQ(runs, 1);
        ASSERT_GT(doc->Drawing.DrawCount(), 0);
    }

    // The control panel command for window 1, as the main window gives it.
    void showPanel()
    {
        state.ActiveID = 1;
        doc->FlgShowCtrlPanel = true;
        doc->Timer1_Timer();
    }

    // The messages the user met (the panel's own window not among them).
    static QStringList messages(const ScriptedResponder& user)
    {
        QStringList texts;
        for (const platform::Shown& s : user.shown())
            if (s.kind == platform::DialogKind::Message) texts << s.text;
        return texts;
    }

    // The road ends in the calculation question and in nothing else.
    static void expectAsked(const ScriptedResponder& user, const char* road)
    {
        const QStringList texts = messages(user);
        EXPECT_FALSE(texts.contains(kRedraw)) << road;
        EXPECT_FALSE(texts.contains(kUnchanged)) << road;
        ASSERT_FALSE(texts.isEmpty()) << road;
        EXPECT_TRUE(texts.last().endsWith(kAsk)) << road << ": " << texts.last().toStdString();
        EXPECT_EQ(user.unanswered(), 0) << road;
    }

    frmDocument* doc = nullptr;
    int runs = 0;
    int codes[2] = {0, 0};
    // What the stand-in reports for the two areas; the legend's classes are
    // 0-50 blue, 50-100 green, 100-200 red.
    double values[2] = {20, 70};
};

// What a map window shows: its caption, its drawing list, its legend.
struct Shown {
    QString caption;
    QStringList map;  // code and fill of every entry
    QString title;
    QStringList classes;  // fill of every class
    QString legendFile;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << s.caption.toStdString() << " | " << s.map.join(' ').toStdString() << " | " << s.title.toStdString() << " "
        << s.classes.join(' ').toStdString() << " " << s.legendFile.toStdString();
}

Shown shownIn(const frmDocument& window)
{
    Shown s{window.windowTitle(), {}, window.Drawing.RangeTitle, {}, window.Drawing.RangeFile};
    for (const DrawEntry& e : window.Drawing.entries)
        s.map << QStringLiteral("%1:%2,%3,%4").arg(e.code).arg(e.fillRed).arg(e.fillGreen).arg(e.fillBlue);
    for (const LegendClass& c : window.Drawing.classes)
        s.classes << QStringLiteral("%1,%2,%3").arg(c.fillRed).arg(c.fillGreen).arg(c.fillBlue);
    return s;
}

// Failures name the analysis.
void PrintTo(const Analysis& a, std::ostream* os)
{
    *os << a.name;
}

class PanelRoadAt : public PanelRoad, public ::testing::WithParamInterface<Analysis> {};

// (a) The map drawn, then 対象地域: 全国非選択, 全国選択, OK.
TEST_P(PanelRoadAt, WholeCountryOffAndOnAsksForACalculation)
{
    drawn(GetParam());
    {
        ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                    p.SSTab1->setCurrentIndex(1);
                                    p.cmdChihouSetReset->click();
                                    EXPECT_EQ(p.cmdChihouSetReset->text(), u("全国選択"));
                                    p.cmdChihouSetReset->click();
                                }),
                                Reply::button(Answer::No), PanelCancel()});
        showPanel();
        expectAsked(user, "a");
        EXPECT_EQ(runs, 1);
    }
}

// (b) Another count file, OK, No to the question, Cancel the panel that comes
// back; then the panel again, one legend colour changed, OK.
TEST_P(PanelRoadAt, ALegendEditAfterADeclinedCalculationAsksForOne)
{
    drawn(GetParam());
    {
        {
            ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                        p.TxtDat->selectAll();
                                        type(p.TxtDat, u("count2.dat"));
                                        ASSERT_EQ(p.TxtDat->text(), u("count2.dat"));
                                    }),
                                    Reply::button(Answer::No), PanelCancel()});
            showPanel();
            expectAsked(user, "b, the count file");
        }
        ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                    p.SSTab1->setCurrentIndex(2);
                                    press(p.PicCol1[0]);
                                }),
                                Reply::colour(0x00ff00ff), Reply::button(Answer::No), PanelCancel()});
        showPanel();
        expectAsked(user, "b, the legend colour");
        EXPECT_EQ(runs, 1);
    }
}

// Another count file typed in, the legend file's name emptied, OK, Yes: the
// calculation completes, its drawing can make no work file, and the window
// keeps the map, the legend and the caption it had. That result is never
// drawn without a calculation: a legend edit then asks for one.
TEST_P(PanelRoadAt, ACalculationWhoseDrawingWritesNothingKeepsTheMapLegendAndCaption)
{
    drawn(GetParam());
    const Shown before = shownIn(*doc);
    values[0] = values[1] = 150;
    {
        ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                    p.TxtDat->selectAll();
                                    type(p.TxtDat, u("count2.dat"));
                                    p.SSTab1->setCurrentIndex(2);
                                    p.TxtRNG->clear();
                                }),
                                Reply::button(Answer::Yes), Reply::button(Answer::Ok)});
        showPanel();
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(messages(user).last(), u("作図用作業ファイルが作成できません"));
        EXPECT_EQ(user.unanswered(), 0);
    }
    EXPECT_EQ(shownIn(*doc), before);

    ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                p.SSTab1->setCurrentIndex(2);
                                p.TxtRNG->setText(u("test_SMR.rng"));
                            }),
                            Reply::button(Answer::No), PanelCancel()});
    showPanel();
    expectAsked(user, "the legend file named again");
    EXPECT_EQ(shownIn(*doc), before);
}

// After the map, another method chosen, OK, No; in the panel that comes back
// a legend colour changed and the panel closed with its close box: the
// window's map, legend and caption stay (there is no result of that method to
// draw, and the old one's colours never go under the new legend).
TEST_P(PanelRoadAt, AnotherMethodDeclinedThenTheCloseBoxAfterALegendEditKeepsTheMap)
{
    drawn(GetParam());
    const Shown before = shownIn(*doc);
    ScriptedResponder user({InPanel([](frmCtrlPanel& p) { press(p.OptOstrel); }), Reply::button(Answer::No)});
    for (const Reply& reply : ColourThenCloseBox()) user.push(reply);
    showPanel();
    EXPECT_EQ(user.unanswered(), 0);
    EXPECT_TRUE(messages(user).last().endsWith(kAsk));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shownIn(*doc), before);
}

INSTANTIATE_TEST_SUITE_P(Levels, PanelRoadAt, ::testing::ValuesIn(kAnalyses));

// (c) After a calculation of an analysis with a merger line, an edit of the
// legend title alone asks for a calculation.
TEST_F(PanelRoad, ATitleEditWithAMergerLineAsksForACalculation)
{
    drawn(kAnalyses[0]);
    ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                p.SSTab1->setCurrentIndex(2);
                                p.TxtTitle->end(false);
                                type(p.TxtTitle, u("2"));
                            }),
                            Reply::button(Answer::Yes)});
    showPanel();
    expectAsked(user, "c");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(velatra::platform::text::readLines(u("C:\\Velatra\\tmp.rng$1")).lines.value(0), u("テスト凡例2"));
}

// After a successful calculation, a working control file without a merger
// line at prefecture or medical-area level (the panel itself writes the line
// whenever its merger box names a file) reads without marking the analysis:
// a legend colour alone redraws the map without a calculation.
using PanelRoadRedraw = PanelRoadAt;

TEST_P(PanelRoadRedraw, ALegendEditOfACalculatedAnalysisWithoutAMergerLineRedraws)
{
    {
        drawn(GetParam());
        QStringList control = velatra::platform::text::readLines(u("C:\\Velatra\\tmp.vlt$1")).lines;
        control.removeIf([](const QString& line) { return line.startsWith(u("MergerFile")); });
        velatra::testing::write(u("C:\\Velatra\\tmp.vlt$1"), control);
        ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                    p.SSTab1->setCurrentIndex(2);
                                    press(p.PicCol1[0]);
                                }),
                                Reply::colour(0x00ff00ff), Reply::button(Answer::Ok)});
        showPanel();
        EXPECT_EQ(messages(user), QStringList{kRedraw});
        EXPECT_EQ(user.unanswered(), 0);
        EXPECT_EQ(runs, 1);
        // The first class (the first area's) is drawn in the new colour.
        const QImage picture = doc->PictureImage();
        int magenta = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) magenta += picture.pixel(x, y) == qRgb(255, 0, 255);
        EXPECT_GT(magenta, 100);
    }
}

// Two windows draw from a control file without a merger line, so both write
// the one result file the analysis names. Window 1 calculates; window 2,
// which starts from window 1's analysis, calculates other numbers into that
// file. Window 1's legend edit then must not paint window 2's numbers.
class TwoWindowRoad : public PanelRoadRedraw {
protected:
    void secondWindowCalculates()
    {
        QStringList control = velatra::platform::text::readLines(u("C:\\Velatra\\tmp.vlt$1")).lines;
        control.removeIf([](const QString& line) { return line.startsWith(u("MergerFile")); });
        velatra::testing::write(u("C:\\Velatra\\tmp.vlt$1"), control);
        second = open(2);
        second->show();
        values[0] = values[1] = 150;
        ScriptedResponder user({InPanel(nullptr), Reply::button(Answer::Yes)});
        state.ActiveID = 2;
        second->FlgShowCtrlPanel = true;
        second->Timer1_Timer();
        ASSERT_EQ(user.unanswered(), 0);
        ASSERT_EQ(runs, 2);
        ASSERT_NE(shownIn(*second).map, shownIn(*doc).map);
    }

    frmDocument* second = nullptr;
};

// The legend title edited, OK: the calculation question, not the redraw.
TEST_P(TwoWindowRoad, ALegendEditAfterAnotherWindowRewroteTheResultAsksForACalculation)
{
    drawn(GetParam());
    const Shown before = shownIn(*doc);
    secondWindowCalculates();
    ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                p.SSTab1->setCurrentIndex(2);
                                p.TxtTitle->end(false);
                                type(p.TxtTitle, u("2"));
                            }),
                            Reply::button(Answer::No), PanelCancel()});
    showPanel();
    expectAsked(user, "window 1's legend title");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(shownIn(*doc), before);
}

// A legend colour changed and the panel closed with its close box: nothing
// is redrawn, the window keeps its map, legend and caption.
TEST_P(TwoWindowRoad, TheCloseBoxAfterAnotherWindowRewroteTheResultKeepsTheMap)
{
    drawn(GetParam());
    const Shown before = shownIn(*doc);
    secondWindowCalculates();
    ScriptedResponder user;
    for (const Reply& reply : ColourThenCloseBox()) user.push(reply);
    showPanel();
    EXPECT_EQ(user.unanswered(), 0);
    EXPECT_TRUE(messages(user).isEmpty());
    EXPECT_EQ(shownIn(*doc), before);
}

INSTANTIATE_TEST_SUITE_P(Levels, PanelRoadRedraw, ::testing::Values(kAnalyses[1], kAnalyses[2]));
INSTANTIATE_TEST_SUITE_P(Levels, TwoWindowRoad, ::testing::Values(kAnalyses[1], kAnalyses[2]));

}  // namespace
}  // namespace velatra
