// A payload cut short anywhere is refused with the file it was cut in named,
// and nothing is read past its end.
#include "installer.h"
#include "payload_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include <stdlib.h>

namespace velatra::installers {
namespace {

// "VLTPAK1\n" (8 bytes); SysData/coord/01.dat: name length at 8, name at 12,
// size at 32, bytes at 40 to 46; geo.dat: name length at 46, name at 50, size
// at 57, bytes at 65 to 68.
std::string TwoFiles()
{
    std::string image;
    AppendToArchive(image, "SysData/coord/01.dat", "abcdef");
    AppendToArchive(image, "geo.dat", "xyz");
    return image;
}

TEST(PayloadArchive, ACutPayloadIsRefusedWithTheFileNamed)
{
    const std::string image = TwoFiles();
    ASSERT_EQ(image.size(), 68u);
    const struct {
        std::size_t kept;
        const char* named;  // nullptr: the whole archive
    } cases[] = {
        {68, nullptr},
        {67, "geo.dat"},                     // inside its bytes
        {65, "geo.dat"},                     // before its first byte
        {60, "geo.dat"},                     // inside its size field
        {53, "(\"geo\")"},                   // inside its name
        {53, "SysData/coord/01.dat"},        // ... which follows this one
        {48, "after SysData/coord/01.dat"},  // inside the length of its name
        {43, "SysData/coord/01.dat"},        // inside the first file's bytes
        {10, "its first file"},
    };
    for (const auto& c : cases) {
        const auto* begin = reinterpret_cast<const unsigned char*>(image.data());
        std::vector<ArchiveEntry> entries;
        std::string error;
        const bool read = ReadArchive(begin, begin + c.kept, entries, error);
        if (!c.named) {
            ASSERT_TRUE(read) << error;
            ASSERT_EQ(entries.size(), 2u);
            EXPECT_EQ(entries[1].path, "geo.dat");
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[1].data), entries[1].size), "xyz");
            continue;
        }
        EXPECT_FALSE(read) << c.kept;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.kept << ": " << error;
        for (const ArchiveEntry& e : entries) EXPECT_LE(e.data + e.size, begin + c.kept) << c.kept;
    }
}

TEST(PayloadArchive, AnInstallerWithACutPayloadSaysSoAndPutsNothingDown)
{
    std::string folder = (std::filesystem::temp_directory_path() / "velatra-cut-payload-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::filesystem::path root = folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(root);

    const std::string image = TwoFiles();
    const auto* begin = reinterpret_cast<const unsigned char*>(image.data());
    const std::string manifest = "SysData/coord/01.dat\t6\t0\ngeo.dat\t3\t0\n";
    const auto* manifestBegin = reinterpret_cast<const unsigned char*>(manifest.data());
    std::ostringstream err;
    std::streambuf* const saved = std::cerr.rdbuf(err.rdbuf());
    const int status =
        RunInstaller("SysData.exe", begin, begin + 67, manifestBegin, manifestBegin + manifest.size(), {"SysData"});
    std::cerr.rdbuf(saved);
    std::filesystem::current_path(previous);

    EXPECT_NE(status, 0);
    EXPECT_NE(err.str().find("geo.dat"), std::string::npos) << err.str();
    EXPECT_TRUE(std::filesystem::is_empty(root));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace velatra::installers
