/*
 * Checks Quillon in two ways: as a separate process, comparing exit status, console text and
 * MeridexK.OUT with worked-out fixtures, and by calling runQuillon directly with a LineCollector
 * that keeps the console lines. Each case gets its own scratch folder. The failing cases check
 * that a MeridexK.OUT written beforehand stays as it was.
 */
#include "quillon_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_error.h"
#include "engine_test_support.h"

using namespace velatra::engines;
using namespace velatra::engines::testing;

namespace {

const std::filesystem::path kFixtures = QUILLON_FIXTURES;
const std::filesystem::path kProgram = std::filesystem::path(VELATRA_BIN_DIR) / "Quillon.exe";

const std::string kTwoAreas = "1 135.0 35.0\r\n2 136.0 36.0\r\n";
// One level for the two areas: observed 3 and 4 (total 7), expected 2.5 and 7.5 (total 10).
const std::string kOneLevel = "1 1 3 2.5\r\n2 1 4 7.5\r\n";

}  // namespace

TEST(Quillon, ProcessRunsProduceTheWorkedOutTables)
{
    for (const char* mode : {"rescaled", "unchanged"}) {
        ScratchFolder folder;
        folder.copyFrom(kFixtures / mode);
        // A stale table shows that the run rewrites the file rather than leaving it in place.
        folder.write("MeridexK.OUT", "stale\r\n");
        const ProgramRun run = runProgram(kProgram, folder.path());
        EXPECT_EQ(run.status, 0) << mode << run.output;
        EXPECT_EQ(folder.read("MeridexK.OUT"), readFile(kFixtures / mode / "MeridexK.OUT.expected")) << mode;
        // The console line echoes the run mode from the fixture's settings: 1 for the unchanged
        // fixture, 2 for the rescaled one.
        const std::string modeValue = std::string(mode) == "unchanged" ? "1" : "2";
        EXPECT_EQ(run.output, " データを読み込み中... " + modeValue + "\n") << mode;
    }
}

TEST(Quillon, OneLevelInBothRunModes)
{
    struct Case {
        const char* mode;
        std::string table;
    };
    // Rescaling multiplies each expected count by 7 / 10, so 2.5 becomes 1.75 and 7.5 becomes
    // 5.25. Mode 0 rescales like mode 2; only mode 1 keeps 2.5 and 7.5.
    const Case cases[] = {
        {"1", "      1     1       3.000000       2.500000\r\n      2     2       4.000000       7.500000\r\n"},
        {"2", "      1     1       3.000000       1.750000\r\n      2     2       4.000000       5.250000\r\n"},
        {"0", "      1     1       3.000000       1.750000\r\n      2     2       4.000000       5.250000\r\n"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        // The fourth settings value is the level count and the last is the run mode.
        folder.write("Meridex.RND", std::string("0 0 0 1 0.05 ") + c.mode + "\r\n");
        folder.write("Meridex.GEO", kTwoAreas);
        folder.write("Meridex.DAT", kOneLevel);
        LineCollector console;
        velatra::quillon::runQuillon(folder.path(), console);
        EXPECT_EQ(folder.read("MeridexK.OUT"), c.table) << c.mode;
    }
}

TEST(Quillon, NoticesGoToTheConsole)
{
    ScratchFolder folder;
    folder.write("Meridex.RND", "0 0 0 2 0.05 1\r\n");
    folder.write("Meridex.GEO", kTwoAreas);
    // Two levels with fractional observed counts and zero expected counts. The run must print S=0
    // twice and NCAS=0 once, and write an all-zero table.
    folder.write("Meridex.DAT", "1 1 0.5 0\r\n2 1 0.2 0\r\n1 2 0.5 1\r\n2 2 0 3\r\n");
    LineCollector console;
    velatra::quillon::runQuillon(folder.path(), console);
    EXPECT_EQ(console.lines, (std::vector<std::string>{" データを読み込み中... 1", " S=0", " S=0", " NCAS=0"}));
    EXPECT_EQ(folder.read("MeridexK.OUT"),
              "      1     1       0.000000       0.000000\r\n      2     2       0.000000       0.000000\r\n");
}

TEST(Quillon, EmptyCoordinateFileLeavesTheTableAsItWas)
{
    ScratchFolder folder;
    folder.write("Meridex.RND", "0 0 0 1 0.05 1\r\n");
    folder.write("MeridexK.OUT", "previous\r\n");
    LineCollector console;
    velatra::quillon::runQuillon(folder.path(), console);  // Meridex.GEO and Meridex.DAT are missing
    EXPECT_EQ(console.lines, (std::vector<std::string>{" データを読み込み中... 1", " NCAS=0"}));
    EXPECT_EQ(folder.read("MeridexK.OUT"), "previous\r\n");
    // The run creates the missing input files as empty files.
    EXPECT_TRUE(folder.exists("Meridex.GEO"));
    EXPECT_TRUE(folder.exists("Meridex.DAT"));
}

TEST(Quillon, FailuresEndNonZeroAndKeepThePreviousTable)
{
    struct Case {
        const char* what;
        std::string settings;
        std::string coordinates;
        std::string counts;
    };
    // Each case spoils one input. The last two show that all six settings values must be present.
    const Case cases[] = {
        {"code with a point", "0 0 0 1 0.05 1\r\n", "1.0 135 35\r\n", kOneLevel},
        {"letters in a count", "0 0 0 1 0.05 1\r\n", kTwoAreas, "1 1 3 2.5\r\n2 1 four 7.5\r\n"},
        {"too few count records", "0 0 0 2 0.05 1\r\n", kTwoAreas, kOneLevel},
        {"empty settings", "", kTwoAreas, kOneLevel},
        {"settings cut short", "0 0 0 1 0.05\r\n", kTwoAreas, kOneLevel},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("Meridex.RND", c.settings);
        folder.write("Meridex.GEO", c.coordinates);
        folder.write("Meridex.DAT", c.counts);
        folder.write("MeridexK.OUT", "previous\r\n");
        const ProgramRun run = runProgram(kProgram, folder.path());
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find("エラー"), std::string::npos) << c.what << run.output;
        EXPECT_EQ(folder.read("MeridexK.OUT"), "previous\r\n") << c.what;
    }
}

// 3401 areas is one more than kMaxTableRegions, so the call must throw before the table is
// touched.
TEST(Quillon, CapacityOfAreas)
{
    ScratchFolder folder;
    folder.write("Meridex.RND", "0 0 0 0 0.05 1\r\n");
    std::string coordinates;
    for (int i = 1; i <= 3401; ++i) coordinates += std::to_string(i) + " 135 35\r\n";
    folder.write("Meridex.GEO", coordinates);
    folder.write("MeridexK.OUT", "previous\r\n");
    LineCollector console;
    EXPECT_THROW(velatra::quillon::runQuillon(folder.path(), console), EngineError);
    EXPECT_EQ(folder.read("MeridexK.OUT"), "previous\r\n");
}
