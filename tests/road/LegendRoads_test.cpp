// What the user never confirmed is neither drawn nor saved, and what the
// user confirmed is not lost. The panel's close box closes it without
// drawing, whatever the panel reloaded or the user clicked; Save and closing
// write into the legend file that the analysis names the legend last
// confirmed for it with OK (or got back with its analysis by an undo),
// whatever the working legend has held since; a legend cache belongs to one
// legend file.
#include "OpenAnalysis.h"
#include "PanelRoadFixture.h"
#include "WorkingFiles.h"

#include <map>

namespace velatra {
namespace {

using namespace velatra::road;
using velatra::testing::kData;

const QString kSmrLegend = kData + u("\\test_SMR.rng");
const QString kWxlLegend = kData + u("\\count_WXL.rng");
const QString kLegendQuestion = u("作図凡例情報が変更されています。保存しますか？");

// The clustering test's legend: another title, other classes, and area names
// asked for in other rows, so that loading it changes the names boxes.
QStringList wexleyLegendLines()
{
    return {u("集積性への寄与が大きい地域"), u("1,寄与大,0,1000,255,255,0,1,0,0,0,1"),
            u("0,なし,0,0,255,255,255,1,0,0,0,0")};
}

QByteArray bytes(const QString& path)
{
    return velatra::platform::text::readBytes(path).bytes;
}

// A legend row pressed (its enable box), then the panel closed with its close box.
void rowThenCloseBox(frmCtrlPanel& p)
{
    p.SSTab1->setCurrentIndex(2);
    press(p.ChkDraw[0]);
    p.close();
}

class LegendRoad : public PanelRoad {
public:
    void SetUp() override
    {
        PanelRoad::SetUp();
        velatra::testing::write(kWxlLegend, wexleyLegendLines());
    }

    frmDocument* window() { return doc; }
    using PanelRoad::drawn;
    using PanelRoad::showPanel;

    // ﾌｧｲﾙ > 開く in window 1 once the file is chosen, as the main window
    // gives it; the questions about the files of the analysis it replaces
    // answered with `answer`. Gives the questions asked.
    QStringList openAnalysis(const QString& path, Answer answer = Answer::No)
    {
        ScriptedResponder opening({Reply::button(answer), Reply::button(answer)});
        EXPECT_TRUE(OpenAnalysis(state, *doc, path));
        return messages(opening);
    }

    // Another analysis of the same count data and result file, with a legend
    // of its own in another folder and Kyoto as its target.
    static QString otherAnalysis()
    {
        const QString other = kData + u("\\Other\\");
        velatra::testing::write(other + u("other_SMR.rng"), wexleyLegendLines());
        const QString path = other + u("other.vlt");
        velatra::testing::write(path, {u("CalcData<1,C:\\Velatra\\count.dat,C:\\Velatra\\result.SMR,1,12345,999>"),
                                       u("DrawObject<DrawObj.dat>"), u("DrawArea<26>"),
                                       u("DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>"),
                                       u("RangeFile<") + other + u("other_SMR.rng>")});
        return path;
    }

    void save()
    {
        doc->FlgSave = true;
        doc->Timer1_Timer();
    }

    void noMergerLine()
    {
        QStringList control = velatra::platform::text::readLines(WorkingControlPath(kData, 1)).lines;
        control.removeIf([](const QString& line) { return line.startsWith(u("MergerFile")); });
        velatra::testing::write(WorkingControlPath(kData, 1), control);
    }

    // The working legend as a road's OK confirmed it.
    void noteConfirmedLegend() { confirmedLegend = bytes(WorkingLegendPath(kData, 1)); }

    using PanelRoad::messages;
    using PanelRoad::runs;
    using PanelRoad::writesReport;
    QByteArray confirmedLegend;
};

// The legend title edited in the panel.
void editTitle(frmCtrlPanel& p, const QString& added)
{
    p.TxtTitle->setText(p.TxtTitle->text() + added);
}

// ---------------------------------------------------------------- close box

struct CloseBoxRoad {
    const char* name;
    // From the drawn map up to the panel that the close box closes: what is
    // done before (the replies of panels that come first in the same tick),
    // then what asks for the panel.
    std::function<void(LegendRoad&, ScriptedResponder&)> before;
    std::function<void(LegendRoad&)> ask;
    // In that panel before its close box; by default a legend row pressed.
    std::function<void(frmCtrlPanel&)> inPanel;
};

void PrintTo(const CloseBoxRoad& road, std::ostream* os)
{
    *os << road.name;
}

class TheCloseBox : public LegendRoad, public ::testing::WithParamInterface<CloseBoxRoad> {};

const auto kAskPanel = [](LegendRoad& f) { f.window()->FlgShowCtrlPanel = true; };
const auto kNothingBefore = [](LegendRoad&, ScriptedResponder&) {};

// The panel's close box draws nothing: the map, its targets, legend and
// caption stay, and no drawing request is left behind.
TEST_P(TheCloseBox, DrawsNothing)
{
    drawn(kAnalyses[0]);
    ScriptedResponder user;
    GetParam().before(*this, user);
    ASSERT_EQ(user.unanswered(), 0);
    const Shown before = shownIn(*doc);
    const int runsBefore = runs;
    user.push(Reply::window([in = GetParam().inPanel](QDialog& dialog) {
        auto& p = static_cast<frmCtrlPanel&>(dialog);
        if (in) {
            in(p);
            p.close();
        } else {
            rowThenCloseBox(p);
        }
    }));
    GetParam().ask(*this);
    doc->Timer1_Timer();
    EXPECT_EQ(user.unanswered(), 0);
    // No message but a declined calculation's question.
    for (const QString& text : messages(user)) EXPECT_TRUE(text.endsWith(kAsk)) << text.toStdString();
    EXPECT_EQ(runs, runsBefore);
    EXPECT_EQ(shownIn(*doc), before);
    EXPECT_FALSE(AppLinks().controlPanel.requests.flgDraw);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, TheCloseBox,
    ::testing::Values(
        // "Wexleyの集積性" clicked: its legend replaces the working legend and the rows.
        CloseBoxRoad{"a method clicked", kNothingBefore, kAskPanel, [](frmCtrlPanel& p) { press(p.OptWexley); }},
        // The Kanto region ticked, OK, No; the panel comes back.
        CloseBoxRoad{"new target prefectures after a declined calculation",
                     [](LegendRoad&, ScriptedResponder& user) {
                         user.push(InPanel([](frmCtrlPanel& p) {
                             p.SSTab1->setCurrentIndex(1);
                             press(p.chkChihou[3]);
                             p.chkChihou[3]->setChecked(true);
                         }));
                         user.push(Reply::button(Answer::No));
                     },
                     kAskPanel, nullptr},
        // A count file of prefectures, OK, No; the panel comes back.
        CloseBoxRoad{"a count file of another level after a declined calculation",
                     [](LegendRoad&, ScriptedResponder& user) {
                         velatra::testing::write(kData + u("\\ken.dat"), {u("25,5,4.5"), u("26,7,10")});
                         user.push(InPanel([](frmCtrlPanel& p) {
                             p.TxtDat->selectAll();
                             type(p.TxtDat, u("ken.dat"));
                         }));
                         user.push(Reply::button(Answer::No));
                     },
                     kAskPanel, nullptr},
        // The clustering test calculated and drawn, then the map window's undo.
        CloseBoxRoad{"an undo across a method change",
                     [](LegendRoad& f, ScriptedResponder& user) {
                         user.push(InPanel([](frmCtrlPanel& p) { press(p.OptWexley); }));
                         user.push(Reply::button(Answer::Yes));
                         f.showPanel();
                     },
                     [](LegendRoad& f) { f.window()->FlgUndo = true; }, nullptr},
        // Another analysis opened that names the same result file.
        CloseBoxRoad{"an opened analysis naming the same result file",
                     [](LegendRoad& f, ScriptedResponder&) { f.openAnalysis(LegendRoad::otherAnalysis()); },
                     [](LegendRoad&) {}, nullptr}));

// ---------------------------------------------------- Save and closing

// What a legend file holds after the road: what it held, the working legend
// at the end of the road, or the legend last noted as confirmed (by the
// drawing before the road, or by the road).
enum class Holds { AsBefore, TheWorkingLegend, TheConfirmedLegend };

struct SaveRoad {
    const char* name;
    int analysis;  // of kAnalyses
    std::function<void(LegendRoad&, ScriptedResponder&)> road;
    std::map<QString, Holds> legends;
    bool asked;  // closing asks the legend question
};

void PrintTo(const SaveRoad& road, std::ostream* os)
{
    *os << road.name;
}

class LegendSave : public LegendRoad, public ::testing::WithParamInterface<std::tuple<SaveRoad, bool>> {};

TEST_P(LegendSave, WritesOnlyTheConfirmedLegendIntoTheFileTheAnalysisNames)
{
    const auto& [road, closing] = GetParam();
    drawn(kAnalyses[road.analysis]);
    noteConfirmedLegend();  // the drawing's OK confirmed the legend the panel showed
    ScriptedResponder user;
    road.road(*this, user);
    ASSERT_EQ(user.unanswered(), 0);
    std::map<QString, QByteArray> before;
    for (const auto& [file, holds] : road.legends) before[file] = bytes(file);
    const QByteArray working = bytes(WorkingLegendPath(kData, 1));
    if (closing) {
        for (int i = 0; i < 2; ++i) user.push(Answer::Yes);
        close(doc);
        EXPECT_EQ(messages(user).contains(kLegendQuestion), road.asked) << messages(user).join('|').toStdString();
    } else {
        save();
        EXPECT_EQ(user.unanswered(), 0);
    }
    for (const auto& [file, holds] : road.legends) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray expected = holds == Holds::AsBefore           ? before.at(file)
                                    : holds == Holds::TheWorkingLegend ? working
                                                                       : confirmedLegend;
        EXPECT_EQ(bytes(file), expected);
    }
}

const SaveRoad kSaveRoads[] = {
    // (a) "Wexleyの集積性" clicked, Cancel: the SMR legend file gets the
    // legend the drawing's OK confirmed (the panel's twelve rows), never the
    // Wexley legend the working legend now holds.
    {"a method clicked, Cancel",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         user.push(InPanel([](frmCtrlPanel& p) { press(p.OptWexley); }, false));
         f.showPanel();
     },
     {{kSmrLegend, Holds::TheConfirmedLegend}, {kWxlLegend, Holds::AsBefore}},
     true},
    // (b) Another analysis opened, Cancel in its panel.
    {"another analysis opened, Cancel",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         f.openAnalysis(LegendRoad::otherAnalysis());
         user.push(PanelCancel());
         f.window()->Timer1_Timer();
     },
     {{kSmrLegend, Holds::AsBefore}, {kData + u("\\Other\\other_SMR.rng"), Holds::AsBefore}},
     false},
    // (b) The legend title edited, OK, Yes: the map shows the edit. Then
    // another analysis opened: Yes to its legend question writes the edit
    // into the SMR legend file before the analysis is replaced.
    {"a title edited, OK, calculated; another analysis opened, Yes, Cancel",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         user.push(InPanel([](frmCtrlPanel& p) { editTitle(p, u("2")); }));
         user.push(Reply::button(Answer::Yes));
         f.showPanel();
         f.noteConfirmedLegend();
         EXPECT_TRUE(f.openAnalysis(LegendRoad::otherAnalysis(), Answer::Yes).contains(kLegendQuestion));
         user.push(PanelCancel());
         f.window()->Timer1_Timer();
     },
     {{kSmrLegend, Holds::TheConfirmedLegend}, {kData + u("\\Other\\other_SMR.rng"), Holds::AsBefore}},
     false},
    // (c) Another method with its legend title edited, OK, No, Cancel: the
    // confirmed legend belongs to the new method's legend file.
    {"another method, OK, No, Cancel",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         user.push(InPanel([](frmCtrlPanel& p) {
             press(p.OptWexley);
             p.TxtTitle->setText(p.TxtTitle->text() + u("2"));
         }));
         user.push(Reply::button(Answer::No));
         user.push(PanelCancel());
         f.showPanel();
     },
     {{kSmrLegend, Holds::AsBefore}, {kWxlLegend, Holds::TheWorkingLegend}},
     true},
    // (c) Another method, OK, No; in the panel that comes back its undo,
    // Cancel: the SMR analysis is back with the legend confirmed for it.
    {"another method, OK, No, undo, Cancel",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         user.push(InPanel([](frmCtrlPanel& p) { press(p.OptWexley); }));
         user.push(Reply::button(Answer::No));
         user.push(Reply::window([](QDialog& dialog) {
             auto& p = static_cast<frmCtrlPanel&>(dialog);
             p.CmdUndo->click();
             p.cmdCancel->click();
         }));
         f.showPanel();
     },
     {{kSmrLegend, Holds::TheConfirmedLegend}, {kWxlLegend, Holds::AsBefore}},
     true},
    // (d) With no merger line, another legend file chosen with 参照 and a
    // colour edited: OK redraws; the chosen file receives the legend.
    {"another legend file chosen, a colour edited, OK redraws",
     1,
     [](LegendRoad& f, ScriptedResponder& user) {
         f.noMergerLine();
         const QString chosen = kData + u("\\Chosen\\chosen_SMR.rng");
         velatra::testing::write(chosen, velatra::testing::legendLines());
         user.push(InPanel([](frmCtrlPanel& p) {
             p.SSTab1->setCurrentIndex(2);
             p.CmdRNG->click();
             press(p.PicCol1[0]);
         }));
         user.push(Reply::file(chosen));
         user.push(Reply::colour(0x00ff00ff));
         user.push(Reply::button(Answer::Ok));  // "再度、作図します"
         f.showPanel();
         EXPECT_EQ(f.messages(user), QStringList{kRedraw});
     },
     {{kSmrLegend, Holds::AsBefore}, {kData + u("\\Chosen\\chosen_SMR.rng"), Holds::TheWorkingLegend}},
     true},
    // The legend title edited, OK, Yes: the edit goes into the legend file.
    {"a title edited, OK, calculated",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         user.push(InPanel([](frmCtrlPanel& p) { editTitle(p, u("2")); }));
         user.push(Reply::button(Answer::Yes));
         f.showPanel();
     },
     {{kSmrLegend, Holds::TheWorkingLegend}},
     true},
    // The title edited, OK, Yes: the map shows the edit. Then another method
    // looked at, Cancel: the edit is what Save writes and closing offers.
    {"a title edited, OK, calculated; another method clicked, Cancel",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         user.push(InPanel([](frmCtrlPanel& p) { editTitle(p, u("2")); }));
         user.push(Reply::button(Answer::Yes));
         f.showPanel();
         f.noteConfirmedLegend();
         user.push(InPanel([](frmCtrlPanel& p) { press(p.OptWexley); }, false));
         f.showPanel();
     },
     {{kSmrLegend, Holds::TheConfirmedLegend}, {kWxlLegend, Holds::AsBefore}},
     true},
    // The title edited, OK, No; in the panel that comes back another method
    // clicked, Cancel.
    {"a title edited, OK, No; another method clicked, Cancel",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         user.push(InPanel([](frmCtrlPanel& p) { editTitle(p, u("2")); }));
         user.push(Reply::button(Answer::No));
         user.push(InPanel(
             [&f](frmCtrlPanel& p) {
                 f.noteConfirmedLegend();
                 press(p.OptWexley);
             },
             false));
         f.showPanel();
     },
     {{kSmrLegend, Holds::TheConfirmedLegend}, {kWxlLegend, Holds::AsBefore}},
     true},
    // Two titles confirmed and calculated, then the map window's undo and
    // Cancel: the first one is back, for Save as for the map.
    {"two titles confirmed, the map window's undo, Cancel",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         user.push(InPanel([](frmCtrlPanel& p) { editTitle(p, u("2")); }));
         user.push(Reply::button(Answer::Yes));
         f.showPanel();
         f.noteConfirmedLegend();
         user.push(InPanel([](frmCtrlPanel& p) { editTitle(p, u("3")); }));
         user.push(Reply::button(Answer::Yes));
         f.showPanel();
         user.push(PanelCancel());
         f.window()->FlgUndo = true;
         f.window()->Timer1_Timer();
     },
     {{kSmrLegend, Holds::TheConfirmedLegend}},
     true},
    // A new legend file named, OK, Yes; the calculation leaves no result file,
    // so its drawing writes nothing and the map stays: the confirmed legend
    // goes into the new file, nothing into the kept map's.
    {"a new legend file named, calculated, nothing drawn",
     0,
     [](LegendRoad& f, ScriptedResponder& user) {
         const Shown kept = shownIn(*f.window());
         f.writesReport = false;
         user.push(InPanel([](frmCtrlPanel& p) { p.TxtRNG->setText(u("new_SMR.rng")); }));
         user.push(Reply::button(Answer::Yes));
         user.push(Reply::button(Answer::Ok));  // what the drawing could not do
         f.showPanel();
         EXPECT_EQ(f.runs, 2);
         EXPECT_EQ(shownIn(*f.window()), kept);
     },
     {{kSmrLegend, Holds::AsBefore}, {kData + u("\\new_SMR.rng"), Holds::TheWorkingLegend}},
     true},
};

INSTANTIATE_TEST_SUITE_P(Roads, LegendSave, ::testing::Combine(::testing::ValuesIn(kSaveRoads), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<SaveRoad, bool>>& info) {
                             return std::to_string(info.index) + (std::get<1>(info.param) ? "_closing" : "_save");
                         });

// ------------------------------------------------------ undo after opening

// The undo copies belong to the analysis that an opening replaced: after
// another analysis is opened (No to its questions) and its panel cancelled,
// the map window's undo brings nothing of the earlier analysis back, and
// Save leaves the opened file and both legend files as they were.
TEST_F(LegendRoad, AnUndoAfterOpeningBringsNothingOfTheReplacedAnalysis)
{
    drawn(kAnalyses[0]);
    // A second confirmed OK: the undo copies hold the first.
    ScriptedResponder user({InPanel([](frmCtrlPanel& p) { editTitle(p, u("2")); }), Reply::button(Answer::Yes)});
    showPanel();
    const QString other = otherAnalysis();
    const QString otherLegend = kData + u("\\Other\\other_SMR.rng");
    const QByteArray otherControlBefore = bytes(other);
    const QByteArray smrLegendBefore = bytes(kSmrLegend);
    const QByteArray otherLegendBefore = bytes(otherLegend);
    EXPECT_TRUE(openAnalysis(other).contains(kLegendQuestion));
    user.push(PanelCancel());
    doc->Timer1_Timer();

    user.push(PanelCancel());
    doc->FlgUndo = true;
    doc->Timer1_Timer();
    EXPECT_EQ(bytes(WorkingControlPath(kData, 1)), otherControlBefore);
    save();

    EXPECT_EQ(user.unanswered(), 0);
    // Only the second OK's calculation question.
    ASSERT_EQ(messages(user).size(), 1);
    EXPECT_TRUE(messages(user)[0].endsWith(kAsk));
    EXPECT_EQ(bytes(other), otherControlBefore);
    EXPECT_EQ(bytes(kSmrLegend), smrLegendBefore);
    EXPECT_EQ(bytes(otherLegend), otherLegendBefore);
}

// ------------------------------------------------------ the legend cache

// Two project folders, each with its count data, its own legend file of the
// same name and its analysis. P1's legend is edited and confirmed; then P2's
// analysis is opened: its panel shows P2's own legend, the map is drawn in
// P2's classes, and Save writes P2's legend into P2's file alone.
TEST_F(LegendRoad, ALegendCacheServesOnlyTheLegendFileItWasWrittenFor)
{
    drawn(kAnalyses[0]);
    const auto project = [](const QString& folder, const QString& title, const QString& low) {
        velatra::testing::write(folder + u("count.dat"), kAnalyses[0].count);
        QStringList legend = velatra::testing::legendLines();
        legend[0] = title;
        legend[1] = low;
        velatra::testing::write(folder + u("count_SMR.rng"), legend);
        velatra::testing::write(
            folder + u("study.vlt"),
            {u("CalcData<1,") + folder + u("count.dat,") + folder + u("count.SMR,1,12345,999>"),
             u("DrawObject<DrawObj.dat>"), u("DrawArea<25>"), u("DrawData<") + folder + u("count.SMR,2,0,5,0,2>"),
             u("RangeFile<") + folder + u("count_SMR.rng>"), u("MergerFile<0,C:\\Velatra\\Merger.dat>")});
        return folder + u("study.vlt");
    };
    const QString p1 = project(kData + u("\\P1\\"), u("P1の凡例"), u("1,低,0,50,0,0,255,1,0,0,0,0"));
    const QString p2 = project(kData + u("\\P2\\"), u("P2の凡例"), u("1,低,0,50,255,255,0,1,0,0,0,0"));
    const QByteArray p1Legend = bytes(kData + u("\\P1\\count_SMR.rng"));

    {
        ScriptedResponder user({InPanel([](frmCtrlPanel& p) {
                                    EXPECT_EQ(p.TxtTitle->text(), u("P1の凡例"));
                                    p.TxtTitle->setText(u("P1の凡例、編集"));
                                }),
                                Reply::button(Answer::Yes)});
        openAnalysis(p1);
        doc->Timer1_Timer();
        ASSERT_EQ(user.unanswered(), 0);
        EXPECT_EQ(doc->Drawing.RangeTitle, u("P1の凡例、編集"));
    }
    {
        ScriptedResponder user({InPanel([](frmCtrlPanel& p) { EXPECT_EQ(p.TxtTitle->text(), u("P2の凡例")); }),
                                Reply::button(Answer::Yes)});
        openAnalysis(p2);
        doc->Timer1_Timer();
        ASSERT_EQ(user.unanswered(), 0);
        EXPECT_EQ(doc->Drawing.RangeTitle, u("P2の凡例"));
        ASSERT_FALSE(doc->Drawing.classes.empty());
        EXPECT_EQ(doc->Drawing.classes[0].fillRed, 255);  // P2's own first class
    }
    // Save writes P2's legend as it was confirmed, into P2's file only.
    save();
    const QStringList p2Saved = velatra::platform::text::readLines(kData + u("\\P2\\count_SMR.rng")).lines;
    ASSERT_GE(p2Saved.size(), 2);
    EXPECT_EQ(p2Saved[0], u("P2の凡例"));
    EXPECT_EQ(p2Saved[1], u("1,低,0,50,255,255,0,1,0,0,0,0"));
    EXPECT_EQ(bytes(kData + u("\\P1\\count_SMR.rng")), p1Legend);
}

}  // namespace
}  // namespace velatra
