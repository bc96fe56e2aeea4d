/*
 * Checks what the engines receive. These cases cover the text of Meridex.DAT, dump and RND lines,
 * and how ExamData counts areas and levels and enforces the area maximum. They also cover
 * GetData's output level after level, the data check with its duplicates, the warm-up draw range,
 * and the coordinate join at each area level. The Inputs fixture builds a CalcRun on the sandbox
 * root in municipality mode with method 1, wired to a recording progress and to the sandbox's
 * application state. As a result, ExamData's changes to ObjKen and ActiveCalcMsg are read back
 * through box.state().
 */
#include "DataCheck.h"
#include "EngineFiles.h"
#include "EngineInputs.h"
#include "platform/scripted_responder.h"
#include "tests/support/CalcSandbox.h"

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;
using ui::Icon;

namespace {

class Inputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.DataPath = "C:\\Velatra";
        run.progress = &progress;
        run.req.AreaMode = 3;
        run.req.cSEL = 1;
        // The run takes the sandbox's application state, so the status text and targets it sets
        // can be read back from the sandbox.
        run.takeState(&box.state(), false);
    }
    // Writes the data work file.
    void work(const QStringList& lines) { box.writeLines("work.dattmp", lines); }

    test::CalcSandbox box;
    test::RecordingProgress progress;
    CalcRun run;
    const QString workFile = "C:\\Velatra\\work.dattmp";
};

QStringList Municipalities(int n)
{
    QStringList lines;
    // Each prefecture gets 900 distinct codes: i = 0 gives 01100, i = 899 gives 01999, and i = 900
    // gives 02100. Each line holds one level (one observed and one expected value).
    for (int i = 0; i < n; ++i) lines << QString("%1%2 1 2").arg(1 + i / 900, 2, 10, QChar('0')).arg(100 + i % 900);
    return lines;
}

}  // namespace

TEST(EngineInputsText, DatLineAndDumpLine)
{
    // Arguments are the code, the level, the observed value and the expected value. A non-negative
    // number is printed after a sign space, a leading zero before the point is dropped (.5), and
    // at most 15 significant digits are kept, so 0.1 + 0.2 prints as .3.
    EXPECT_EQ(MeridexDatLine("13101", 1, 5, 3.25), "13101 1  5  3.25 ");
    EXPECT_EQ(MeridexDatLine("01101", 2, 0.5, 0.1 + 0.2), "01101 2  .5  .3 ");
    EXPECT_EQ(MeridexDatLine("01", 1, -1, 1.0 / 3), "01 1 -1  .333333333333333 ");
    // The index is right-aligned in 7 columns, and each value takes 15 columns with 6 decimals.
    EXPECT_EQ(DumpLine(12, "13101", 7, 2.25), "     12 13101       7.000000       2.250000");
}

TEST_F(Inputs, TheMaximumIsAllowedAndOneAboveIsNot)
{
    ScriptedResponder r;
    // An empty target list means the whole country, so every generated line is counted.
    run.ObjKen.clear();
    for (int cSEL : {1, 2, 3, 4}) {
        const int maximum = MaxAreas(cSEL);
        // The boundary for each method: the maximum passes silently. One area more is still
        // counted, but it cancels the run with an Information message.
        for (int n : {maximum, maximum + 1}) {
            SCOPED_TRACE(n);
            work(Municipalities(n));
            run.req.cSEL = static_cast<int16_t>(cSEL);
            r.clear();
            const AreaCount count = ExamData(run, workFile, QString());
            EXPECT_EQ(count.areas, n);
            if (n == maximum) {
                EXPECT_FALSE(run.flgCancel);
                EXPECT_TRUE(r.shown().empty());
            } else {
                EXPECT_TRUE(run.flgCancel);
                ASSERT_EQ(r.shown().size(), 1u);
                EXPECT_EQ(
                    r.last().text,
                    QString("地域数が %1であり、最大値 %2を越えるため、計算をキャンセルします").arg(n).arg(maximum));
                EXPECT_EQ(r.last().icon, Icon::Information);
            }
        }
    }
    EXPECT_EQ(MaxAreas(1), 3400);
    EXPECT_EQ(MaxAreas(2), 3400);
    EXPECT_EQ(MaxAreas(3), 2064);
    EXPECT_EQ(MaxAreas(4), 3342);
}

TEST_F(Inputs, AreaCountStatusTextAndFieldCounts)
{
    struct Case {
        QStringList lines;
        QString objKen;
        QString message;  // empty: none
        QString calcMsg;  // empty: not checked
    };
    const Case cases[] = {
        // Targets 13, 14: lines of 12 and 15 are neither counted nor checked.
        {{"12101 1 2 3 4", "13101 5 3 2 1", "14101 1\t2 3 4", "15101 1"},
         "13,14",
         "",
         " エリア:13-14 階層数:2 地域数:2"},
        {{"13101 5 3 2 1", "13102 5 3 2"}, "13", "一行当たりのデータ個数が 4で異常です\r\n13102 5 3 2", ""},
        // Every line must have the field count of the first.
        {{"13101 5 3 2 1", "13102\t5 3"}, "13", "一行当たりのデータ個数が 3で異常です\r\n13102 5 3", ""},
        {{"12101 5 3"}, "13", "地域数が0であるため、計算をキャンセルします", " エリア:13 地域数:0"},
        // Codes of the wrong length count only where they may belong to a target,
        // read as padded ("0" + code, last 5) or as written.
        {{"121011 5 3", "12 5 3", "13101 5 3"}, "13", "", " エリア:13 階層数:1 地域数:1"},
        {{"131011 5 3", "13101 5 3"}, "13", "地域コードの桁数が 6で異常です\r\n131011 5 3", ""},
        {{"013101 5 3", "13101 5 3"}, "13", "地域コードの桁数が 6で異常です\r\n013101 5 3", ""},
        {{"13 5 3", "13101 5 3"}, "13", "地域コードの桁数が 2で異常です\r\n13 5 3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        ScriptedResponder r;
        work(c.lines);
        run.ObjKen = c.objKen;
        run.flgCancel = false;
        box.state().ActiveCalcMsg = "earlier";
        ExamData(run, workFile, QString());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(r.shown().empty());
            EXPECT_FALSE(run.flgCancel);
        } else {
            ASSERT_EQ(r.shown().size(), 1u);
            EXPECT_EQ(r.last().text, c.message);
            EXPECT_EQ(r.last().icon, Icon::Critical);
            EXPECT_TRUE(run.flgCancel);
        }
        if (!c.calcMsg.isEmpty()) {
            EXPECT_EQ(box.state().ActiveCalcMsg, c.calcMsg);
        }
        // Every call closes the progress it opened, including on a fault.
        EXPECT_FALSE(progress.isOpen);
    }
    EXPECT_TRUE(progress.captions.contains("地域数と階層数を調べています..."));
}

TEST_F(Inputs, OnlyPrefectureDataStandForTheWholeCountry)
{
    ScriptedResponder r;
    work({"13 5 3", "14 1 1"});
    run.ObjKen = box.state().ObjKen = "14";
    // In prefecture mode the targets are replaced by "00", so both prefecture lines count even
    // though only 14 was selected.
    run.req.AreaMode = 1;
    EXPECT_EQ(ExamData(run, workFile, QString()).areas, 2);
    EXPECT_EQ(box.state().ObjKen, "00");
    EXPECT_EQ(box.state().ActiveCalcMsg, " エリア:00 階層数:1 地域数:2");

    // In municipality data a prefecture code is a code of the wrong length:
    // it is named, and the whole country is not selected.
    work({"14 5 3", "14101 1 1"});
    run.ObjKen = box.state().ObjKen = "14";
    run.req.AreaMode = 3;
    EXPECT_EQ(ExamData(run, workFile, QString()).areas, 0);
    EXPECT_EQ(r.last().text, "地域コードの桁数が 2で異常です\r\n14 5 3");
    EXPECT_TRUE(run.flgCancel);
    EXPECT_EQ(box.state().ObjKen, "14");
}

TEST_F(Inputs, GetDataWritesLevelAfterLevelAndTheDump)
{
    ScriptedResponder r;
    // Four-digit code, comma data, an excluded former municipality, an expected 0.
    work({"1101,5,1,3.25,0", "01102 2 2 1.5 2", "01103 1 1 1 1", "02101 4 0 0 2"});
    run.ObjKen = "01,02";
    const QString exclusion = "01103";
    const AreaCount count = ExamData(run, workFile, exclusion);
    ASSERT_EQ(count.areas, 3);
    ASSERT_EQ(count.levels, 2);
    const QStringList codes = GetData(run, workFile, "C:\\Velatra\\meridexk.dmp", count, exclusion);
    EXPECT_EQ(codes, (QStringList{"01101", "01102", "02101"}));
    // All areas of level 1 are written first, then all of level 2, each keeping the code order of
    // the data.
    EXPECT_EQ(box.read("Meridex.DAT"), "01101 1  5  3.25 \r\n"
                                       "01102 1  2  1.5 \r\n"
                                       "02101 1  4  0 \r\n"
                                       "01101 2  1  0 \r\n"
                                       "01102 2  2  2 \r\n"
                                       "02101 2  0  2 \r\n");
    // Level 1: 11 cases shared by 3.25 : 1.5 : 0 of 4.75; level 2: 3 cases by 0 : 2 : 2 of 4.
    EXPECT_EQ(box.read("meridexk.dmp"), "      1 01101       6.000000       7.526316\r\n"
                                        "      2 01102       4.000000       4.973684\r\n"
                                        "      3 02101       4.000000       1.500000\r\n");
    ASSERT_EQ(r.shown().size(), 1u);
    // The zero-expected areas are named level by level and as the code is written in the file:
    // 02101 at level 1, then 1101 at level 2.
    EXPECT_EQ(r.last().text, "期待死亡数または人口が０の地域がありました\r\n地域コード:02101,1101");
    EXPECT_FALSE(run.flgAbort);
    EXPECT_FALSE(run.flgCancel);
}

TEST_F(Inputs, MissingWorkFileAborts)
{
    ScriptedResponder r;
    const AreaCount count = ExamData(run, "C:\\Velatra\\none.dattmp", QString());
    EXPECT_TRUE(run.flgAbort);
    EXPECT_EQ(count.areas, 0);
    // A missing work file sets flgAbort rather than flgCancel, and the message names the calling
    // stage.
    EXPECT_EQ(r.last().text, "ファイル：C:\\Velatra\\none.dattmpがありません\r\nerror:ExamData\r\n");
    EXPECT_FALSE(progress.isOpen);
}

TEST_F(Inputs, DataCheckProgressAndMixedLengthCodes)
{
    ScriptedResponder r({Reply::button(ui::Answer::Yes)});
    QStringList lines = {"header", "1101 7 1", "01101 5 1"};
    // The header, 2 lines and 97 more make 100 lines read.
    for (int i = 0; i < 97; ++i) lines << QString("13%1 1 1").arg(100 + i);
    box.writeLines("Data/Source/d.dat", lines);
    run.req.fDAT = "C:\\Velatra\\Data\\Source\\d.dat";
    ASSERT_TRUE(RunDataCheck(run, true));
    EXPECT_EQ(progress.captions.front(), "データをチェックしています...");
    ASSERT_EQ(progress.values.size(), 200u);
    // Values during reading are divided by 3400, the SMR maximum. One value is reported per line,
    // then 100 more follow, and the last one reaches 1000.
    EXPECT_NEAR(progress.values[99], 100.0 / 3400 * 1000, 1e-9);  // about 29 at the end of reading
    EXPECT_DOUBLE_EQ(progress.values[199], 1000);
    // 1101 and 01101 are one code; the first line in sort order stays.
    ASSERT_EQ(r.shown().size(), 1u);
    EXPECT_TRUE(r.last().text.startsWith("市区町村コード：01101が複数あります\r\n"));
    const QByteArray written = box.read("d.dattmp");
    // The header line is dropped. 01101 5 1 stays because it sorts before the padded form of 1101
    // 7 1.
    EXPECT_TRUE(written.startsWith("01101 5 1\r\n13100 1 1\r\n"));
    EXPECT_FALSE(written.contains("1101 7 1"));
}

TEST(SortAndDrop, DuplicatesNamedOncePerExtraLine)
{
    // "*" and the empty line are dropped. The lines are sorted as text, so "13101 5 1" stays, and
    // each of the other two is named once as a duplicate.
    const SortedData d = SortAndDropDuplicates({"13101 7 1", "*", "", "13101 5 1", "13101 6 1", "13102 1 1"}, 3);
    EXPECT_EQ(d.lines, (QStringList{"13101 5 1", "13102 1 1"}));
    EXPECT_EQ(d.duplicates, (QStringList{"13101", "13101"}));
}

TEST(EngineFiles, RndLineInPrintZones)
{
    const QString line = MeridexRndLine(12345, 4567, 9999, 1, 0.05f, 1);
    // Each value is printed with a sign space and a trailing space and padded to 14-column print
    // zones. Five full zones plus " 1 " make 73 characters.
    EXPECT_EQ(line, " 12345         4567          9999          1             .05           1 ");
    EXPECT_EQ(line.size(), 73);
}

TEST(EngineFiles, WarmUpDrawsLieInRange)
{
    for (int i = 0; i < 100; ++i) {
        // 0 and 9999 are both allowed bounds.
        const int32_t n = WarmUpDraws();
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 9999);
    }
}

TEST(EngineFiles, CoordinatesJoinedByCodeAtEveryLevel)
{
    struct Case {
        QStringList codes;
        QStringList geo;
        int areaMode;
        QString objKen;
        bool placeholders;
        QStringList lines;
        QStringList missing;
    };
    // 1394500 decodes to 139.75 and 354200 to 35.7, printed with 12 decimals in fixed columns.
    const QString l13101 = "13101 139.750000000000  35.700000000000";
    const QString l13103 = "13103 139.750000000000  35.633333333333";
    const Case cases[] = {
        // Prefectures out of order, one missing: each code takes its own line, as it stands.
        {{"01", "02", "03"},
         {"03 141 39", "01\t1411200 430400", "0101 1 1", "01 9 9"},
         1,
         "00",
         true,
         {"01\t1411200 430400", "02 999 999", "03 141 39"},
         {"02"}},
        {{"01", "02", "03"}, {"03 141 39", "01 143 43"}, 1, "00", false, {"01 143 43", "03 141 39"}, {"02"}},
        // Medical areas of the target prefectures only.
        {{"0101", "1301"},
         {"1301 139 35", "0101 141 43", "0101 1 1"},
         2,
         "01,13",
         true,
         {"0101 141 43", "1301 139 35"},
         {}},
        {{"0101", "1301"}, {"1301 139 35", "0101 141 43"}, 2, "01", true, {"0101 141 43", "1301 999 999"}, {"1301"}},
        // Municipalities: a merge of code-ordered lists; other levels passed over.
        {{"13101", "13103", "13105"},
         {"13 139 35", "13101 1394500 354200", "1301 1 1", "13103 139.75 353800"},
         3,
         "13",
         true,
         {l13101, l13103, "13105 999 999"},
         {"13105"}},
        {{"13101", "13103", "13105"},
         {"13101 1394500 354200", "13103 139.75 353800", "13105 123456.5 35.1"},
         3,
         "13",
         false,
         {l13101, l13103},
         {"13105"}},  // too wide for its field: treated as missing
        // Out of code order: the area after a larger code counts as missing.
        {{"13101", "13103"}, {"13103 139.75 353800", "13101 1394500 354200"}, 3, "13", false, {l13103}, {"13101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.geo.join('|').toStdString());
        const std::optional<GeoJoin> join = JoinCoordinates(c.codes, c.geo, c.areaMode, c.objKen, c.placeholders);
        ASSERT_TRUE(join);
        EXPECT_EQ(join->lines, c.lines);
        EXPECT_EQ(join->missing, c.missing);
    }
    // The code, longitude and latitude together take 39 columns.
    EXPECT_EQ(MunicipalGeoLine("13101", "1394500", "354200")->size(), 39);
}
