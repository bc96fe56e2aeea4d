/*
 * Tests the merger step that builds the coordinate work file: a municipality formed by a merger
 * takes its given position or one estimated from its formers, each weighted by its count in the
 * data work file. The Mergers fixture prepares a kind 3 CalcRun for areas 13 and 14 with an
 * original coordinate file and a data file, and make() runs MakeMergerGEO over them.
 * ScriptedResponder records the messages and RecordingProgress the progress captions. run.flgAbort
 * tells whether the step stopped the run.
 */
#include "MergerGeo.h"
#include "platform/scripted_responder.h"
#include "tests/support/CalcSandbox.h"

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;
using ui::Answer;
using ui::Icon;

namespace {

class Mergers : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.DataPath = "C:\\Velatra";
        run.progress = &progress;
        run.req.AreaMode = 3;
        run.req.cSEL = 3;
        run.req.fMERtmp = "C:\\Velatra\\merger.dattmp";
        // ObjKen is set after takeState, so it overrides the copied state: only areas 13 and 14
        // take part.
        run.takeState(&box.state(), true);
        run.ObjKen = "13,14";
        // 14101 is given in packed form, read as degrees, minutes and seconds (139 + 38/60 below);
        // the 15101 line and the four-digit 1301 line never reach geo.dattmp in the expected
        // outputs.
        box.writeLines("geo.orgtmp", {"13101 139.5 35.5", "13102 139.6 35.6", "13103 139.7 35.7", "1301 1 1",
                                      "14101 1393800 353600", "15101 138 37"});
        // The weights used below are 4 for 14101, 1 for 13103 and 0 for 13102; the comma line
        // reads like the blank ones.
        box.writeLines("d.dattmp", {"13101 3 1", "13102 3 0", "13103,2,1", "14101 5 4"});
    }
    void make() { MakeMergerGEO(run, "C:\\Velatra\\geo.orgtmp", "C:\\Velatra\\geo.dattmp", "C:\\Velatra\\d.dattmp"); }

    test::CalcSandbox box;
    test::RecordingProgress progress;
    CalcRun run;
};

}  // namespace

TEST(MergerEstimate, WeightedByExpectedCounts)
{
    // Latitudes 35 and 36 with weights 1 and 3.
    const std::optional<LonLat> at = EstimatePosition({{{139, 35}, 1}, {{140, 36}, 3}});
    ASSERT_TRUE(at);
    EXPECT_DOUBLE_EQ(at->latitude, 35.75);
    // Latitude is the weighted mean, (1*35 + 3*36) / 4 = 35.75; each longitude is weighted by its
    // count times 1 - latitude/72, and the sum is divided by the total weight and by the same
    // factor at the mean latitude.
    EXPECT_DOUBLE_EQ(at->longitude, ((1 - 35.0 / 72) * 1 * 139 + (1 - 36.0 / 72) * 3 * 140) / 4 / (1 - 35.75 / 72));
    // Weights that sum to nothing give no position, never 0/0.
    EXPECT_FALSE(EstimatePosition({{{139, 35}, 1}, {{140, 36}, -1}}));
    EXPECT_FALSE(EstimatePosition({}));
}

TEST(MergerLookups, PositionsAndWeights)
{
    // 13101 appears twice and its first line is used; the packed 1394500 and 354200 give 139 +
    // 45/60 = 139.75 and 35 + 42/60 = 35.7.
    const QStringList geo = {"13101 1394500 354200", "13101 1 1", "13102 139.5 35.5"};
    EXPECT_DOUBLE_EQ(GetGeoLonLat(geo, "13101").longitude, 139.75);
    EXPECT_DOUBLE_EQ(GetGeoLonLat(geo, "13101").latitude, 35.7);
    // An unknown code gives 0.
    EXPECT_DOUBLE_EQ(GetGeoLonLat(geo, "13109").longitude, 0);
    // Comma data give the same weights as blank-separated data.
    const QStringList data = {"13101 1 2 3.5 4", "13102,1,2,3.5,4", "13103 1 2"};
    EXPECT_DOUBLE_EQ(GetDataWeight(data, "13101"), 7.5);
    EXPECT_DOUBLE_EQ(GetDataWeight(data, "13102"), 7.5);
    EXPECT_DOUBLE_EQ(GetDataWeight(data, "13103"), 2);
    // An absent code weighs 0.
    EXPECT_DOUBLE_EQ(GetDataWeight(data, "13109"), 0);
}

TEST_F(Mergers, ExclusionListHoldsFormersThatAreNoTargets)
{
    // The line starting with ' is skipped. The formers of 13100 and 13200 are 13100, 13101 and
    // 13102; 13100 drops out because it is itself a target, and 15101 lies outside areas 13 and
    // 14, leaving 13101,13102 sorted and listed once each.
    box.writeLines("merger.dattmp",
                   {"' 13100,x,,,13999", "13100,a,,,13102,13101", "13200,b,,,13101,13100,", "15100,c,,,15101"});
    ScriptedResponder r;
    EXPECT_EQ(IranaiMergerMoto(run), "13101,13102");
    EXPECT_FALSE(run.flgAbort);
    // A missing merger work file yields an empty list, sets flgAbort and shows a notice naming the
    // file and the routine.
    QFile::remove(box.host("merger.dattmp"));
    EXPECT_EQ(IranaiMergerMoto(run), "");
    EXPECT_TRUE(run.flgAbort);
    EXPECT_EQ(r.last().text, "ファイル：C:\\Velatra\\merger.dattmpがありません\r\nerror:IranaiMergerMoto\r\n");
}

TEST_F(Mergers, GivenAndEstimatedPositions)
{
    // 13100 has coordinates and is written as given; 14100 leaves them empty, so it is estimated
    // from formers 14101 and 13103.
    box.writeLines("merger.dattmp", {"' comment", "13100,甲,139.9,35.9,13101", "14100,乙,,,14101,13103"});
    ScriptedResponder r({Reply::button(Answer::Ok)});
    make();
    EXPECT_FALSE(run.flgAbort);
    // 14101 at 139.633333, 35.6 weight 4; 13103 at 139.7, 35.7 weight 1.
    const double lat = (4 * 35.6 + 1 * 35.7) / 5;
    const double lon = ((1 - 35.6 / 72) * 4 * (139 + 38 / 60.0) + (1 - 35.7 / 72) * 1 * 139.7) / 5 / (1 - lat / 72);
    const QString estimated = "14100 " + QString::number(lon, 'g', 15) + " " + QString::number(lat, 'g', 15);
    // The formers 13101, 13103 and 14101 are dropped, 13102 is kept, and the estimated 14100 line
    // is written with 15 significant digits.
    EXPECT_EQ(box.read("geo.dattmp"), ("13100 139.9 35.9\r\n13102 139.6 35.6\r\n" + estimated + "\r\n").toLatin1());
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_EQ(r.last().text,
              "合併先の緯度経度が未定義ですので、合併元の緯度経度から計算しました\r\n" + estimated + "\r\n");
    EXPECT_EQ(progress.captions,
              (QStringList{"合併を処理する準備をしています...", "合併を処理する準備をしています......1/4",
                           "合併を処理する準備をしています......2/4", "合併を処理する準備をしています......3/4",
                           "合併を処理する準備をしています......4/4"}));
    // The progress window is closed again once the step ends.
    EXPECT_FALSE(progress.isOpen);
}

TEST_F(Mergers, FormersWithoutWeight)
{
    // 13102's expected count is 0; 13200 names no former at all.
    box.writeLines("merger.dattmp", {"13100,甲,,,13101,13102", "13200,乙,,"});
    {
        ScriptedResponder r;
        make();
        // For kind 3, missing weight is fatal: an information notice lists both merger lines and
        // points at d.dat, the data file without its tmp suffix.
        EXPECT_TRUE(run.flgAbort);
        ASSERT_EQ(r.shown().size(), 1u);
        EXPECT_TRUE(r.last().text.startsWith("合併先の緯度経度が未定義であるため\r\n"));
        EXPECT_TRUE(r.last().text.endsWith("C:\\Velatra\\d.dat"
                                           "を確認してください\r\n13100,甲,,,13101,13102\r\n"
                                           "13200,乙,,\r\n"));
        EXPECT_EQ(r.last().icon, Icon::Information);
    }
    {
        // SMR goes on; the merged-into municipalities simply have no line.
        ScriptedResponder r;
        run.flgAbort = false;
        // For kind 1 the same mergers pass without a message; the targets get no line and their
        // formers are dropped.
        run.req.cSEL = 1;
        box.writeLines("geo.dattmp", {"earlier"});
        make();
        EXPECT_FALSE(run.flgAbort);
        EXPECT_TRUE(r.shown().empty());
        EXPECT_EQ(box.read("geo.dattmp"), "13103 139.7 35.7\r\n14101 1393800 353600\r\n");
    }
}

TEST_F(Mergers, UndefinedBoundaryQuestion)
{
    // 13104 has no coordinates; a 0 0 line counts as none.
    box.writeLines("geo.orgtmp", {"13101 139.5 35.5", "13102 0 0", "14101 1393800 353600"});
    // 13104 has no line in geo.orgtmp, and 13102's 0 0 line counts as missing too.
    box.writeLines("merger.dattmp", {"13100,甲,,,13101,13104", "14100,乙,,,14101,13102"});
    const QString report = "合併元の境界地形が未定義です\r\n13100,甲,,,13101,13104\r\n14100,乙,,,14101,13102\r\n";
    // Both answers abort and leave geo.dattmp as it was; only Yes writes the report, with one
    // extra line break, to VLT_Error.txt and confirms it with an Ok notice.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        QFile::remove(box.host("Data/Source/VLT_Error.txt"));
        box.writeLines("geo.dattmp", {"earlier"});
        ScriptedResponder r({Reply::button(answer), Reply::button(Answer::Ok)});
        run.flgAbort = false;
        make();
        EXPECT_TRUE(run.flgAbort);
        EXPECT_EQ(r.shown()[0].text, "処理を続行できません\r\n以下のメッセージをファイルしますか？\r\n\r\n" + report);
        EXPECT_EQ(r.shown()[0].icon, Icon::Critical);
        EXPECT_EQ(r.shown()[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(box.read("geo.dattmp"), "earlier\r\n");
        if (answer == Answer::Yes) {
            ASSERT_EQ(r.shown().size(), 2u);
            EXPECT_EQ(r.last().text,
                      "ファイルしました\r\nC:\\Velatra\\Data\\Source\\VLT_Error.txtを確認してください\r\n");
            const text::TextResult written = text::readAll("C:\\Velatra\\Data\\Source\\VLT_Error.txt");
            EXPECT_EQ(written.text, report + "\r\n");
        } else {
            EXPECT_EQ(r.shown().size(), 1u);
            EXPECT_FALSE(box.exists("Data/Source/VLT_Error.txt"));
        }
    }
}

TEST_F(Mergers, CancelStopsWithoutACoordinateFile)
{
    box.writeLines("merger.dattmp", {"13100,甲,139.9,35.9,13101"});
    box.writeLines("geo.dattmp", {"earlier"});
    // The progress sets run.flgCancel at the second step; the step then stops silently, writes no
    // coordinate file and closes its progress window.
    progress.cancelAt(&run.flgCancel, 2);
    ScriptedResponder r;
    make();
    EXPECT_TRUE(run.flgAbort);
    EXPECT_TRUE(r.shown().empty());
    EXPECT_EQ(box.read("geo.dattmp"), "earlier\r\n");
    EXPECT_FALSE(progress.isOpen);
}
