// Sorvin.exe run as a process in a data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sorvin_test_support.h"

namespace velatra::engines {
namespace {

namespace fs = std::filesystem;
using testing::AreaInput;
using testing::RunSettings;

// Fixture folders are found through the VELATRA_SOURCE_DIR macro. Each folder holds the three
// inputs and the report that the run must reproduce byte for byte.
const fs::path kFixtures = fs::path(VELATRA_SOURCE_DIR) / "engines/sorvin/tests/data";

// grid9: a significant cluster found through a tie of two windows;
// tied_replications: replications equal to the observed ratio count, P = ALPHA.
TEST(SorvinProgram, ReportsOfTheFixturesMatchTheWorkedOutFiles)
{
    // Each fixture gets a fresh scratch folder. This matters because fs::copy_file with default
    // options fails when the target already exists, so files from one fixture must not reach the
    // next.
    for (const char* fixture : {"grid9", "tied_replications"}) {
        testing::ScratchFolder folder;
        for (const char* name : {"sorvin.RND", "sorvin.GEO", "sorvin.dat"}) {
            fs::copy_file(kFixtures / fixture / name, folder.path() / name);
        }
        const testing::ProgramRun run = testing::runSorvin(folder.path());
        ASSERT_EQ(run.status, 0) << fixture << ": " << run.output;
        // The report is compared whole, so any change in spacing or line ends in sorvin.OUT fails
        // this check.
        EXPECT_EQ(folder.read("sorvin.OUT"), testing::readFile(kFixtures / fixture / "sorvin.OUT.expected")) << fixture;
    }
}

// Runs four areas with 200 replications and checks the console line by line.
TEST(SorvinProgram, ConsoleShowsBothPhases)
{
    testing::ScratchFolder folder;
    std::vector<AreaInput> areas;
    for (int i = 0; i < 4; ++i) {
        // Codes run from 1101 to 1104, x from 135 to 138 on the same y, and observed counts from 0
        // to 3. Each area expects 2.
        areas.push_back({1101 + i, 135.0f + static_cast<float>(i), 35.0f, static_cast<float>(i), 2.0f});
    }
    // The fields are, in order, iseed 1, nskip 0, nsim 200 and alpha 0.05.
    testing::writeSorvinInputs(folder.path(), {1, 0, 200, 0.05f}, areas);
    const testing::ProgramRun run = testing::runSorvin(folder.path());
    ASSERT_EQ(run.status, 0);
    // The output goes through a file so that readLines splits it and drops the CR of CR LF line
    // ends.
    folder.write("console.txt", run.output);
    const auto console = testing::readLines(folder.path() / "console.txt");
    // The expected 205 lines are 3 opening lines, 2 progress lines (at 100 and 200 of 200) and 200
    // further lines.
    ASSERT_EQ(console.size(), 3u + 2u + 200u);
    EXPECT_EQ(console[0], " Brannockの集積性");
    EXPECT_EQ(console[1], " データを読み込み中...");
    EXPECT_EQ(console[2], " 計算を開始しました...");
    EXPECT_EQ(console[3], " 1/2-  100 /  200");
    EXPECT_EQ(console[4], " 1/2-  200 /  200");
    EXPECT_EQ(console[5].substr(0, 6), "     1");
    // The first further line starts with 1, right-aligned in six columns, and is 21 characters
    // long.
    EXPECT_EQ(console[5].size(), 21u);
}

// Each case sets the number of areas written, how many sorvin.dat lines survive and NSIM. message
// is a substring that the console must contain; by default it is the same word the first console
// check looks for.
struct FailureCase {
    const char* name;
    std::size_t areas;
    std::size_t countRecords;
    std::int32_t nsim;
    const char* message = "エラー";  // part of the console message
};

// Each ends with a non-zero status and a report that holds only " /*",
// whatever the report held before.
TEST(SorvinProgram, BadInputEndsWithAnErrorAndTheOpeningLineOnly)
{
    // The cases are, in order: one area past the 3342 accepted below; 12 areas with only 11 count
    // records; NSIM one above 10000; and NSIM of -1.
    const FailureCase cases[] = {
        {"a 3343rd area", 3343, 3343, 9},
        {"fewer count records than areas", 12, 11, 9},
        {"more than 10000 replications", 12, 12, 10001, "sorvin.RND: 繰り返し回数 NSIM は 10000 以下にしてください"},
        {"a negative number of replications", 12, 12, -1, "sorvin.RND: 繰り返し回数 NSIM が負です"},
    };
    for (const FailureCase& c : cases) {
        testing::ScratchFolder folder;
        std::vector<AreaInput> areas;
        for (std::size_t i = 0; i < c.areas; ++i) {
            // Codes start at 1000. Positions step 0.01 across 100 columns, then move up one row,
            // so all 3343 areas have distinct coordinates.
            areas.push_back({static_cast<std::int32_t>(1000 + i), 130.0f + 0.01f * static_cast<float>(i % 100),
                             33.0f + 0.01f * static_cast<float>(i / 100), 1.0f, 1.0f});
        }
        testing::writeSorvinInputs(folder.path(), {1, 0, c.nsim, 0.05f}, areas);
        // Drop count records from the end.
        auto dat = testing::readLines(folder.path() / "sorvin.dat");
        // This shortens the file only when countRecords is below areas; equal counts keep every
        // record.
        dat.resize(c.countRecords);
        testing::writeLines(folder.path() / "sorvin.dat", dat);
        // A previous report is planted so the test can check that an error rewrites it rather than
        // leaving it in place.
        folder.write("sorvin.OUT", " an old report\r\n");

        const testing::ProgramRun run = testing::runSorvin(folder.path());
        EXPECT_NE(run.status, 0) << c.name;
        EXPECT_NE(run.status, -1) << c.name;  // an error end, not a crash
        EXPECT_EQ(folder.read("sorvin.OUT"), " /*\r\n") << c.name;
        EXPECT_NE(run.output.find("エラー"), std::string::npos) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << ": " << run.output;
    }
}

struct CapacityCase {
    const char* name;
    std::size_t areas;
    std::int32_t nsim;
};

// The capacities themselves are accepted: 3342 areas, 10000 replications.
TEST(SorvinProgram, RunsAtTheCapacities)
{
    // One case has the most areas with a single replication; the other has few areas with the most
    // replications.
    const CapacityCase cases[] = {
        {"3342 areas", 3342, 1},
        {"10000 replications", 4, 10000},
    };
    for (const CapacityCase& c : cases) {
        testing::ScratchFolder folder;
        std::vector<AreaInput> areas;
        for (std::size_t i = 0; i < c.areas; ++i) {
            // Observed counts cycle 0, 1, 2 so that the areas differ in rate.
            areas.push_back({static_cast<std::int32_t>(1000 + i), 130.0f + 0.01f * static_cast<float>(i % 100),
                             33.0f + 0.01f * static_cast<float>(i / 100), static_cast<float>(i % 3), 1.0f});
        }
        testing::writeSorvinInputs(folder.path(), {1, 0, c.nsim, 0.05f}, areas);
        const testing::ProgramRun run = testing::runSorvin(folder.path());
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.output;
        const auto report = testing::readLines(folder.path() / "sorvin.OUT");
        const auto blockEnd = std::find(report.begin(), report.end(), " */");
        ASSERT_NE(blockEnd, report.end()) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(report.end() - blockEnd - 1), c.areas) << c.name;
        char rank[16];
        // For nsim 10000 this gives "/  10001": the slash plus seven columns, which is the 8
        // characters compared below.
        std::snprintf(rank, sizeof rank, "/%7d", c.nsim + 1);
        const auto rankLine = std::find_if(report.begin(), blockEnd, [](const std::string& line) {
            // rfind with position 0 acts as a starts-with test.
            return line.rfind(" Monte Carlo Rank .......:", 0) == 0;
        });
        ASSERT_NE(rankLine, blockEnd) << c.name;
        EXPECT_EQ(rankLine->substr(rankLine->size() - 8), rank) << c.name;
    }
}

TEST(SorvinProgram, MissingInputsAreCreatedEmptyAndEndTheRun)
{
    testing::ScratchFolder folder;
    const testing::ProgramRun run = testing::runSorvin(folder.path());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.status, -1);
    EXPECT_EQ(folder.read("sorvin.OUT"), " /*\r\n");
    for (const char* name : {"sorvin.RND", "sorvin.GEO", "sorvin.dat"}) {
        EXPECT_TRUE(folder.exists(name)) << name;
    }
}

}  // namespace
}  // namespace velatra::engines
