/*
 * Tests how engines find and open files in a folder. Input names match existing files without
 * regard to case, and a missing input is created empty. An output file keeps its old contents
 * until its first line is written; from then on it holds only the new lines, each of which reaches
 * the file at once. A fixture gives each test its own empty folder under the system temp directory
 * and removes it afterwards.
 */
#include "common/engine_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using namespace velatra::engines;

namespace {

class EngineFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The run's random seed is shared by every test in a run, so the test name is what keeps
        // the folders of different tests apart.
        folder_ = fs::temp_directory_path() /
                  ("engine_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left under the same name by an earlier run that stopped before TearDown,
        // so each test starts with an empty folder.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string content(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads the raw bytes in binary mode, so a "\r\n" line end is compared exactly as written.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path folder_;
};

}  // namespace

TEST_F(EngineFiles, MissingInputIsCreatedEmpty)
{
    // A missing input reads as empty text, and the call leaves an empty file with that exact name
    // behind.
    EXPECT_EQ(openInputFile("Meridex.GEO", folder_), "");
    EXPECT_TRUE(fs::exists(folder_ / "Meridex.GEO"));
}

TEST_F(EngineFiles, NamesMatchWithoutRegardToCase)
{
    write(folder_ / "Sorvin.DAT", "1 2 3 4\r\n");
    // The lower-case request resolves to the name as it is stored on disk.
    EXPECT_EQ(resolveEngineFile("sorvin.dat", folder_), folder_ / "Sorvin.DAT");
    EXPECT_EQ(openInputFile("sorvin.dat", folder_), "1 2 3 4\r\n");
    // Matching by case must reuse the stored file rather than create a second one under the
    // requested spelling.
    EXPECT_FALSE(fs::exists(folder_ / "sorvin.dat"));
}

TEST_F(EngineFiles, OutputKeepsOldContentUntilItsFirstLine)
{
    write(folder_ / "MeridexK.OUT", "old line\r\n");
    {
        // Opening alone must not truncate: the old line is still there while the object lives and
        // after it is destroyed.
        OutputFile out("MeridexK.OUT", folder_);
        EXPECT_EQ(content(folder_ / "MeridexK.OUT"), "old line\r\n");
    }
    EXPECT_EQ(content(folder_ / "MeridexK.OUT"), "old line\r\n");
    {
        OutputFile out("meridexk.out", folder_);
        // The first written line replaces the old content, and the case-insensitive name again
        // reaches the stored "MeridexK.OUT".
        out.writeLine(" a");
        // Each line is in the file at once.
        EXPECT_EQ(content(folder_ / "MeridexK.OUT"), " a\r\n");
        out.writeLine(" b");
    }
    EXPECT_EQ(content(folder_ / "MeridexK.OUT"), " a\r\n b\r\n");
    EXPECT_FALSE(fs::exists(folder_ / "meridexk.out"));
}
