// SysData.exe and Data.exe run as start-up runs them: copied alone into a data
// root, started there at the same time without arguments. The marker must
// not appear before both installs are complete.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_test_support.h"
#include "library_fixture.h"

namespace velatra::installers::testing {
namespace {
namespace fs = std::filesystem;
using velatra::engines::testing::readFile;
using velatra::engines::testing::ScratchFolder;
using velatra::engines::testing::startProgram;
using velatra::engines::testing::waitProgram;

const fs::path kBinDir = VELATRA_BIN_DIR;

// Every payload file (SysData and Data) with its path relative to the data root.
std::vector<fs::path> PayloadFiles()
{
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(kPayloadDir))
        if (item.is_regular_file()) files.push_back(fs::relative(item.path(), kPayloadDir));
    return files;
}

// The first payload file that is missing or differs below the root; empty when none.
std::string FirstDifference(const fs::path& root)
{
    for (const auto& file : PayloadFiles())
        if (readFile(root / file) != readFile(kPayloadDir / file)) return file.string();
    return {};
}

// A data root holding only copies of the two programs, as start-up leaves it.
struct DataRootWithInstallers {
    DataRootWithInstallers()
    {
        fs::copy_file(kBinDir / "SysData.exe", folder.path() / "SysData.exe");
        fs::copy_file(kBinDir / "Data.exe", folder.path() / "Data.exe");
    }
    ScratchFolder folder{"velatra_install"};
    ScratchFolder logs{"velatra_install_logs"};  // outside the root, so no check sees them
    const fs::path& root = folder.path();
};

int RunAlone(const DataRootWithInstallers& data, const char* program, std::string* output = nullptr)
{
    const fs::path log = data.logs.path() / (std::string(program) + ".log");
    const int status = waitProgram(startProgram(data.root / program, data.root, log));
    if (output) *output = readFile(log);
    return status;
}

TEST(Installers, BothAtOnceLeaveACompleteLibraryWhenTheMarkerAppears)
{
    ASSERT_FALSE(PayloadFiles().empty());
    for (int round = 0; round < 6; ++round) {
        const DataRootWithInstallers data;
        const fs::path& root = data.root;
        // Alternate which one starts first.
        const char* first = round % 2 ? "Data.exe" : "SysData.exe";
        const char* second = round % 2 ? "SysData.exe" : "Data.exe";
        const auto a = startProgram(root / first, root, data.logs.path() / "first.log");
        const auto b = startProgram(root / second, root, data.logs.path() / "second.log");
        // Watch for the marker as start-up does, and check the library the moment it shows.
        std::string difference = "marker never appeared";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(root / "Data" / "Ver200.ini")) {
                difference = FirstDifference(root);
                break;
            }
            std::this_thread::yield();
        }
        EXPECT_EQ(waitProgram(a), 0) << readFile(a.output);
        EXPECT_EQ(waitProgram(b), 0) << readFile(b.output);
        EXPECT_EQ(difference, "") << "round " << round;
        EXPECT_TRUE(fs::is_directory(root / "Data" / "Source"));
        EXPECT_TRUE(fs::is_directory(root / "SysData" / "coord"));
        // No temporary file is left behind.
        for (const auto& item : fs::recursive_directory_iterator(root))
            EXPECT_EQ(item.path().string().find(".part"), std::string::npos) << item.path();
    }
}

TEST(Installers, TheMarkerWaitsForTheSecondInstaller)
{
    for (const auto& [first, second] : {std::pair{"SysData.exe", "Data.exe"}, std::pair{"Data.exe", "SysData.exe"}}) {
        const DataRootWithInstallers data;
        ASSERT_EQ(RunAlone(data, first), 0);
        EXPECT_FALSE(fs::exists(data.root / "Data" / "Ver200.ini")) << first << " alone wrote the marker";
        ASSERT_EQ(RunAlone(data, second), 0);
        EXPECT_TRUE(fs::exists(data.root / "Data" / "Ver200.ini"));
        EXPECT_EQ(FirstDifference(data.root), "");
    }
}

TEST(Installers, DataLeavesTheControlFileTemplateInTheDataRoot)
{
    // Reset to the installed state, and a window whose control file and working
    // copy are both missing, take the template NoName.vlt from the data root;
    // start-up copies the program folder's template only into Data/Source.
    const DataRootWithInstallers data;
    ASSERT_EQ(RunAlone(data, "Data.exe"), 0);
    const std::string installed = readFile(data.root / "NoName.vlt");
    EXPECT_FALSE(installed.empty());
    EXPECT_EQ(installed, readFile(kBinDir / "NoName.vlt"));
}

TEST(Installers, DamagedFilesOfAnEarlierRunAreReplaced)
{
    const DataRootWithInstallers data;
    const fs::path& root = data.root;
    fs::create_directories(root / "SysData" / "coord");
    std::ofstream(root / "SysData" / "coord" / "13.dat") << "13101,999";  // cut short
    std::ofstream(root / "SysData" / "coord" / "MaxMin.dat") << "";
    const auto a = startProgram(root / "SysData.exe", root, data.logs.path() / "a.log");
    const auto b = startProgram(root / "Data.exe", root, data.logs.path() / "b.log");
    EXPECT_EQ(waitProgram(a), 0) << readFile(a.output);
    EXPECT_EQ(waitProgram(b), 0) << readFile(b.output);
    EXPECT_TRUE(fs::exists(root / "Data" / "Ver200.ini"));
    EXPECT_EQ(FirstDifference(root), "");
}

TEST(Installers, AnInstallThatCannotFinishEndsWithAMessageAndNoMarker)
{
    const DataRootWithInstallers data;
    std::ofstream(data.root / "SysData") << "a file where the folder belongs";
    std::string message;
    EXPECT_NE(RunAlone(data, "SysData.exe", &message), 0);
    EXPECT_NE(message.find("SysData"), std::string::npos) << message;
    EXPECT_NE(message.find("できませんでした"), std::string::npos) << message;
    EXPECT_EQ(RunAlone(data, "Data.exe"), 0);
    EXPECT_FALSE(fs::exists(data.root / "Data" / "Ver200.ini"));
}

}  // namespace
}  // namespace velatra::installers::testing
