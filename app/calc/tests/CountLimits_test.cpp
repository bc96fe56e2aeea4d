// Count data the engines cannot carry are refused before any engine runs,
// naming the file and the line; a report in which an engine could not print
// a value in its field is never taken as a result.
#include "CalcFixture.h"
#include "EngineInputs.h"
#include "FrmCalc.h"
#include "ResultFileCheck.h"
#include "platform/scripted_responder.h"

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;
using ui::Answer;
using ui::Icon;

namespace {

const QString kCancelled = QStringLiteral("計算がキャンセルされました");
const QString kData = QStringLiteral("C:\\Velatra\\Data\\Source\\fix.dat");

// Splits on single spaces and drops the empty pieces, so runs of spaces separate fields as in the
// engines' input.
QStringList Fields(const QString& line)
{
    return line.split(' ', Qt::SkipEmptyParts);
}

}  // namespace

TEST(CountLimits, WhatTheEnginesCanCarry)
{
    struct Case {
        const char* line;
        int cSEL;
        const char* fault;  // empty: carried
    };
    const Case cases[] = {
        {"28202 505 302.03", 1, ""},
        {"28202 505 -302.03", 1, "期待死亡数または人口に負の値があります"},
        {"28202 -5 302.03", 4, "死亡数に負の値があります"},
        {"28202 5 -0.5 3 2", 3, "死亡数に負の値があります"},
        {"28202 0 0 -0 0", 3, ""},
        // An area's observed total: 7 digits before the point, every method.
        {"28202 9999999 3", 3, ""},
        {"28202 5000000 4999999 3 3", 3, ""},
        {"28202 5000000 5000000 3 3", 3, "一地域の死亡数の合計が 9999999を越えています"},
        {"28202 2147483648 3", 3, "一地域の死亡数の合計が 9999999を越えています"},
        {"28202 99999999999 3", 3, "一地域の死亡数の合計が 9999999を越えています"},
        {"28202 1e400 3", 1, "一地域の死亡数の合計が 9999999を越えています"},
        // Its expected total: 999999 where Ostrel prints it, else 9999999.
        {"28202 5 999999", 1, ""},
        {"28202 5 999999.5", 2, "一地域の期待死亡数または人口の合計が 999999を越えています"},
        {"28202 5 5 500000 500000", 1, "一地域の期待死亡数または人口の合計が 999999を越えています"},
        {"28202 5 999999.5", 4, ""},
        {"28202 5 9999999", 3, ""},
        {"28202 5 4294967296", 4, "一地域の期待死亡数または人口の合計が 9999999を越えています"},
        {"28202 5 10000000", 3, "一地域の期待死亡数または人口の合計が 9999999を越えています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        double total = 0;
        // The total argument is a running sum that CountFault adds to, so each case starts from
        // its own 0.
        EXPECT_EQ(CountFault(Fields(c.line), c.cSEL, total), QString::fromUtf8(c.fault));
    }

    // The observed total of all areas is a 32-bit integer in the engines.
    double total = 0;
    // 214 lines of 9999999 sum to 2139999786, and 7483861 more reach exactly 2147483647. One more
    // count is refused, which shows that the total carries across calls.
    for (int i = 0; i < 214; ++i) ASSERT_EQ(CountFault(Fields("13101 9999999 1"), 1, total), "");
    EXPECT_EQ(CountFault(Fields("13101 7483861 1"), 1, total), "");
    EXPECT_EQ(total, 2147483647.0);
    EXPECT_EQ(CountFault(Fields("13101 1 1"), 1, total), "死亡数の総計が 2147483647を越えています");
}

namespace {

class CountLimitRuns : public test::EarlierResultTest {};

}  // namespace

TEST_F(CountLimitRuns, RefusedBeforeAnyEngineRuns)
{
    struct Case {
        int cSEL;
        const char* line;
        const char* fault;
    };
    const Case cases[] = {
        {1, "01103 505 -302.03", "期待死亡数または人口に負の値があります"},
        {4, "01103 5 4294967296", "一地域の期待死亡数または人口の合計が 9999999を越えています"},
        {3, "01103 2147483648 3", "一地域の死亡数の合計が 9999999を越えています"},
        {3, "01103 99999999999 3", "一地域の死亡数の合計が 9999999を越えています"},
        {2, "01103,7,1300000", "一地域の期待死亡数または人口の合計が 999999を越えています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (const char* engine : {"Meridex.exe", "Quillon.exe", "Sorvin.exe", "Ostrel.exe"})
            box.writeEngine(QLatin1String(engine), "echo ran > ran.txt");
        // Removing Meridex.DAT first lets its absence show that no engine input was written
        // either.
        QFile::remove(box.host("Meridex.DAT"));
        // The faulty line sits between two valid lines of the target prefectures 01 and 02, so the
        // check must reach the middle of the file.
        box.writeLines("Data/Source/fix.dat", {"01101 5 3", QLatin1String(c.line), "02201 3 2.5"});
        ScriptedResponder r;
        RunCalculation(test::FixtureRequest(c.cSEL, "C:\\Velatra\\Data\\Source\\fix.out"));
        // Two messages appear: the fault, which names the line and the file, and then the cancel
        // notice.
        ASSERT_EQ(r.shown().size(), 2u);
        EXPECT_EQ(r.shown()[0].text,
                  QString::fromUtf8(c.fault) + "\r\n" + QLatin1String(c.line) + "\r\n" + kData + "を確認してください");
        EXPECT_EQ(r.shown()[0].icon, Icon::Critical);
        EXPECT_EQ(r.last().text, kCancelled);
        EXPECT_FALSE(box.exists("ran.txt"));
        EXPECT_FALSE(box.exists("Meridex.DAT"));
        expectUntouched();
    }
}

TEST_F(CountLimitRuns, OnlyTheAreasOfTheAnalysisAreChecked)
{
    // Prefecture 03 is not a target: its negative count never reaches an engine.
    box.writeLines("Data/Source/fix.dat", {"01101 5 3", "02201 3 2.5", "03101 -1 -2"});
    ScriptedResponder r;
    RunCalculation(test::FixtureRequest(1, "C:\\Velatra\\Data\\Source\\fix.out"));
    EXPECT_TRUE(r.shown().empty());
    EXPECT_EQ(box.resultFile, "C:\\Velatra\\Data\\Source\\fix.out");
}

TEST_F(CountLimitRuns, AReportWithAnOverflowedFieldIsNoResult)
{
    // Real engines: counts the engines carry, but an SMR x 100 of 5e11 that
    // Ostrel's 10 columns cannot print.
    {
        // With 5000000 observed and an expected 0.001, the SMR × 100 is 5e11.
        box.writeLines("Data/Source/fix.dat", {"01101 5000000 0.001", "01102 5 3", "02201 3 2.5"});
        ScriptedResponder r;
        RunCalculation(test::FixtureRequest(1, "C:\\Velatra\\Data\\Source\\fix.out"));
        ASSERT_EQ(r.shown().size(), 2u);
        EXPECT_TRUE(r.shown()[0].text.startsWith("SMRの計算ができませんでした\r\n"
                                                 "ファイル：C:\\Velatra\\Ostrel.outに桁あふれした値があります\r\n"
                                                 "        1    1101 5000000     0.001**********"))
            << r.shown()[0].text.toStdString();
        EXPECT_EQ(r.shown()[0].icon, Icon::Critical);
        EXPECT_EQ(r.last().text, kCancelled);
        expectUntouched();
    }
    // Each engine's report, overflowed where the issue found it.
    struct Case {
        int cSEL;
        const char* engine;
        const char* report;
        const char* line;
        const char* notice;
    };
    const Case cases[] = {
        {4, "Sorvin.exe", "sorvin.OUT", " Log likelihood ratio ...:**********",
         "Brannock集積性の計算ができませんでした"},
        {3, "Meridex.exe", "MeridexO.OUT", "      1      1101 **********     0.010",
         "Wexley集積性の計算ができませんでした"},
        {2, "Quillon.exe", "MeridexK.OUT", "      1  1101***************       3.000000",
         "OSTRELの計算ができませんでした"},
    };
    box.writeLines("Data/Source/fix.dat", {"01101 5 3", "01102 5 3", "02201 3 2.5"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        box.copyEngines();
        // copyEngines restores the real engines, and then only the named engine is replaced by a
        // script that prints a report with the overflowed line between comment marks.
        box.writeEngine(QLatin1String(c.engine),
                        QByteArray("printf ' /*\\r\\n") + c.line + " \\r\\n */\\r\\n' > " + c.report);
        ScriptedResponder r;
        RunCalculation(test::FixtureRequest(c.cSEL, "C:\\Velatra\\Data\\Source\\fix.out"));
        ASSERT_EQ(r.shown().size(), 2u);
        // The message names the report by the path the calculation reads (Sorvin.out rather than
        // sorvin.OUT as written). The quoted line keeps the trailing space the script printed.
        EXPECT_EQ(r.shown()[0].text, QString::fromUtf8(c.notice) + "\r\nファイル：C:\\Velatra\\" +
                                         QString(QLatin1String(c.report)).replace("sorvin.OUT", "Sorvin.out") +
                                         "に桁あふれした値があります\r\n" + QLatin1String(c.line) + " ");
        EXPECT_EQ(r.last().text, kCancelled);
        expectUntouched();
    }
}

TEST(ReportOverflow, OnlyAFieldOfAsterisksIsAnOverflow)
{
    test::CalcSandbox box;
    box.write("clean.out", " /*\r\n Wexley's test\r\n */\r\n      1      1101 0 0 -999\r\n");
    box.write("ostrel.out", " /*\r\n No.  Region  Observe  Expected   SMR    OSTREL        */\r\n");
    // A line with single asterisks only, as in the comment marks, is not an overflow.
    EXPECT_EQ(ReportOverflow("C:\\Velatra\\clean.out"), "");
    EXPECT_EQ(ReportOverflow("C:\\Velatra\\ostrel.out"), "");
    box.write("two.out", " /*\r\n Monte Carlo Rank .......:   **/   1000\r\n */\r\n");
    EXPECT_EQ(ReportOverflow("C:\\Velatra\\two.out"),
              "ファイル：C:\\Velatra\\two.outに桁あふれした値があります\r\n Monte Carlo Rank .......:   **/   1000");
}
