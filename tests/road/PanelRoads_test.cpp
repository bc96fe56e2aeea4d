// Roads through the control panel and a map window as a user walks them:
// the real panel (through its registered links), the real map window with
// its tick and calculation entry, and in place of the calculation driver a
// stand-in that writes the engine's report. After a map has been drawn, an
// edit of the analysis, or an analysis whose calculation did not succeed,
// must end in the calculation question "計算しますか？", never in
// "再度、作図します" (the earlier map redrawn under the new analysis) nor in
// "制御情報が変更されていませんが、処理しますか".
#include "PanelRoadFixture.h"

namespace velatra {
namespace {

using namespace velatra::road;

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
