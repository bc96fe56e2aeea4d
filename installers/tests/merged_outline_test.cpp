// The merged-area outlines of the sample merger table, built from the library
// the way the map builds them: the boundary pieces of each constituent between
// consecutive nodes, keyed and paired across constituents, then each shared
// piece copied from the coordinate file starting at the first node record
// with its position. The copied pieces must cover exactly the boundaries that
// the constituents share, so a merged city is painted as one area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "library_fixture.h"

namespace velatra::installers::testing {
namespace {

const std::filesystem::path kBinDir = VELATRA_BIN_DIR;

using Point = std::pair<int, int>;
using Segment = std::pair<Point, Point>;  // undirected: smaller point first

Segment Undirected(Point a, Point b)
{
    return a < b ? Segment{a, b} : Segment{b, a};
}

// The records of a prefecture's coordinate file, numbered from 1 as read.
const std::vector<CoordRecord>& Records(const std::string& pp)
{
    return TheLibrary().areaRecords.at(pp).records;
}

Point At(const CoordRecord& r)
{
    return {std::abs(r.x), std::abs(r.y)};
}

// One boundary piece: point count, smaller end node, other end node, code,
// and 1 when the file runs from the other node to the smaller one.
struct Piece {
    int count;
    Point smaller, other;
    long code;
    int direction;
};

void CollectSegments(const std::string& code, std::vector<Piece>& table)
{
    const CoordFile& file = TheLibrary().areaRecords.at(code.substr(0, 2));
    for (const CoordPiece& piece : coordPieces(file, QString::fromStdString(code))) {
        const Point start{piece.start.x, piece.start.y}, end{piece.end.x, piece.end.y};
        table.push_back({piece.pointCount(), std::min(start, end), std::max(start, end),
                         std::strtol(code.c_str(), nullptr, 10), end < start ? 1 : 0});
    }
}

struct Entry {
    std::string code;
    Point start;
    int count;
};

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto blank = text.find(' ', at);
        const auto end = blank == std::string::npos ? text.size() : blank;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::vector<Entry> SharedPieces(const std::vector<Piece>& table)
{
    std::vector<std::string> keys;
    for (const auto& p : table) {
        char key[96];
        std::snprintf(key, sizeof key, "%04d %d %d %d %d %05ld %d", p.count, p.smaller.first, p.smaller.second,
                      p.other.first, p.other.second, p.code, p.direction);
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<Entry> entries;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto a = Words(keys[i - 1]), b = Words(keys[i]);
        if (std::equal(a.begin(), a.begin() + 5, b.begin()) && a[5] != b[5]) {
            const bool fromOther = b[6] == "1";
            entries.push_back(
                {b[5], {std::stoi(fromOther ? b[3] : b[1]), std::stoi(fromOther ? b[4] : b[2])}, std::stoi(b[0])});
        }
    }
    return entries;
}

// The records written for one entry: its start node and the records after it.
std::vector<CoordRecord> PieceRecords(const Entry& entry)
{
    const auto& records = Records(entry.code.substr(0, 2));
    std::string block;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CoordRecord& r = records[i];
        if (r.kind == CoordRecord::Kind::Header) {
            block = r.code().toStdString();
            continue;
        }
        if (block == entry.code && r.node() && At(r) == entry.start) {
            const auto end = std::min(records.size(), i + static_cast<std::size_t>(entry.count));
            return {records.begin() + static_cast<std::ptrdiff_t>(i),
                    records.begin() + static_cast<std::ptrdiff_t>(end)};
        }
    }
    return {};
}

std::set<Segment> SegmentsOf(const std::string& code)
{
    std::set<Segment> segments;
    for (const auto& block : TheLibrary().areaFiles.at(code.substr(0, 2))) {
        if (block.code.toStdString() != code) continue;
        for (const auto& ring : block.rings)
            for (std::size_t i = 0; i + 1 < ring.size(); ++i)
                segments.insert(Undirected({ring[i].x, ring[i].y}, {ring[i + 1].x, ring[i + 1].y}));
    }
    return segments;
}

// Merges the sources as the map does and checks that the copied pieces cover
// exactly the boundaries between them.
void CheckMerger(const std::string& merged, const std::vector<std::string>& sources)
{
    std::vector<Piece> table;
    for (const auto& source : sources) CollectSegments(source, table);
    ASSERT_LE(table.size(), 1000u) << merged << ": the segment table holds 1000 pieces";

    std::map<Segment, std::set<std::string>> owners;
    for (const auto& source : sources)
        for (const auto& s : SegmentsOf(source)) owners[s].insert(source);
    std::set<Segment> inner;
    for (const auto& [segment, codes] : owners)
        if (codes.size() == 2) inner.insert(segment);
    ASSERT_FALSE(inner.empty()) << merged << ": its constituents touch";

    std::set<Segment> drawn;
    for (const auto& entry : SharedPieces(table)) {
        ASSERT_LE(entry.count, 9999) << merged;
        const auto piece = PieceRecords(entry);
        ASSERT_EQ(piece.size(), static_cast<std::size_t>(entry.count))
            << merged << ": piece of " << entry.code << " found whole in its file";
        std::vector<Point> points;
        for (const CoordRecord& r : piece) {
            ASSERT_EQ(r.kind, CoordRecord::Kind::Point) << entry.code << ": '" << r.line << "' is no vertex";
            points.push_back(At(r));
        }
        EXPECT_TRUE(piece.front().node() && piece.back().node()) << entry.code;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Segment s = Undirected(points[i], points[i + 1]);
            EXPECT_TRUE(inner.count(s)) << merged << ": " << entry.code << " piece leaves the shared boundary at "
                                        << points[i].first << "," << points[i].second;
            drawn.insert(s);
        }
    }
    std::size_t uncovered = 0;
    for (const auto& s : inner) uncovered += drawn.count(s) ? 0 : 1;
    EXPECT_EQ(uncovered, 0u) << merged << ": boundary between constituents left visible";
}

TEST(MergedOutlines, SharedPiecesOfEachSampleMergerCoverTheBoundariesBetweenItsConstituents)
{
    int mergers = 0;
    for (const auto& line : ReadTextFile(kBinDir / "Merger.dat").lines) {
        if (line.rfind("'", 0) == 0) continue;
        const auto fields = CommaFields(line);
        ASSERT_GE(fields.size(), 6u) << line;
        ++mergers;
        CheckMerger(fields[0], {fields.begin() + 4, fields.end()});
    }
    EXPECT_GE(mergers, 2);
}

TEST(MergedOutlines, NeighboursWithPiecesBetweenTheSameTwoNodesMergeAsOneArea)
{
    // Neighbours with two boundary pieces between the same two nodes, an area
    // round an enclave, and an area whose ring is cut open to an enclave.
    const std::vector<std::vector<std::string>> cases = {
        {"13103", "13109"}, {"13109", "13111"},          {"08222", "08232"}, {"06206", "06324"},
        {"34107", "34309"}, {"15202", "15205", "15504"}, {"12204", "12224"}, {"46221", "46468"},
    };
    for (const auto& sources : cases) CheckMerger(sources.front() + "+" + sources.back(), sources);
}

// The records of a piece as points (a ring end or header as (-1, -1)), read
// from the smaller end node to the other, so a piece seen from either side
// of its boundary gives the same.
std::vector<Point> Shape(const std::vector<CoordRecord>& records, int first, int count)
{
    std::vector<Point> points;
    for (int i = first; i < first + count; ++i) {
        const CoordRecord& r = records[static_cast<std::size_t>(i) - 1];
        points.push_back(r.kind == CoordRecord::Kind::Point ? At(r) : Point{-1, -1});
    }
    std::vector<Point> reversed(points.rbegin(), points.rend());
    return std::min(points, reversed);
}

TEST(MergedOutlines, EveryBoundaryPieceIsToldApartAndCopiedFromItsOwnStart)
{
    // The map pairs the pieces of two constituents by point count and end
    // nodes, and copies a shared piece from the file of the larger code,
    // starting at the first node record of that area with the piece's start
    // position. Two different pieces with the same count and end nodes, or a
    // node that an area passes twice before the piece that starts there, would
    // draw a wrong piece.
    using Key = std::tuple<int, Point, Point>;
    for (int p = 1; p <= 47; ++p) {
        const std::string pp = Pref(p);
        const CoordFile& file = TheLibrary().areaRecords.at(pp);
        std::set<std::string> codes;
        for (const auto& block : TheLibrary().areaFiles.at(pp)) codes.insert(block.code.toStdString());
        struct Seen {
            std::string code;
            CoordPiece piece;
        };
        std::map<Key, std::vector<Seen>> byKey;
        for (const auto& code : codes)
            for (const CoordPiece& piece : coordPieces(file, QString::fromStdString(code))) {
                const Point a{piece.start.x, piece.start.y}, b{piece.end.x, piece.end.y};
                byKey[{piece.pointCount(), std::min(a, b), std::max(a, b)}].push_back({code, piece});
            }
        for (const auto& [key, seen] : byKey) {
            std::set<std::string> owners;
            std::set<std::vector<Point>> shapes;
            for (const auto& s : seen) {
                owners.insert(s.code);
                shapes.insert(Shape(file.records, s.piece.start.record, s.piece.pointCount()));
            }
            EXPECT_FALSE(owners.size() > 1 && shapes.size() > 1)
                << pp << ".dat line " << seen.front().piece.start.record << ": different pieces of " << *owners.begin()
                << " and " << *owners.rbegin() << " share count and end nodes";
            for (const auto& s : seen) {
                if (s.code == *owners.begin()) continue;  // read from the other area's file
                const CoordPiece& piece = s.piece;
                const Point start{piece.start.x, piece.start.y};
                const auto& records = file.records;
                // the segments this area draws, to tell its own cuts (drawn both ways)
                std::set<Segment> once, twice;
                std::string block;
                std::size_t firstPass = 0;
                const CoordRecord* previous = nullptr;
                for (std::size_t i = 0; i < records.size(); ++i) {
                    const CoordRecord& r = records[i];
                    if (r.kind == CoordRecord::Kind::Header) block = r.code().toStdString();
                    if (block != s.code || r.kind != CoordRecord::Kind::Point) {
                        previous = nullptr;
                        continue;
                    }
                    if (firstPass == 0 && r.node() && At(r) == start) firstPass = i + 1;
                    if (previous) {
                        const Segment seg = Undirected(At(*previous), At(r));
                        (once.count(seg) ? twice : once).insert(seg);
                    }
                    previous = &r;
                }
                if (static_cast<int>(firstPass) == piece.start.record) continue;
                bool cut = true;
                for (int i = piece.start.record; i < piece.end.record; ++i)
                    cut = cut && twice.count(Undirected(At(records[static_cast<std::size_t>(i) - 1]),
                                                        At(records[static_cast<std::size_t>(i)])));
                EXPECT_TRUE(cut) << pp << ".dat line " << piece.start.record << ": " << s.code << " passes "
                                 << start.first << "," << start.second << " first at line " << firstPass;
            }
        }
    }
}

}  // namespace
}  // namespace velatra::installers::testing
