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

#include "LibraryFixture.h"

namespace velatra::installers_test {
namespace {

const std::filesystem::path kBinDir = VELATRA_BIN_DIR;

using Point = std::pair<int, int>;
using Segment = std::pair<Point, Point>;  // undirected: smaller point first

// Puts the smaller end first so a segment compares equal in either walking direction: (5,2)-(3,9)
// and (3,9)-(5,2) both become {(3,9),(5,2)}.
Segment Undirected(Point a, Point b)
{
    return a < b ? Segment{a, b} : Segment{b, a};
}

// One raw line of a coordinate file as signed x and y. Headers and nodes are told from plain
// vertices only by the sign and size of these values.
struct Record {
    long x = 0;
    long y = 0;
    // A y of 100001 marks a header, whose x holds the block code that HeaderCode pads.
    bool header() const { return y > 100000; }
    // At least one coordinate must be below -1; a value of -1 itself does not make a node.
    bool node() const { return x < -1 || y < -1; }
};

// Splits at the first comma. x is the integer before it, and y is the rounded leading number after
// it.
Record Cut(const std::string& line)
{
    const auto comma = line.find(',');
    Record r;
    r.x = std::strtol(line.substr(0, comma).c_str(), nullptr, 10);
    r.y = std::lround(velatra::coordlib::LeadingNumber(comma == std::string::npos ? "" : line.substr(comma + 1)));
    return r;
}

// Prefixes one zero and keeps the last five characters: 1120 gives "01120", and 13101 gives
// "013101" and then "13101".
std::string HeaderCode(long x)
{
    const std::string code = "0" + std::to_string(x);
    return code.substr(code.size() - 5);
}

// Caches each prefecture file's lines under its two-character prefix, so every merger and piece
// reads a file only once. The returned reference stays valid because std::map nodes never move.
const std::vector<std::string>& FileLines(const std::string& pp)
{
    static std::map<std::string, std::vector<std::string>> cache;
    auto it = cache.find(pp);
    if (it == cache.end())
        it = cache.emplace(pp, velatra::coordlib::ReadTextFile(kCoordDir / (pp + ".dat")).lines).first;
    return it->second;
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
    const auto& lines = FileLines(code.substr(0, 2));
    std::string block;
    bool remembered = false;
    int rememberedNumber = 0;
    Point rememberedPoint;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Record r = Cut(lines[i]);
        if (r.header()) {
            block = HeaderCode(r.x);
            continue;
        }
        if (block != code || !r.node()) continue;
        const int number = static_cast<int>(i) + 1;
        const Point here{static_cast<int>(std::labs(r.x)), static_cast<int>(std::labs(r.y))};
        if (remembered) {
            // Direction 1 means the later node is the smaller point, so the file runs from the
            // other end toward it.
            const bool hereSmaller = here < rememberedPoint;
            table.push_back({number - rememberedNumber + 1, std::min(here, rememberedPoint),
                             std::max(here, rememberedPoint), std::strtol(code.c_str(), nullptr, 10),
                             hereSmaller ? 1 : 0});
        }
        // Each node closes the piece before it and opens the next one, so n nodes in the block
        // give n - 1 pieces.
        remembered = true;
        rememberedNumber = number;
        rememberedPoint = here;
    }
}

// A piece chosen for copying: the code of the block it is read from, the node it starts at, and
// how many records it spans.
struct Entry {
    std::string code;
    Point start;
    int count;
};

// Splits on single spaces and drops the empty words that runs of spaces would produce.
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

// Writes each piece as a key whose first five words are the count and both end nodes, so sorting
// puts identical pieces next to each other. Zero-padding the count keeps text order equal to
// numeric order up to 9999.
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
        // Neighbours with the same count and ends but different codes are one boundary piece seen
        // from two constituents. Only the later key, the one with the larger code, becomes an
        // entry, so each shared piece is copied once.
        if (std::equal(a.begin(), a.begin() + 5, b.begin()) && a[5] != b[5]) {
            // The copy starts at whichever node comes first in the file: the other end when
            // direction is 1, otherwise the smaller end.
            const bool fromOther = b[6] == "1";
            entries.push_back(
                {b[5], {std::stoi(fromOther ? b[3] : b[1]), std::stoi(fromOther ? b[4] : b[2])}, std::stoi(b[0])});
        }
    }
    return entries;
}

// The lines written for one entry: its start node and the records after it.
std::vector<std::string> PieceLines(const Entry& entry)
{
    // Finds the first node of the entry's block at the start position and returns that line plus
    // the count - 1 lines after it, cut off at the end of the file. The result is empty when no
    // node matches.
    const auto& lines = FileLines(entry.code.substr(0, 2));
    std::string block;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Record r = Cut(lines[i]);
        if (r.header()) {
            block = HeaderCode(r.x);
            continue;
        }
        if (block == entry.code && r.node() && std::labs(r.x) == entry.start.first &&
            std::labs(r.y) == entry.start.second) {
            // Cutting off at the file end gives a shorter piece, which the size check in the test
            // then reports.
            const auto end = std::min(lines.size(), i + static_cast<std::size_t>(entry.count));
            return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(end)};
        }
    }
    return {};
}

// Collects the undirected edges between consecutive points of every ring of this code in the
// parsed library. There is no wrap-around, so a ring's closing edge counts only if the ring
// repeats its first point.
std::set<Segment> SegmentsOf(const std::string& code)
{
    std::set<Segment> segments;
    for (const auto& block : TheLibrary().areaFiles.at(code.substr(0, 2))) {
        if (block.code != code) continue;
        for (const auto& ring : block.rings)
            for (std::size_t i = 0; i + 1 < ring.size(); ++i)
                segments.insert(Undirected({ring[i].x, ring[i].y}, {ring[i + 1].x, ring[i + 1].y}));
    }
    return segments;
}

TEST(MergedOutlines, SharedPiecesOfEachSampleMergerCoverTheBoundariesBetweenItsConstituents)
{
    int mergers = 0;
    // Lines starting with an apostrophe are skipped. Every other line gives the merged code first
    // and the constituent codes from the fifth field on.
    for (const auto& line : velatra::coordlib::ReadTextFile(kBinDir / "Merger.dat").lines) {
        if (line.rfind("'", 0) == 0) continue;
        const auto fields = velatra::coordlib::SplitComma(line);
        ASSERT_GE(fields.size(), 6u) << line;
        ++mergers;
        const std::vector<std::string> sources(fields.begin() + 4, fields.end());

        std::vector<Piece> table;
        for (const auto& source : sources) CollectSegments(source, table);
        ASSERT_LE(table.size(), 1000u) << fields[0] << ": the segment table holds 1000 pieces";

        // A segment owned by exactly two constituents is inner boundary that must be covered. A
        // segment with one owner is part of the merged area's outline.
        std::map<Segment, std::set<std::string>> owners;
        for (const auto& source : sources)
            for (const auto& s : SegmentsOf(source)) owners[s].insert(source);
        std::set<Segment> inner;
        for (const auto& [segment, codes] : owners)
            if (codes.size() == 2) inner.insert(segment);
        ASSERT_FALSE(inner.empty()) << fields[0] << ": its constituents touch";

        std::set<Segment> drawn;
        for (const auto& entry : SharedPieces(table)) {
            // Counts above 9999 would break the four-digit padding that makes the keys sort in
            // count order.
            ASSERT_LE(entry.count, 9999) << fields[0];
            const auto piece = PieceLines(entry);
            ASSERT_EQ(piece.size(), static_cast<std::size_t>(entry.count))
                << fields[0] << ": piece of " << entry.code << " found whole in its file";
            std::vector<Point> points;
            for (const auto& text : piece) {
                const Record r = Cut(text);
                ASSERT_FALSE(r.header() || r.x == -1 || r.x == 0) << entry.code << ": '" << text << "' is no vertex";
                points.push_back({static_cast<int>(std::labs(r.x)), static_cast<int>(std::labs(r.y))});
            }
            EXPECT_TRUE(Cut(piece.front()).node() && Cut(piece.back()).node()) << entry.code;
            // Every step of a copied piece must lie on the inner boundary. The loop then counts
            // the inner segments no piece drew, and that count must be zero.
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
}  // namespace velatra::installers_test
