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

#include "LibraryFixture.h"
#include "ProcessHelper.h"

namespace velatra::installers_test {
namespace {
namespace fs = std::filesystem;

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
        if (ReadFile(root / file) != ReadFile(kPayloadDir / file)) return file.string();
    return {};
}

// A data root holding only copies of the two programs, as start-up leaves it.
fs::path DataRootWithInstallers()
{
    const fs::path root = FreshFolder("velatra-install");
    fs::copy_file(kBinDir / "SysData.exe", root / "SysData.exe");
    fs::copy_file(kBinDir / "Data.exe", root / "Data.exe");
    return root;
}

int RunAlone(const fs::path& root, const char* program, std::string* output = nullptr)
{
    const fs::path log = root.parent_path() / (root.filename().string() + "-" + program + ".log");
    const int status = Wait(Start(root / program, root, log));
    if (output) *output = ReadFile(log);
    fs::remove(log);
    return status;
}

TEST(Installers, BothAtOnceLeaveACompleteLibraryWhenTheMarkerAppears)
{
    ASSERT_FALSE(PayloadFiles().empty());
    for (int round = 0; round < 6; ++round) {
        const fs::path root = DataRootWithInstallers();
        const fs::path logs = FreshFolder("velatra-install-logs");
        // Alternate which one starts first.
        const char* first = round % 2 ? "Data.exe" : "SysData.exe";
        const char* second = round % 2 ? "SysData.exe" : "Data.exe";
        const auto a = Start(root / first, root, logs / "first.log");
        const auto b = Start(root / second, root, logs / "second.log");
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
        EXPECT_EQ(Wait(a), 0) << ReadFile(logs / "first.log");
        EXPECT_EQ(Wait(b), 0) << ReadFile(logs / "second.log");
        EXPECT_EQ(difference, "") << "round " << round;
        EXPECT_TRUE(fs::is_directory(root / "Data" / "Source"));
        EXPECT_TRUE(fs::is_directory(root / "SysData" / "coord"));
        // No temporary file is left behind.
        for (const auto& item : fs::recursive_directory_iterator(root))
            EXPECT_EQ(item.path().string().find(".part"), std::string::npos) << item.path();
        fs::remove_all(root);
        fs::remove_all(logs);
    }
}

TEST(Installers, TheMarkerWaitsForTheSecondInstaller)
{
    for (const auto& [first, second] : {std::pair{"SysData.exe", "Data.exe"}, std::pair{"Data.exe", "SysData.exe"}}) {
        const fs::path root = DataRootWithInstallers();
        ASSERT_EQ(RunAlone(root, first), 0);
        EXPECT_FALSE(fs::exists(root / "Data" / "Ver200.ini")) << first << " alone wrote the marker";
        ASSERT_EQ(RunAlone(root, second), 0);
        EXPECT_TRUE(fs::exists(root / "Data" / "Ver200.ini"));
        EXPECT_EQ(FirstDifference(root), "");
        fs::remove_all(root);
    }
}

TEST(Installers, DataLeavesTheControlFileTemplateInTheDataRoot)
{
    // Reset to the installed state, and a window whose control file and working
    // copy are both missing, take the template NoName.vlt from the data root;
    // start-up copies the program folder's template only into Data/Source.
    const fs::path root = DataRootWithInstallers();
    ASSERT_EQ(RunAlone(root, "Data.exe"), 0);
    const std::string installed = ReadFile(root / "NoName.vlt");
    EXPECT_FALSE(installed.empty());
    EXPECT_EQ(installed, ReadFile(kBinDir / "NoName.vlt"));
    fs::remove_all(root);
}

TEST(Installers, DamagedFilesOfAnEarlierRunAreReplaced)
{
    const fs::path root = DataRootWithInstallers();
    fs::create_directories(root / "SysData" / "coord");
    std::ofstream(root / "SysData" / "coord" / "13.dat") << "13101,999";  // cut short
    std::ofstream(root / "SysData" / "coord" / "MaxMin.dat") << "";
    const auto a = Start(root / "SysData.exe", root, root.string() + "-a.log");
    const auto b = Start(root / "Data.exe", root, root.string() + "-b.log");
    EXPECT_EQ(Wait(a), 0);
    EXPECT_EQ(Wait(b), 0);
    fs::remove(a.output);
    fs::remove(b.output);
    EXPECT_TRUE(fs::exists(root / "Data" / "Ver200.ini"));
    EXPECT_EQ(FirstDifference(root), "");
    fs::remove_all(root);
}

TEST(Installers, AnInstallThatCannotFinishEndsWithAMessageAndNoMarker)
{
    const fs::path root = DataRootWithInstallers();
    std::ofstream(root / "SysData") << "a file where the folder belongs";
    std::string message;
    EXPECT_NE(RunAlone(root, "SysData.exe", &message), 0);
    EXPECT_NE(message.find("SysData"), std::string::npos) << message;
    EXPECT_NE(message.find("できませんでした"), std::string::npos) << message;
    EXPECT_EQ(RunAlone(root, "Data.exe"), 0);
    EXPECT_FALSE(fs::exists(root / "Data" / "Ver200.ini"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace velatra::installers_test
