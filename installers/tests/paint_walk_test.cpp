// The painter walks the drawing list and each prefecture's coordinate file
// side by side, switching a block on by its header code and looking one entry
// ahead at a header it has passed. A full drawing list (every area of the
// sample data, the lake lines sorted after them) must reach every block of its
// own code and no other: this holds only while the blocks stand in the order
// the list is sorted in, lakes included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "library_fixture.h"

namespace velatra::installers::testing {
namespace {

const std::filesystem::path kBinDir = VELATRA_BIN_DIR;

// (entry code, block header line number) of every block switched on.
using Painted = std::set<std::pair<std::string, int>>;

Painted Walk(const std::vector<std::string>& list)
{
    Painted painted;
    std::map<std::string, CoordFile> files;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::string pp = list[k].substr(0, 2);
        const std::string name =
            (list[k].size() == 2 ? prefectureFileName(std::stoi(pp)) : areaFileName(std::stoi(pp))).toStdString();
        if (!files.count(name)) files[name] = readCoordFile(WinPath(kCoordDir / name));
        for (const CoordRecord& r : files[name].records) {
            if (r.kind != CoordRecord::Kind::Header) continue;
            const std::string header = r.code().toStdString();
            const std::string& entry = list[k];
            if (header.compare(0, entry.size(), entry) == 0) {
                painted.insert({entry, r.number});
            } else if (entry < header.substr(0, entry.size()) && k + 1 < list.size()) {
                const std::string& next = list[k + 1];
                if (header.compare(0, next.size(), next) == 0) {
                    ++k;
                    painted.insert({next, r.number});
                } else if (next.substr(0, 2) == pp) {
                    ++k;
                } else {
                    break;
                }
            }
        }
    }
    return painted;
}

// Every header of the files the list reaches, as (code it belongs to, line number).
Painted Expected(const std::vector<std::string>& list)
{
    Painted expected;
    std::set<std::string> wanted(list.begin(), list.end());
    std::set<std::string> files;
    for (const auto& code : list) files.insert(code.substr(0, 2) + (code.size() == 2 ? "k.dat" : ".dat"));
    for (const auto& name : files) {
        const auto lines = ReadTextFile(kCoordDir / name).lines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].size() < 14 || lines[i].compare(6, 8, "99999999") != 0) continue;
            const std::string code = name.size() == 7 ? lines[i].substr(0, 2) : lines[i].substr(0, 5);
            if (wanted.count(code)) expected.insert({code, static_cast<int>(i) + 1});
        }
    }
    return expected;
}

// The sorted drawing list of a municipal map of the sample data: area lines
// first, then the lake lines of every prefecture (their leading "X" sorts them last).
std::vector<std::string> MunicipalList()
{
    std::vector<std::string> areas;
    std::set<std::string> prefectures;
    for (const auto& line : ReadTextFile(kBinDir / "default.dat").lines) {
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        areas.push_back(line.substr(0, 5));
        prefectures.insert(line.substr(0, 2));
    }
    std::sort(areas.begin(), areas.end());
    std::vector<std::string> lakes;
    for (const auto& lake : kLakeCodes)
        if (prefectures.count(lake.substr(0, 2))) lakes.push_back(lake);
    std::sort(lakes.begin(), lakes.end());
    areas.insert(areas.end(), lakes.begin(), lakes.end());
    return areas;
}

TEST(PaintWalk, EveryMunicipalAndLakeBlockIsPaintedForItsOwnEntry)
{
    const auto list = MunicipalList();
    ASSERT_GT(list.size(), 1900u);
    const Painted painted = Walk(list);
    const Painted expected = Expected(list);
    std::vector<std::pair<std::string, int>> missed, stray;
    std::set_difference(expected.begin(), expected.end(), painted.begin(), painted.end(), std::back_inserter(missed));
    std::set_difference(painted.begin(), painted.end(), expected.begin(), expected.end(), std::back_inserter(stray));
    EXPECT_TRUE(missed.empty()) << missed.front().first << " not painted";
    EXPECT_TRUE(stray.empty()) << stray.front().first << " painted with a block of another code";
}

TEST(PaintWalk, EveryPrefectureOutlineIsPaintedAtPrefectureLevel)
{
    std::vector<std::string> list;
    for (int p = 1; p <= 47; ++p) list.push_back(Pref(p));
    const Painted painted = Walk(list);
    EXPECT_EQ(painted, Expected(list));
    std::set<std::string> reached;
    for (const auto& [code, line] : painted) reached.insert(code);
    EXPECT_EQ(reached.size(), 47u);
}

}  // namespace
}  // namespace velatra::installers::testing
