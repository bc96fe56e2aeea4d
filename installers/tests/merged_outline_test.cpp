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

TEST(MergedOutlines, SharedPiecesOfEachSampleMergerCoverTheBoundariesBetweenItsConstituents)
{
    int mergers = 0;
    for (const auto& line : ReadTextFile(kBinDir / "Merger.dat").lines) {
        if (line.rfind("'", 0) == 0) continue;
        const auto fields = CommaFields(line);
        ASSERT_GE(fields.size(), 6u) << line;
        ++mergers;
        const std::vector<std::string> sources(fields.begin() + 4, fields.end());

        std::vector<Piece> table;
        for (const auto& source : sources) CollectSegments(source, table);
        ASSERT_LE(table.size(), 1000u) << fields[0] << ": the segment table holds 1000 pieces";

        std::map<Segment, std::set<std::string>> owners;
        for (const auto& source : sources)
            for (const auto& s : SegmentsOf(source)) owners[s].insert(source);
        std::set<Segment> inner;
        for (const auto& [segment, codes] : owners)
            if (codes.size() == 2) inner.insert(segment);
        ASSERT_FALSE(inner.empty()) << fields[0] << ": its constituents touch";

        std::set<Segment> drawn;
        for (const auto& entry : SharedPieces(table)) {
            ASSERT_LE(entry.count, 9999) << fields[0];
            const auto piece = PieceRecords(entry);
            ASSERT_EQ(piece.size(), static_cast<std::size_t>(entry.count))
                << fields[0] << ": piece of " << entry.code << " found whole in its file";
            std::vector<Point> points;
            for (const CoordRecord& r : piece) {
                ASSERT_EQ(r.kind, CoordRecord::Kind::Point) << entry.code << ": '" << r.line << "' is no vertex";
                points.push_back(At(r));
            }
            EXPECT_TRUE(piece.front().node() && piece.back().node()) << entry.code;
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const Segment s = Undirected(points[i], points[i + 1]);
                EXPECT_TRUE(inner.count(s))
                    << fields[0] << ": " << entry.code << " piece leaves the shared boundary at " << points[i].first
                    << "," << points[i].second;
                drawn.insert(s);
            }
        }
        std::size_t uncovered = 0;
        for (const auto& s : inner) uncovered += drawn.count(s) ? 0 : 1;
        EXPECT_EQ(uncovered, 0u) << fields[0] << ": boundary between constituents left visible";
    }
    EXPECT_GE(mergers, 2);
}

}  // namespace
}  // namespace velatra::installers::testing
