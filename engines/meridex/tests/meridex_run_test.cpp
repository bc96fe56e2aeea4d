// Whole runs: the first half on in-memory records, runs in a scratch folder,
// and Meridex.exe as a process on fixtures whose expected outputs were worked
// out independently (data/work_out_expected.py).
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "common/engine_error.h"
#include "common/line_sink.h"
#include "common/random_generator.h"
#include "engine_test_support.h"
#include "meridex_engine.h"

using namespace velatra::meridex;
using namespace velatra::engines;
using namespace velatra::engines::testing;

namespace {

// Each fixture folder holds the three inputs Meridex.RND, Meridex.GEO and Meridex.DAT, plus the
// expected MeridexK.OUT.expected and MeridexO.OUT.expected.
const std::filesystem::path kFixtures = MERIDEX_FIXTURES;
const std::filesystem::path kProgram = std::filesystem::path(VELATRA_BIN_DIR) / "Meridex.exe";

// Runs given this clock print " 20261214;101500.250" as the report's date line and "10:15:00" at
// the end of each console step line, so whole outputs can be compared.
ReportTime fixedTime()
{
    return {"20261214", "101500.250", "10:15:00"};
}

std::vector<std::string> linesOf(const std::string& text)
{
    // Splits on LF and drops one trailing CR, so CR LF and LF text give the same lines; a final
    // line end adds no empty entry, so "a\r\nb\r\n" gives {"a", "b"} and empty text gives no
    // lines.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The report without its two date lines (the second line, and the one before " */").
std::vector<std::string> withoutDates(const std::string& text)
{
    std::vector<std::string> kept;
    const std::vector<std::string> lines = linesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool dateLine = i == 1 || (i + 1 < lines.size() && lines[i + 1] == " */");
        if (!dateLine) kept.push_back(lines[i]);
    }
    return kept;
}

std::string geoLines(int areas)
{
    // Areas are numbered from 1000 on a grid 50 wide in steps of 0.01, so i = 51 gives "1051
    // 135.010000 35.010000" with CR LF.
    std::string text;
    for (int i = 0; i < areas; ++i)
        text += std::to_string(1000 + i) + " " + std::to_string(135.0 + 0.01 * (i % 50)) + " " +
                std::to_string(35.0 + 0.01 * (i / 50)) + "\r\n";
    return text;
}

std::string countLines(int areas, int levels, const std::string& observed, const std::string& expected)
{
    std::string text;
    // Records come level by level, each level listing every area once, so there are areas × levels
    // records, all with the same observed and expected text.
    for (int k = 1; k <= levels; ++k)
        for (int i = 0; i < areas; ++i)
            text += std::to_string(1000 + i) + " " + std::to_string(k) + " " + observed + " " + expected + "\r\n";
    return text;
}

}  // namespace

TEST(MeridexProcess, FixturesGiveTheWorkedOutOutputs)
{
    for (const char* name : {"cluster", "levels", "nocases"}) {
        ScratchFolder folder;
        for (const char* input : {"Meridex.RND", "Meridex.GEO", "Meridex.DAT"})
            folder.write(input, readFile(kFixtures / name / input));
        // A stale table is written first so that the comparison proves the run overwrote it.
        folder.write("MeridexK.OUT", "stale\r\n");
        const ProgramRun run = runProgram(kProgram, folder.path());
        EXPECT_EQ(run.status, 0) << name << run.output;
        EXPECT_EQ(folder.read("MeridexK.OUT"), readFile(kFixtures / name / "MeridexK.OUT.expected")) << name;
        const std::string report = folder.read("MeridexO.OUT");
        // The date lines carry the real clock of the process, so they are left out on both sides.
        EXPECT_EQ(withoutDates(report), withoutDates(readFile(kFixtures / name / "MeridexO.OUT.expected"))) << name;
        // This holds only when the first line break is CR LF; with no line break at all the right
        // side is npos + 1, which is 0, so the check fails.
        EXPECT_EQ(report.find('\n'), report.find("\r\n") + 1) << "CR LF line ends";
    }
}

TEST(MeridexProcess, InputsBeyondTheCapacitiesEndWithAnError)
{
    struct Case {
        const char* what;
        std::string settings;
        int areas;
        int levelsWritten = 1;
    };
    // As the case labels show, the third settings field is NSIM and the fourth the number of
    // levels; 2000 areas × 19 levels is 38000 records, above 37152.
    const Case cases[] = {
        {"2065 areas", "1 0 9 1 0.05 0\r\n", 2065},
        {"NSIM 10000", "1 0 10000 1 0.05 0\r\n", 3},
        {"NSIM below 0", "1 0 -1 1 0.05 0\r\n", 3},
        {"settings incomplete", "1 0 9 1\r\n", 3},
        {"fewer count records than areas times levels", "1 0 9 2 0.05 0\r\n", 3, 1},
        {"more than 37152 count records needed", "1 0 9 19 0.05 0\r\n", 2000, 19},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("Meridex.RND", c.settings);
        folder.write("Meridex.GEO", geoLines(c.areas));
        folder.write("Meridex.DAT", countLines(c.areas, c.levelsWritten, "1", "1.0"));
        // A run that ends with an error must leave the earlier table untouched.
        folder.write("MeridexK.OUT", "previous table\r\n");
        const ProgramRun run = runProgram(kProgram, folder.path());
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find("エラー"), std::string::npos) << c.what << ": " << run.output;
        EXPECT_EQ(folder.read("MeridexK.OUT"), "previous table\r\n") << c.what;
        const auto report = linesOf(folder.read("MeridexO.OUT"));
        ASSERT_EQ(report.size(), 2u) << c.what;
        EXPECT_EQ(report[0], " /*");
    }
}

TEST(MeridexRun, CapacityOfReplicationsIsNineThousandNineHundredAndNinetyNine)
{
    ScratchFolder folder;
    // 9999 is the largest NSIM accepted, and the run still reaches the ready line.
    folder.write("Meridex.RND", "1 0 9999 1 0.05 1\r\n");
    folder.write("Meridex.GEO", geoLines(2));
    folder.write("Meridex.DAT", countLines(2, 1, "2", "1.0"));
    LineCollector console;
    runMeridex(folder.path(), console, fixedTime);
    EXPECT_EQ(console.lines.back(), " データの準備ができました");
}

TEST(MeridexRun, ProgressLinesForEveryHundredthReplicationOfEveryLevel)
{
    struct Case {
        std::string settings;
        int levels;
        std::vector<std::string> console;
    };
    // A progress line comes at each multiple of 100 below NSIM for each level: with 250 that is
    // 100 and 200 per level, and with 99 none.
    const Case cases[] = {
        {"3 0 99 1 0.05 1\r\n", 1, {" データを読み込み中...", " 計算を開始しました...", " データの準備ができました"}},
        {"3 0 250 2 0.05 1\r\n",
         2,
         {" データを読み込み中...", " 計算を開始しました...", "   1 /  2    100 /  250", "   1 /  2    200 /  250",
          "   2 /  2    100 /  250", "   2 /  2    200 /  250", " データの準備ができました"}},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("Meridex.RND", c.settings);
        folder.write("Meridex.GEO", geoLines(4));
        folder.write("Meridex.DAT", countLines(4, c.levels, "3", "1.5"));
        LineCollector console;
        runMeridex(folder.path(), console, fixedTime);
        EXPECT_EQ(console.lines, c.console);
    }
}

TEST(MeridexRun, RunModeOneStopsAfterTheTable)
{
    ScratchFolder folder;
    folder.write("Meridex.RND", "3 0 5 2 0.05 1\r\n");
    folder.write("Meridex.GEO", geoLines(2));
    // Level 1 has no expected counts; level 2 has 3 + 4 = 7 cases with expected shares 1/4 and
    // 3/4.
    folder.write("Meridex.DAT", "1000 1 1 0\r\n1001 1 2 0\r\n1000 2 3 1\r\n1001 2 4 3\r\n");
    LineCollector console;
    runMeridex(folder.path(), console, fixedTime);
    EXPECT_EQ(linesOf(folder.read("MeridexO.OUT")),
              (std::vector<std::string>{" /*", " 20261214;101500.250", " S=0", " S=0"}));
    // Observed sums are 1 + 3 = 4 and 2 + 4 = 6. The expected column fits each level's observed
    // total spread by the area's expected share: 7 × 1/4 = 1.75 and 7 × 3/4 = 5.25, with level 1
    // adding nothing.
    EXPECT_EQ(folder.read("MeridexK.OUT"),
              "      1  1000       4.000000       1.750000\r\n      2  1001       6.000000       5.250000\r\n");
}

TEST(MeridexRun, ConsoleOfTheTest)
{
    for (const char* mode : {"0", "2"}) {
        ScratchFolder folder;
        folder.write("Meridex.RND", std::string("3 0 9 1 0.05 ") + mode + "\r\n");
        folder.write("Meridex.GEO", geoLines(3));
        folder.write("Meridex.DAT", countLines(3, 1, "2", "1.0"));
        LineCollector console;
        runMeridex(folder.path(), console, fixedTime);
        std::vector<std::string> expected;
        // Only mode 0 prints the title line before the reading line.
        if (std::string(mode) == "0") expected.push_back(" Wexleyの集積性");
        expected.push_back(" データを読み込み中...");
        expected.push_back(" 計算を開始しました...");
        // The 21 step lines are numbered right-aligned in three columns; NSIM is 9, so no progress
        // lines appear between them.
        for (int l = 1; l <= 21; ++l) {
            std::string scale = std::to_string(l);
            expected.push_back(" " + std::string(3 - scale.size(), ' ') + scale + " / 21     10:15:00");
        }
        EXPECT_EQ(console.lines, expected) << mode;
    }
}

TEST(MeridexRun, LevelWithAnObservedTotalOfTenPointSeven)
{
    // Shares 1/4, 1/4, 1/2 add up to exactly 1, so no simulated case is dropped.
    SimulationSettings settings;
    settings.iseed = 5;
    settings.nsim = 40;
    settings.nstrata = 1;
    // Expected counts 1, 1 and 2 out of 4 give the shares 1/4, 1/4 and 1/2.
    const std::vector<RegionCoordinateRecord> regions{{1, 135.0f, 35.0f}, {2, 135.1f, 35.0f}, {3, 135.2f, 35.1f}};
    const std::vector<StratumCountRecord> records{{1, 1, 3.7f, 1.0f}, {2, 1, 2.0f, 1.0f}, {3, 1, 5.0f, 2.0f}};
    RandomGenerator generator;
    generator.ranIni(settings.iseed);
    LineCollector report;
    LineCollector console;
    const PreparedData data = prepareData(settings, regions, records, generator, report, console);

    // The observed counts add up to 10.7, yet the run works with 10 cases.
    EXPECT_EQ(data.ncas, 10);
    // The parentheses repeat the summation order, so the float value matches the engine's bit for
    // bit.
    const float sumk = (3.7f + 2.0f) + 5.0f;
    for (std::size_t s = 0; s < 40; ++s) {
        const float* row = data.simcnt.row(s);
        // Every replication places exactly NCAS = 10 cases.
        EXPECT_EQ(std::accumulate(row, row + 3, 0.0f), 10.0f) << "replication " << s + 1;
    }
    EXPECT_EQ(data.expectedShares[2], (sumk * 0.5f) / 10.0f);
    // For area 1 the share is 0.25, so δ·p − p² is 0.25 − 0.0625; off the diagonal against area 3
    // it is 0 − 0.25 × 0.5.
    EXPECT_EQ(data.vcov(0, 0), (sumk * (0.25f - 0.0625f)) / 10.0f);
    EXPECT_EQ(data.vcov(0, 2), (sumk * (0.0f - 0.125f)) / 10.0f);
    // The row after the NSIM replications holds the observed counts, with 3.7 stored as 3.
    EXPECT_EQ(std::vector<float>(data.simcnt.row(40), data.simcnt.row(40) + 3), (std::vector<float>{3, 2, 5}));
}

TEST(MeridexRun, NoReplicationsFillsOnlyTheObservedRow)
{
    ScratchFolder folder;
    // With NSIM 0 the observed row is the only one ranked.
    folder.write("Meridex.RND", "3 0 0 1 0.05 2\r\n");
    folder.write("Meridex.GEO", geoLines(3));
    folder.write("Meridex.DAT", "1000 1 6 1.0\r\n1001 1 1 1.0\r\n1002 1 1 2.0\r\n");
    LineCollector console;
    runMeridex(folder.path(), console, fixedTime);
    const auto report = linesOf(folder.read("MeridexO.OUT"));
    // The observed value ranks 1 of 1, so the adjusted P-value is 1.
    EXPECT_EQ(report.at(31), " Monte Carlo Rank .......:    1/      1");
    EXPECT_EQ(report.at(32), " Adjusted P-value .......: 1.0000000");
}

TEST(MeridexRun, DegenerateInputsGiveAReadableReport)
{
    struct Case {
        const char* what;
        std::string geo;
        std::string dat;
    };
    // The cases cover one area, one area holding every expected case, no expected values at all,
    // and empty input files.
    const Case cases[] = {
        {"one area", "1000 135.0 35.0\r\n", "1000 1 7 3.0\r\n"},
        {"all cases expected in one area", geoLines(3), "1000 1 4 5.0\r\n1001 1 2 0\r\n1002 1 1 0\r\n"},
        {"no expected values", geoLines(3), "1000 1 4 0\r\n1001 1 2 0\r\n1002 1 1 0\r\n"},
        {"no areas", "", ""},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("Meridex.RND", "3 0 19 1 0.05 2\r\n");
        folder.write("Meridex.GEO", c.geo);
        folder.write("Meridex.DAT", c.dat);
        LineCollector console;
        runMeridex(folder.path(), console, fixedTime);
        const std::string report = folder.read("MeridexO.OUT");
        const auto lines = linesOf(report);
        EXPECT_EQ(report.find("nan"), std::string::npos) << c.what;
        EXPECT_EQ(report.find("**"), std::string::npos) << c.what << "\n" << report;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), " */"), 1) << c.what;
    }
}
