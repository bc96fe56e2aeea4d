// The default files of the start-up table, as the build leaves them in the
// program folder: their formats, and that what they name exists.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "library_fixture.h"

namespace velatra::installers::testing {
namespace {
namespace fs = std::filesystem;

const fs::path kBinDir = VELATRA_BIN_DIR;

// Reads a file from the program folder into a TextFile whose readable, decodes and crlfOnly flags
// the tests check.
TextFile Read(const std::string& name)
{
    return ReadTextFile(kBinDir / name);
}

// Splits on any whitespace, unlike CommaFields, which the comma-separated files use.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Accepts only unsigned digit strings, so "-1" and "" both fail.
bool IsInteger(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The whole text must parse and contain a point: "35" fails and "35.0" passes. "abc." fails
// because strtod stops at the first character.
bool IsDecimal(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && text.find('.') != std::string::npos;
}

// Collects every block code in the area files except the lake codes. Codes repeated across files
// collapse into one entry, and the other tests compare against this set.
std::set<std::string> Municipalities()
{
    std::set<std::string> codes;
    for (const auto& [pp, blocks] : TheLibrary().areaFiles)
        for (const auto& block : blocks)
            if (!IsLakeCode(block.code)) codes.insert(block.code.toStdString());
    return codes;
}

// The value of a control-file key: the text between the first "<" and ">" after it.
std::string TagValue(const std::vector<std::string>& lines, const std::string& key)
{
    // The first line holding the key with a '<' before a '>' wins. When none does, "<missing>"
    // comes back, so the later comparisons fail instead of matching an empty value.
    for (const auto& line : lines) {
        const auto at = line.find(key);
        if (at == std::string::npos) continue;
        const auto open = line.find('<', at), close = line.find('>', at);
        if (open != std::string::npos && close != std::string::npos && open < close)
            return line.substr(open + 1, close - open - 1);
    }
    return "<missing>";
}

TEST(DefaultFiles, AllTenAreInTheProgramFolderInCodePage932WithCrLf)
{
    for (const char* name : {"default.dat", "default.VLT", "NoName.vlt", "default_SMR.RNG", "default_EBR.RNG",
                             "default_WXL.RNG", "default_BRK.RNG", "geo.dat", "Merger.dat", "vlt.ini"}) {
        const auto file = Read(name);
        EXPECT_TRUE(file.readable) << name;
        EXPECT_TRUE(file.decodes) << name;
        EXPECT_TRUE(file.crlfOnly) << name;
        EXPECT_FALSE(file.lines.empty()) << name;
    }
}

TEST(DefaultFiles, SettingsFileHasTheElevenKeysAndANamedEditorThatExists)
{
    const auto file = Read("vlt.ini");
    const std::vector<std::string> keys = {"Wexley_significantLevel",
                                           "Sorvin_significantLevel",
                                           "Chat_Level",
                                           "Frame_Blank",
                                           "Map_Edit_Multi",
                                           "ObjectPrefBound_Color",
                                           "AroundPrefBound_Color",
                                           "ObjectAreaBound_Color",
                                           "Canvas_Color",
                                           "Lake_Color",
                                           "Editor"};
    // There must be exactly one line per key, in this order, each starting with the key and " = ".
    // The value is the rest of the line after those three characters.
    ASSERT_EQ(file.lines.size(), keys.size());
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(file.lines[i].rfind(keys[i] + " = ", 0), 0u) << file.lines[i];
        values[keys[i]] = file.lines[i].substr(keys[i].size() + 3);
    }
    EXPECT_EQ(values["Wexley_significantLevel"], "0.05");
    EXPECT_EQ(values["Sorvin_significantLevel"], "0.05");
    // Each colour value must be three comma fields of digits, each at most 255.
    for (const char* key :
         {"ObjectPrefBound_Color", "AroundPrefBound_Color", "ObjectAreaBound_Color", "Canvas_Color", "Lake_Color"}) {
        const auto fields = CommaFields(values[key]);
        ASSERT_EQ(fields.size(), 3u) << key;
        for (const auto& f : fields) {
            ASSERT_TRUE(IsInteger(f)) << key;
            EXPECT_LE(std::stoi(f), 255) << key;
        }
    }
    // The editor is a Windows path of the application; drive Z: is the host root.
    const std::string editor = values["Editor"];
    ASSERT_EQ(editor.rfind("Z:\\", 0), 0u) << editor;
    std::string host = editor.substr(2);
    std::replace(host.begin(), host.end(), '\\', '/');
    EXPECT_EQ(::access(host.c_str(), X_OK), 0) << host << " is not an installed program";
}

TEST(DefaultFiles, LegendsHoldTwelveOrderedClassesForTheirStatistic)
{
    for (const char* name : {"default_SMR.RNG", "default_EBR.RNG", "default_WXL.RNG", "default_BRK.RNG"}) {
        const auto file = Read(name);
        // Each legend is a title line plus twelve class lines of twelve comma fields. Field 0
        // enables the class, fields 2 and 3 are its bounds, field 7 is a pattern number from 1 to
        // 7, and fields 4–6 and 8–10 are integers up to 255.
        ASSERT_EQ(file.lines.size(), 13u) << name;
        EXPECT_FALSE(file.lines[0].empty()) << name << ": title";
        double previousUpper = -1e9;
        int enabled = 0;
        for (std::size_t i = 1; i < 13; ++i) {
            const auto f = CommaFields(file.lines[i]);
            ASSERT_EQ(f.size(), 12u) << name << " line " << i + 1;
            ASSERT_TRUE(f[0] == "0" || f[0] == "1") << name;
            EXPECT_TRUE(f[11] == "0" || f[11] == "1") << name;
            for (int c : {4, 5, 6, 8, 9, 10}) {
                ASSERT_TRUE(IsInteger(f[static_cast<std::size_t>(c)])) << name;
                EXPECT_LE(std::stoi(f[static_cast<std::size_t>(c)]), 255) << name;
            }
            // Disabled classes are skipped, so only enabled ones must ascend. A class of 0.5–1.0
            // followed by 1.0–1.5 passes, because a lower bound may equal the previous upper
            // bound.
            if (f[0] != "1") continue;
            ++enabled;
            const double lower = Val(f[2]), upper = Val(f[3]);
            EXPECT_LT(lower, upper) << name << " " << f[1];
            EXPECT_GE(lower, previousUpper) << name << ": classes overlap";
            previousUpper = upper;
            EXPECT_FALSE(f[1].empty()) << name;
            const int pattern = std::stoi(f[7]);
            EXPECT_TRUE(pattern >= 1 && pattern <= 7) << name;
        }
        EXPECT_GE(enabled, 4) << name;
    }
    // The ratio legends reach from a low class to a class for very high values.
    const auto smr = CommaFields(Read("default_SMR.RNG").lines[1]);
    // The first class line of the SMR legend must start at exactly 0.
    EXPECT_EQ(Val(smr[2]), 0.0);
    // The cluster legends give the -999 of areas outside a cluster a class of its own.
    for (const char* name : {"default_WXL.RNG", "default_BRK.RNG"}) {
        const auto first = CommaFields(Read(name).lines[1]);
        EXPECT_LE(Val(first[2]), -999) << name;
        EXPECT_GT(Val(first[3]), -999) << name;
    }
}

TEST(DefaultFiles, SampleCountsCoverTheLibraryAndHoldThePlantedCluster)
{
    const auto file = Read("default.dat");
    ASSERT_FALSE(file.lines.empty());
    // The first line must not start with a digit, so the row loop below treats it as a title and
    // skips it.
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(file.lines[0][0])));
    EXPECT_NE(file.lines[0].find("合成"), std::string::npos) << "marked as synthetic";
    const auto municipalities = Municipalities();
    std::set<std::string> seen;
    std::string previous;
    double observed = 0, expected = 0, clusterObserved = 0, clusterExpected = 0;
    for (const auto& line : file.lines) {
        // Rows are the lines starting with a digit: a code, an integer observed count, and a
        // positive expected value.
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        const auto w = Words(line);
        ASSERT_EQ(w.size(), 3u) << line;
        EXPECT_TRUE(municipalities.count(w[0])) << w[0];
        // This is a string comparison that starts from an empty string, so a repeated or
        // descending neighbour fails.
        EXPECT_LT(previous, w[0]) << "codes ascend without repeats";
        previous = w[0];
        seen.insert(w[0]);
        ASSERT_TRUE(IsInteger(w[1])) << line;
        const double e = std::strtod(w[2].c_str(), nullptr);
        EXPECT_GT(e, 0.0) << line;
        observed += std::stod(w[1]);
        expected += e;
        // These four codes must have an observed-to-expected ratio above 1.4, while the whole file
        // stays within 5 percent of 1.0.
        if (w[0] == "28202" || w[0] == "28204" || w[0] == "28207" || w[0] == "27128") {
            clusterObserved += std::stod(w[1]);
            clusterExpected += e;
        }
    }
    // Every library municipality must appear; the membership check above already keeps out codes
    // the library lacks.
    EXPECT_EQ(seen, municipalities);
    EXPECT_NEAR(observed / expected, 1.0, 0.05);
    EXPECT_GT(clusterObserved / clusterExpected, 1.4) << "the planted cluster around Amagasaki";
}

// Observed and expected totals of a count file, with the codes it holds.
struct Totals {
    double observed = 0, expected = 0;
    std::set<std::string> codes;
};

// Unlike the row checks above, Sum silently skips malformed lines, so a bad row shows up only as a
// missing code or a changed total.
Totals Sum(const TextFile& file)
{
    Totals t;
    for (const auto& line : file.lines) {
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        const auto w = Words(line);
        if (w.size() != 3) continue;
        t.codes.insert(w[0]);
        t.observed += std::stod(w[1]);
        t.expected += std::stod(w[2]);
    }
    return t;
}

// The municipal, prefecture and medical-area samples must hold exactly the same observed total and
// expected totals within 0.5, so moving to a coarser level neither drops nor adds counts.
TEST(DefaultFiles, SampleDataOfDataExeCoversEveryAreaLevelWithTheSameCounts)
{
    const auto source = kPayloadDir / "Data" / "Source";
    const Totals municipal = Sum(ReadTextFile(source / "NoName.dat"));
    EXPECT_EQ(municipal.codes, Municipalities());
    std::set<std::string> prefectures, medical;
    for (int p = 1; p <= 47; ++p) prefectures.insert(Pref(p));
    for (const auto& area : TheLibrary().medicalAreas) medical.insert(area.code.toStdString());
    for (const auto& [name, codes] : {std::pair{"SampleKen.dat", prefectures}, std::pair{"SampleIryou.dat", medical}}) {
        const auto file = ReadTextFile(source / name);
        ASSERT_TRUE(file.decodes && file.crlfOnly) << name;
        const Totals t = Sum(file);
        EXPECT_EQ(t.codes, codes) << name;
        EXPECT_DOUBLE_EQ(t.observed, municipal.observed) << name;
        EXPECT_NEAR(t.expected, municipal.expected, 0.5) << name;
    }
}

// For each merger line, the merged code's row must be the sum of its constituents' rows: observed
// exactly, expected within 0.01. The final size check allows only the municipalities plus one row
// per merger.
TEST(DefaultFiles, MergerSampleAddsEachMergedCityAsTheSumOfItsSources)
{
    const auto sample = ReadTextFile(kPayloadDir / "Data" / "Source" / "SampleMerger.dat");
    ASSERT_TRUE(sample.decodes && sample.crlfOnly);
    std::map<std::string, std::pair<long, double>> rows;
    std::string previous;
    for (const auto& line : sample.lines) {
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        const auto w = Words(line);
        ASSERT_EQ(w.size(), 3u);
        EXPECT_LT(previous, w[0]) << "ascending codes";
        previous = w[0];
        rows[w[0]] = {std::stol(w[1]), std::stod(w[2])};
    }
    for (const auto& code : Municipalities()) EXPECT_TRUE(rows.count(code)) << code;
    int merged = 0;
    for (const auto& line : Read("Merger.dat").lines) {
        if (line.rfind("'", 0) == 0) continue;
        const auto f = CommaFields(line);
        ASSERT_TRUE(rows.count(f[0])) << f[0];
        long observed = 0;
        double expected = 0;
        for (std::size_t i = 4; i < f.size(); ++i) {
            observed += rows[f[i]].first;
            expected += rows[f[i]].second;
        }
        EXPECT_EQ(rows[f[0]].first, observed) << f[0];
        EXPECT_NEAR(rows[f[0]].second, expected, 0.01) << f[0];
        ++merged;
    }
    EXPECT_EQ(rows.size(), Municipalities().size() + static_cast<std::size_t>(merged));
}

TEST(DefaultFiles, CoordinateFileNamesEveryAreaOfTheLibraryAndNoOther)
{
    const auto file = Read("geo.dat");
    std::set<std::string> library;
    for (int p = 1; p <= 47; ++p) library.insert(Pref(p));
    for (const auto& code : Municipalities()) library.insert(code);
    for (const auto& area : TheLibrary().medicalAreas) library.insert(area.code.toStdString());
    std::set<std::string> geo;
    std::string previous;
    // Each line must be three words: a code in ascending order, then longitude and latitude as
    // decimals, with longitude between 122 and 146 and latitude between 24 and 46.
    for (const auto& line : file.lines) {
        const auto w = Words(line);
        ASSERT_EQ(w.size(), 3u) << line;
        EXPECT_LT(previous, w[0]) << "ascending codes";
        previous = w[0];
        geo.insert(w[0]);
        ASSERT_TRUE(IsDecimal(w[1]) && IsDecimal(w[2])) << line;
        const double lon = std::stod(w[1]), lat = std::stod(w[2]);
        EXPECT_TRUE(lon > 122 && lon < 146 && lat > 24 && lat < 46) << line;
    }
    // The two set differences report the first stray code on each side.
    std::vector<std::string> onlyInGeo, onlyInLibrary;
    std::set_difference(geo.begin(), geo.end(), library.begin(), library.end(), std::back_inserter(onlyInGeo));
    std::set_difference(library.begin(), library.end(), geo.begin(), geo.end(), std::back_inserter(onlyInLibrary));
    EXPECT_TRUE(onlyInGeo.empty()) << onlyInGeo.front();
    EXPECT_TRUE(onlyInLibrary.empty()) << onlyInLibrary.front();
}

TEST(DefaultFiles, MergerTableJoinsLibraryMunicipalitiesIntoNewCodes)
{
    const auto file = Read("Merger.dat");
    const auto municipalities = Municipalities();
    int mergers = 0;
    bool someEstimated = false;
    for (const auto& line : file.lines) {
        if (line.rfind("'", 0) == 0) continue;
        // Fields are the new five-digit code, a non-empty second field, a position pair that is
        // either both empty or both decimals, and at least two constituents from the fifth field
        // on. Each constituent must be a library municipality with the same two-digit prefix as
        // the new code.
        const auto f = CommaFields(line);
        ASSERT_GE(f.size(), 6u) << line;
        ++mergers;
        EXPECT_EQ(f[0].size(), 5u);
        EXPECT_FALSE(municipalities.count(f[0])) << f[0] << " is a new code, not a library area";
        EXPECT_FALSE(f[1].empty());
        EXPECT_EQ(f[2].empty(), f[3].empty()) << line;
        if (f[2].empty()) {
            someEstimated = true;
        } else {
            EXPECT_TRUE(IsDecimal(f[2]) && IsDecimal(f[3])) << line;
        }
        for (std::size_t i = 4; i < f.size(); ++i) {
            EXPECT_TRUE(municipalities.count(f[i])) << f[i];
            EXPECT_EQ(f[i].substr(0, 2), f[0].substr(0, 2));
        }
    }
    EXPECT_GE(mergers, 2);
    EXPECT_TRUE(someEstimated) << "one merger leaves its position to be estimated";
}

TEST(DefaultFiles, ControlFilesNameFilesThatStartUpAndTheInstallersProvide)
{
    for (const char* name : {"default.VLT", "NoName.vlt"}) {
        const auto lines = Read(name).lines;
        // CalcData has six comma fields: the flag 1, then a path under C:\Velatra\. With that
        // prefix cut off and backslashes turned into slashes, a path such as
        // C:\Velatra\Data\Source\X.dat is looked up as Data/Source/X.dat in the payload.
        const auto calc = CommaFields(TagValue(lines, "CalcData"));
        ASSERT_EQ(calc.size(), 6u) << name;
        EXPECT_EQ(calc[0], "1");
        const std::string root = "C:\\Velatra\\";
        ASSERT_EQ(calc[1].rfind(root, 0), 0u);
        std::string data = calc[1].substr(root.size());
        std::replace(data.begin(), data.end(), '\\', '/');
        EXPECT_TRUE(fs::exists(kPayloadDir / data)) << data << " is installed by Data.exe";
        EXPECT_EQ(TagValue(lines, "DrawObject").empty(), false);
        // DrawArea lists two-character numbers from 01 to 47.
        for (const auto& code : CommaFields(TagValue(lines, "DrawArea"))) {
            ASSERT_EQ(code.size(), 2u);
            EXPECT_TRUE(std::stoi(code) >= 1 && std::stoi(code) <= 47);
        }
        const auto draw = CommaFields(TagValue(lines, "DrawData"));
        ASSERT_EQ(draw.size(), 6u);
        // The first DrawData field must repeat the third CalcData field.
        EXPECT_EQ(draw[0], calc[2]);
        EXPECT_EQ(draw[1], "2");
        EXPECT_EQ(draw[3], "5");
        EXPECT_EQ(draw[5], "2");
        const std::string legend = TagValue(lines, "RangeFile");
        // Only the last eight characters are compared, in lower case, so the legend's folder and
        // file stem can be anything.
        EXPECT_EQ(legend.substr(legend.size() - 8), "_SMR.rng") << "the SMR default legend serves it";
        EXPECT_EQ(TagValue(lines, "GeoFile"), "C:\\Velatra\\geo.dat");
        EXPECT_EQ(TagValue(lines, "MergerFile"), "0,C:\\Velatra\\Merger.dat");
    }
}

}  // namespace
}  // namespace velatra::installers::testing
