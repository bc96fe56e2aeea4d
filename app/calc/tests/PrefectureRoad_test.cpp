// The road for prefectures and medical-care areas, with the real engines:
// the coordinate lines reach the engines as they stand, but each joined to
// its own area by code, so no area receives another's counts.
#include "EngineFiles.h"
#include "FrmCalc.h"
#include "platform/numtext.h"
#include "platform/scripted_responder.h"
#include "tests/support/CalcSandbox.h"

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;
using ui::Answer;

namespace {

// The calculation of Data\Source\<name>.dat with positions from <name>geo.dat,
// its result in <name>.out, ten replications.
CalcRequest AreaRequest(const QString& name, int cSEL, int areaMode)
{
    // Only the file names, cSEL, AreaMode and ten replications are set; init_val keeps
    // CalcRequest's default, unlike the first test, which sets it to 1.
    CalcRequest r;
    // Data, positions and result share one base name in Data\Source, so AreaRequest("iryou", …)
    // reads iryou.dat and iryougeo.dat and writes iryou.out.
    r.fDAT = "C:\\Velatra\\Data\\Source\\" + name + ".dat";
    r.fGEO = "C:\\Velatra\\Data\\Source\\" + name + "geo.dat";
    r.fGEOtmp = "C:\\Velatra\\geo.dattmp";
    r.fMER = "C:\\Velatra\\Merger.dat";
    r.fMERtmp = "C:\\Velatra\\merger.dattmp";
    r.fOUT = "C:\\Velatra\\Data\\Source\\" + name + ".out";
    r.fDMP = "C:\\Velatra\\meridexk.dmp";
    r.cSEL = static_cast<int16_t>(cSEL);
    r.AreaMode = static_cast<int16_t>(areaMode);
    r.nloop = 10;
    return r;
}

}  // namespace

TEST(PrefectureRoad, CodesJoinedNeverShifted)
{
    test::CalcSandbox box;
    box.copyEngines();
    // Pins the warm-up draws to 7 so the run repeats; the hook is cleared right after the run so
    // later tests do not inherit it.
    SetWarmUpDrawsForTesting([] { return 7; });
    // The header row must be dropped, and code 02 appears twice with different counts, so the run
    // has to ask whether to drop the later row.
    box.writeLines("Data/Source/ken.dat", {"県 死亡 期待", "01 5 4", "03 2 3", "02 7 6", "02 9 9"});
    // Out of code order, with a medical area line between.
    box.writeLines("Data/Source/kengeo.dat", {"03 141.15 39.7", "01\t143.3 43.4", "0101 141 45", "02 140.7 40.8"});
    // A target of 13 is set to show that the prefecture road replaces it with 00, as asserted
    // below.
    box.state().ObjKen = "13";
    box.write("Data/Source/ken.out", "earlier\r\n");
    CalcRequest r;
    r.fDAT = "C:\\Velatra\\Data\\Source\\ken.dat";
    r.fGEO = "C:\\Velatra\\Data\\Source\\kengeo.dat";
    r.fGEOtmp = "C:\\Velatra\\geo.dattmp";
    r.fMER = "C:\\Velatra\\Data\\Source\\none.dat";  // missing: never noticed on this road
    r.fMERtmp = "C:\\Velatra\\merger.dattmp";
    r.fOUT = "C:\\Velatra\\Data\\Source\\ken.out";
    r.fDMP = "C:\\Velatra\\meridexk.dmp";
    r.cSEL = 1;
    r.AreaMode = 1;
    r.init_val = 1;
    r.nloop = 10;
    // The single Yes answers the duplicate-code question and lets the run go on with the first 02
    // row.
    ScriptedResponder responder({Reply::button(Answer::Yes)});
    RunCalculation(r);
    SetWarmUpDrawsForTesting({});

    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.last().text,
              "都道府県コード：02が複数あります\r\nC:\\Velatra\\Data\\Source\\ken.datを確認してください"
              "\r\n\r\n二番目以降を取り除き、計算を続行しますか？");
    EXPECT_EQ(box.state().ObjKen, "00");
    EXPECT_EQ(box.state().ActiveCalcMsg, " エリア:00 階層数:1 地域数:3");
    // Rows come out in code order with the first 02 row kept (7 and 6, not 9 and 9) and the header
    // gone.
    EXPECT_EQ(box.read("Meridex.DAT"), "01 1  5  4 \r\n02 1  7  6 \r\n03 1  2  3 \r\n");
    EXPECT_EQ(box.read("Meridex.GEO"), "01\t143.3 43.4\r\n02 140.7 40.8\r\n03 141.15 39.7\r\n");
    EXPECT_FALSE(box.exists("merger.dattmp"));
    EXPECT_EQ(box.resultFile, r.fOUT);

    // Each prefecture's SMR is its own O / E x 100.
    const QStringList lines = QString::fromLatin1(box.read("Data/Source/ken.out")).split("\r\n", Qt::SkipEmptyParts);
    QStringList smr;
    bool after = false;
    for (const QString& line : lines) {
        if (after) {
            const QStringList f = line.split(' ', Qt::SkipEmptyParts);
            smr << f.value(1) + "=" + f.value(4);
        }
        if (line.endsWith("*/")) after = true;
    }
    EXPECT_EQ(smr, (QStringList{"1=125.000", "2=116.667", "3=66.667"}));
}

TEST(PrefectureRoad, MedicalAreasOfTheTargetPrefectures)
{
    test::CalcSandbox box;
    box.copyEngines();
    // Only 0101 and 0102 belong to target prefecture 01; 1301 and the prefecture-level 01 position
    // line must be left out.
    box.writeLines("Data/Source/iryou.dat", {"0101 5 4", "1301 2 3", "0102 1 1"});
    box.writeLines("Data/Source/iryougeo.dat", {"1301 139 35", "01 141 43", "0102 141.1 43.2", "0101 141 43"});
    box.state().ObjKen = "01";
    const CalcRequest r = AreaRequest("iryou", 2, 2);
    ScriptedResponder responder;
    RunCalculation(r);
    EXPECT_TRUE(responder.shown().empty());
    EXPECT_EQ(box.state().ObjKen, "01");
    EXPECT_EQ(box.state().ActiveCalcMsg, " エリア:01 階層数:1 地域数:2");
    EXPECT_EQ(box.read("Meridex.DAT"), "0101 1  5  4 \r\n0102 1  1  1 \r\n");
    EXPECT_EQ(box.read("Meridex.GEO"), "0101 141 43\r\n0102 141.1 43.2\r\n");
    EXPECT_EQ(box.resultFile, r.fOUT);
    // The code is printed as 101, and its SMR is 5/4 x 100.
    EXPECT_TRUE(box.read("Data/Source/iryou.out").contains("  101       5     4.000   125.000"));
}

TEST(PrefectureRoad, TheMissingPositionNoticeNamesTheKindOfArea)
{
    struct Case {
        int areaMode;
        QStringList data;
        QStringList geo;
        QString notice;
    };
    // In each case the middle code has no position line, and the notice names it as a prefecture,
    // medical-area or municipality code for AreaMode 1, 2 or 3.
    const Case cases[] = {
        {1, {"01 5 4", "02 7 6", "03 2 3"}, {"01 143.3 43.4", "03 141.15 39.7"}, "都道府県コード【02】"},
        {2, {"0101 5 4", "0102 1 1", "0103 2 3"}, {"0101 141 43", "0103 141.2 43.1"}, "医療圏コード【0102】"},
        {3, {"01101 5 4", "01102 1 1", "01103 2 3"}, {"01101 141 43", "01103 141.2 43.1"}, "市区町村コード【01102】"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        test::CalcSandbox box;
        box.copyEngines();
        box.writeLines("Data/Source/area.dat", c.data);
        box.writeLines("Data/Source/areageo.dat", c.geo);
        box.state().ObjKen = "01";
        const CalcRequest r = AreaRequest("area", 3, c.areaMode);
        // Ok answers the notice and No answers the question that follows; three dialogs are still
        // shown in all.
        ScriptedResponder responder({Reply::button(Answer::Ok), Reply::button(Answer::No)});
        RunCalculation(r);
        ASSERT_EQ(responder.shown().size(), 3u);
        EXPECT_EQ(responder.shown()[0].text,
                  c.notice + "の緯度経度が未定義です\r\nC:\\Velatra\\geo.datを確認してください");
        EXPECT_EQ(responder.shown()[1].icon, ui::Icon::Question);
    }
}
