// Checks of the coordinate library against what the map's readers rely on:
// the file layout, ordering, ring closure, coordinate range, boxes, the
// medical-care areas, lakes, the coordinate file, and the topology that
// merged-area outlines need (identical shared boundaries and nodes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "library_fixture.h"

namespace velatra::installers::testing {
namespace {
using Ring = CoordRing;
using Vertex = CoordPoint;
using Point = std::pair<int, int>;
using Edge = std::pair<Point, Point>;

Point P(const Vertex& v)
{
    return {v.x, v.y};
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

TEST(CoordinateLibrary, EveryFileIsPresentInCodePage932WithCrLf)
{
    std::vector<std::string> names = {"MaxMin.dat", "Iryou.dat"};
    for (int p = 1; p <= 47; ++p)
        for (const char* suffix : {".dat", "k.dat", "sk.dat"}) names.push_back(Pref(p) + suffix);
    for (const auto& name : names) {
        const auto file = ReadTextFile(kCoordDir / name);
        EXPECT_TRUE(file.readable) << name;
        EXPECT_TRUE(file.decodes) << name;
        EXPECT_TRUE(file.crlfOnly) << name;
        EXPECT_FALSE(file.lines.empty()) << name;
    }
    EXPECT_TRUE(TheLibrary().errors.empty()) << TheLibrary().errors.front();
}

TEST(CoordinateLibrary, HeaderLinesHaveTheColumnsTheReadersCut)
{
    for (int p = 1; p <= 47; ++p) {
        const std::string pp = Pref(p);
        for (const auto* files : {&TheLibrary().areaFiles, &TheLibrary().outlineFiles}) {
            for (const auto& block : files->at(pp)) {
                const std::string line = block.headerLine.toStdString();
                ASSERT_GT(line.size(), 14u) << line;
                EXPECT_TRUE(AllDigits(line.substr(0, 5))) << line;
                EXPECT_EQ(line[5], ',') << line;
                EXPECT_EQ(line.substr(6, 8), "99999999") << line;
                EXPECT_EQ(block.code.toStdString(), line.substr(0, 5));
                EXPECT_EQ(block.code.left(2).toStdString(), pp) << line;
                EXPECT_EQ(block.name.toStdString(), line.substr(14));
            }
        }
        const auto sk = ReadTextFile(kCoordDir / (pp + "sk.dat"));
        ASSERT_FALSE(sk.lines.empty());
        EXPECT_EQ(sk.lines[0].substr(0, 14), pp + "000,99999999");
    }
}

// The prefecture's name, as the header line of its outline file <pp>sk.dat holds it.
std::string PrefectureName(const std::string& pp)
{
    return ReadTextFile(kCoordDir / (pp + "sk.dat")).lines.at(0).substr(14);
}

// The label the map prints for a header name: the text after the first
// occurrence of the last marker found, the markers being 県, 道, 都, 府 for a
// name ending in 市 or 区 and 郡, 庁 for any other name; empty without one.
std::string LabelName(const std::string& name)
{
    const bool city = name.ends_with("市") || name.ends_with("区");
    const std::vector<std::string> markers =
        city ? std::vector<std::string>{"県", "道", "都", "府"} : std::vector<std::string>{"郡", "庁"};
    std::string label;
    for (const auto& marker : markers) {
        const auto at = name.find(marker);
        if (at != std::string::npos) label = name.substr(at + marker.size());
    }
    return label;
}

TEST(CoordinateLibrary, MunicipalNamesCarryTheirPrefectureForTheLabelRule)
{
    for (int p = 1; p <= 47; ++p) {
        const std::string pp = Pref(p);
        const std::string prefName = PrefectureName(pp);
        for (const auto& block : TheLibrary().areaFiles.at(pp)) {
            if (IsLakeCode(block.code)) continue;
            const std::string name = block.name.toStdString();
            EXPECT_EQ(name.rfind(prefName, 0), 0u) << block.code << " " << name;
            EXPECT_GT(name.size(), prefName.size()) << block.code;
            EXPECT_FALSE(LabelName(name).empty()) << block.code << " " << name;
        }
    }
}

TEST(CoordinateLibrary, PrefectureOutlinesAreLabelledWithThePrefectureName)
{
    // A prefecture map labels each prefecture from its <pp>k.dat header name by
    // the same rule; a bare prefecture name would give an empty label.
    for (int p = 1; p <= 47; ++p) {
        const std::string pp = Pref(p);
        for (const auto& block : TheLibrary().outlineFiles.at(pp))
            EXPECT_EQ(LabelName(block.name.toStdString()), PrefectureName(pp)) << pp << "k.dat: " << block.name;
    }
}

TEST(CoordinateLibrary, BlocksStandInAscendingCodeOrder)
{
    // An area may have several blocks; they stand together.
    for (const auto& [pp, blocks] : TheLibrary().areaFiles) {
        for (std::size_t i = 1; i < blocks.size(); ++i) EXPECT_LE(blocks[i - 1].code, blocks[i].code) << pp << ".dat";
    }
}

TEST(CoordinateLibrary, EveryRingIsEndedAndClosed)
{
    auto check = [](const Ring& ring, const std::string& where) {
        ASSERT_GE(ring.size(), 4u) << where;
        EXPECT_EQ(P(ring.front()), P(ring.back())) << where;
    };
    for (const auto& [pp, blocks] : TheLibrary().areaFiles) {
        for (const auto& block : blocks) {
            EXPECT_FALSE(block.openRingAtEnd) << block.code;
            EXPECT_FALSE(block.rings.empty()) << block.code;
            for (const auto& ring : block.rings) check(ring, block.code.toStdString());
        }
    }
    for (const auto& [pp, blocks] : TheLibrary().outlineFiles)
        for (const auto& block : blocks) {
            EXPECT_FALSE(block.openRingAtEnd) << pp << "k.dat";
            for (const auto& ring : block.rings) check(ring, pp + "k.dat");
        }
    for (const auto& [pp, rings] : TheLibrary().borderFiles)
        for (const auto& ring : rings) check(ring, pp + "sk.dat");
}

TEST(CoordinateLibrary, CoordinatesArePositiveAndFitSixteenBits)
{
    auto inRange = [](const Vertex& v) { return v.x > 1 && v.x <= 32767 && v.y > 1 && v.y <= 32767; };
    for (const auto& [pp, blocks] : TheLibrary().areaFiles)
        for (const auto& block : blocks)
            for (const auto& ring : block.rings)
                for (const auto& v : ring) EXPECT_TRUE(inRange(v)) << block.code << " " << v.x << "," << v.y;
    for (const auto& [pp, rings] : TheLibrary().borderFiles)
        for (const auto& ring : rings)
            for (const auto& v : ring) {
                EXPECT_TRUE(inRange(v)) << pp << "sk.dat";
                EXPECT_FALSE(v.node) << pp << "sk.dat holds only plain vertices";
            }
}

// Tokyo's islands (the 支庁, codes from 13360) lie hundreds of kilometres
// south of the wards: its box covers the mainland, as maps of Tokyo do.
bool OutsideItsPrefectureBox(const QString& code)
{
    return code.startsWith("13") && code >= "13360";
}

TEST(CoordinateLibrary, EveryPrefectureLiesInsideItsMaxMinBox)
{
    const auto& boxes = TheLibrary().boxes;
    ASSERT_EQ(boxes.size(), 48u);
    auto inside = [](const Vertex& v, const CoordBox& b) {
        return v.x <= b.xMax && v.x >= b.xMin && v.y <= b.yMax && v.y >= b.yMin;
    };
    for (int p = 1; p <= 47; ++p) {
        const std::string pp = Pref(p);
        const auto& box = boxes[static_cast<std::size_t>(p)];
        EXPECT_LT(box.xMin, box.xMax);
        EXPECT_LT(box.yMin, box.yMax);
        EXPECT_TRUE(box.xMin >= boxes[0].xMin && box.xMax <= boxes[0].xMax && box.yMin >= boxes[0].yMin &&
                    box.yMax <= boxes[0].yMax)
            << "prefecture " << pp << " outside the country box";
        for (const auto& block : TheLibrary().areaFiles.at(pp)) {
            const CoordBox& holder = OutsideItsPrefectureBox(block.code) ? boxes[0] : box;
            for (const auto& ring : block.rings)
                for (const auto& v : ring) ASSERT_TRUE(inside(v, holder)) << block.code << " " << v.x << "," << v.y;
        }
        for (const auto& block : TheLibrary().outlineFiles.at(pp))
            for (const auto& ring : block.rings)
                for (const auto& v : ring) ASSERT_TRUE(inside(v, boxes[0])) << pp << "k.dat";
        for (const auto& ring : TheLibrary().borderFiles.at(pp))
            for (const auto& v : ring) ASSERT_TRUE(inside(v, boxes[0])) << pp << "sk.dat";
    }
}

TEST(CoordinateLibrary, TokyosBoxShowsItsMainlandAndTheIslandsStayInTheLibrary)
{
    // A Tokyo or Kanto map fits the box: with the islands in it the wards
    // were a speck. Mainland Tokyo is about 90 km wide and 55 km tall.
    const CoordBox& tokyo = TheLibrary().boxes.at(13);
    const double kmPerY = 92.5 / 1000.0;
    EXPECT_LT((tokyo.yMax - tokyo.yMin) * kmPerY, 70.0);
    EXPECT_LT((tokyo.xMax - tokyo.xMin) * 1.25 * kmPerY, 110.0);
    // Hachioji (west) and Edogawa (east) lie in the box; Izu Oshima (13361) and Ogasawara are in the library.
    std::set<std::string> codes;
    for (const auto& block : TheLibrary().areaFiles.at("13")) codes.insert(block.code.toStdString());
    for (const char* code : {"13201", "13123", "13361", "13421"}) EXPECT_TRUE(codes.count(code)) << code;
    auto centre = [&](const std::string& code) {
        for (const auto& block : TheLibrary().areaFiles.at("13"))
            if (block.code.toStdString() == code) {
                long long x = 0, y = 0;
                for (const auto& v : block.rings.front()) x += v.x, y += v.y;
                const auto n = static_cast<long long>(block.rings.front().size());
                return std::pair<long long, long long>{x / n, y / n};
            }
        return std::pair<long long, long long>{0, 0};
    };
    for (const char* code : {"13201", "13123"}) {
        const auto [x, y] = centre(code);
        EXPECT_TRUE(x > tokyo.xMin && x < tokyo.xMax && y > tokyo.yMin && y < tokyo.yMax) << code;
    }
}

TEST(CoordinateLibrary, MapUnitsShowTheCountryTrueToShape)
{
    // Drawn with x units 1.25 times as long as y units, Honshu's main axis and
    // the country's extent must come out as on a map: about 3000 km tall.
    const auto& country = TheLibrary().boxes[0];
    const double kmPerY = 92.5;  // metres per y unit
    const double heightKm = (country.yMax - country.yMin) * kmPerY / 1000.0;
    const double widthKm = (country.xMax - country.xMin) * 1.25 * kmPerY / 1000.0;
    EXPECT_NEAR(heightKm, 2360, 150);  // 24.0 N to 45.5 N
    EXPECT_NEAR(widthKm, 2080, 200);   // 122.9 E to 145.8 E at 36 N
}

double Area(const Ring& ring)
{
    return std::abs(SignedArea(ring));
}

std::size_t Points(const CoordBlock& block)
{
    std::size_t points = 0;
    for (const auto& ring : block.rings) points += ring.size();
    return points;
}

TEST(CoordinateLibrary, EveryAreaHasEnoughPointsForALabelInItsFirstBlockOnly)
{
    // The first block of an area starts with its largest ring and has points
    // enough for a label; its further blocks (small islands and parts) have
    // too few for either label rule.
    for (const auto& [pp, blocks] : TheLibrary().areaFiles)
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const CoordBlock& block = blocks[b];
            const bool first = b == 0 || blocks[b - 1].code != block.code;
            if (first) {
                EXPECT_GT(Points(block), 30u) << block.code;
                for (std::size_t c = b; c < blocks.size() && blocks[c].code == block.code; ++c)
                    for (const auto& ring : blocks[c].rings)
                        EXPECT_LE(Area(ring), Area(block.rings[0])) << block.code << ": largest ring first";
            } else {
                EXPECT_LE(Points(block), 10u) << block.code << " block at line " << block.headerRecord;
            }
        }
}

TEST(CoordinateLibrary, EveryLakeTheDrawingUsesHasABlock)
{
    for (const auto& code : kLakeCodes) {
        const auto& blocks = TheLibrary().areaFiles.at(code.substr(0, 2));
        const auto it =
            std::find_if(blocks.begin(), blocks.end(), [&](const auto& b) { return b.code.toStdString() == code; });
        ASSERT_NE(it, blocks.end()) << code;
        EXPECT_FALSE(it->rings.empty()) << code;
    }
}

TEST(CoordinateLibrary, MedicalAreaMembersAreMunicipalitiesOfTheLibrary)
{
    std::set<std::string> municipalities;
    for (const auto& [pp, blocks] : TheLibrary().areaFiles)
        for (const auto& block : blocks)
            if (!IsLakeCode(block.code)) municipalities.insert(block.code.toStdString());
    std::map<std::string, int> membership;
    ASSERT_FALSE(TheLibrary().medicalAreas.empty());
    for (const auto& area : TheLibrary().medicalAreas) {
        const std::string areaCode = area.code.toStdString();
        ASSERT_EQ(areaCode.size(), 4u);
        EXPECT_TRUE(AllDigits(areaCode));
        EXPECT_FALSE(area.members.empty()) << areaCode;
        for (const QString& member : area.members) {
            EXPECT_EQ(member.size(), 3) << areaCode;
            const std::string code = areaCode.substr(0, 2) + member.toStdString();
            EXPECT_TRUE(municipalities.count(code)) << area.code << " names " << code;
            ++membership[code];
        }
    }
    for (const auto& code : municipalities) EXPECT_EQ(membership[code], 1) << code;
}

// Directed edges of the municipal rings, with the area that owns each.
std::map<Edge, std::string> MunicipalEdges()
{
    std::map<Edge, std::string> owner;
    for (const auto& [pp, blocks] : TheLibrary().areaFiles)
        for (const auto& block : blocks) {
            if (IsLakeCode(block.code)) continue;
            for (const auto& ring : block.rings)
                for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                    const Edge e{P(ring[i]), P(ring[i + 1])};
                    EXPECT_FALSE(owner.count(e)) << "edge drawn twice in one direction, " << block.code;
                    owner[e] = block.code.toStdString();
                }
        }
    return owner;
}

TEST(CoordinateLibrary, SharedBoundariesAreIdenticalOnBothSides)
{
    const auto owner = MunicipalEdges();
    // Every edge is matched by the neighbour's reverse edge, or it lies on the
    // prefecture's outline (coast or a border). A boundary drawn with other
    // vertices on one side would leave edges that are neither.
    std::set<Edge> outline;
    for (const auto& [pp, rings] : TheLibrary().borderFiles)
        for (const auto& ring : rings)
            for (std::size_t i = 0; i + 1 < ring.size(); ++i) outline.insert({P(ring[i]), P(ring[i + 1])});
    std::size_t matched = 0, acrossPrefectures = 0, cuts = 0;
    for (const auto& [edge, code] : owner) {
        const auto reverse = owner.find({edge.second, edge.first});
        if (reverse != owner.end() && reverse->second == code) {
            ++cuts;  // a cut that opens a hole of the area to its outer ring
        } else if (reverse != owner.end()) {
            ++matched;
            if (reverse->second.substr(0, 2) != code.substr(0, 2)) ++acrossPrefectures;
        } else {
            EXPECT_TRUE(outline.count(edge)) << code << " edge " << edge.first.first << "," << edge.first.second
                                             << " matches no neighbour and no outline";
        }
    }
    EXPECT_GT(matched, 50000u);
    EXPECT_LE(cuts, 40u) << "only the few holes round an enclave are opened by a cut";
    EXPECT_GT(acrossPrefectures, 1000u) << "neighbouring prefectures share their borders";
    // The outlines are made of municipal edges: none is drawn apart from them.
    for (const auto& edge : outline) EXPECT_TRUE(owner.count(edge)) << "outline edge without a municipality";
}

TEST(CoordinateLibrary, NoRingCoversAnEnclaveDrawnBeforeIt)
{
    // The map fills every ring whole, in the order of the codes: a ring
    // round an enclave of lower code would paint it over (Funabashi's
    // exclave in Kamagaya, Saku's in Sakuho and others).
    for (const auto& [pp, blocks] : TheLibrary().areaFiles) {
        struct Inner {
            std::string code;
            double x, y;
        };
        std::vector<Inner> inner;
        for (const auto& block : blocks) {
            if (IsLakeCode(block.code)) continue;
            for (const auto& ring : block.rings) {
                double x = 0, y = 0;
                for (std::size_t i = 0; i + 1 < ring.size(); ++i) x += ring[i].x, y += ring[i].y;
                x /= static_cast<double>(ring.size() - 1), y /= static_cast<double>(ring.size() - 1);
                double twice = 0;  // positive for an outer ring, negative for a hole
                for (std::size_t i = 0; i + 1 < ring.size(); ++i)
                    twice +=
                        static_cast<double>(ring[i].x) * ring[i + 1].y - static_cast<double>(ring[i + 1].x) * ring[i].y;
                if (twice > 0 && InsideRing(ring, x, y)) inner.push_back({block.code.toStdString(), x, y});
            }
        }
        for (const auto& block : blocks) {
            if (IsLakeCode(block.code)) continue;
            const std::string code = block.code.toStdString();
            for (const auto& ring : block.rings) {
                int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
                for (const auto& v : ring)
                    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
                for (const auto& p : inner)
                    if (p.code < code && p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1) {
                        EXPECT_FALSE(InsideRing(ring, p.x, p.y)) << code << " covers " << p.code;
                    }
            }
        }
    }
}

TEST(CoordinateLibrary, NodesMarkEveryChangeOfNeighbour)
{
    const auto owner = MunicipalEdges();
    auto neighbour = [&](const Point& a, const Point& b) {
        const auto it = owner.find({b, a});
        return it == owner.end() ? std::string() : it->second;
    };
    std::set<Point> nodes;
    for (const auto& [pp, blocks] : TheLibrary().areaFiles)
        for (const auto& block : blocks)
            for (const auto& ring : block.rings)
                for (const auto& v : ring)
                    if (v.node) nodes.insert(P(v));
    for (const auto& [pp, blocks] : TheLibrary().areaFiles)
        for (const auto& block : blocks) {
            if (IsLakeCode(block.code)) continue;
            for (const auto& ring : block.rings) {
                const std::size_t n = ring.size() - 1;  // the last vertex repeats the first
                bool anyChange = false;
                for (std::size_t i = 0; i < n; ++i) {
                    const Point prev = P(ring[(i + n - 1) % n]), cur = P(ring[i]), next = P(ring[i + 1]);
                    const bool change = neighbour(prev, cur) != neighbour(cur, next);
                    anyChange = anyChange || change;
                    if (change) {
                        EXPECT_TRUE(ring[i].node) << block.code << " at " << cur.first << "," << cur.second;
                    }
                    // a node is marked in every ring that holds it
                    if (nodes.count(cur)) {
                        EXPECT_TRUE(ring[i].node) << block.code;
                    }
                }
                if (anyChange) {
                    EXPECT_TRUE(ring.front().node) << block.code << ": ring starts at a node";
                }
            }
        }
}

// Pieces between consecutive nodes of one area, numbered as the merged-outline
// step numbers the records of the file: (point count, smaller node, other node).
using Piece = std::tuple<int, Point, Point>;

std::map<std::string, std::set<Piece>> PiecesOf(const std::string& pp)
{
    std::map<std::string, std::set<Piece>> pieces;
    const CoordFile& file = TheLibrary().areaRecords.at(pp);
    for (const auto& block : TheLibrary().areaFiles.at(pp)) {
        auto& own = pieces[block.code.toStdString()];
        if (!own.empty()) continue;  // a later block of the same area
        for (const CoordPiece& piece : coordPieces(file, block.code)) {
            const Point a{piece.start.x, piece.start.y}, b{piece.end.x, piece.end.y};
            own.insert({piece.pointCount(), std::min(a, b), std::max(a, b)});
        }
    }
    return pieces;
}

TEST(CoordinateLibrary, NeighboursInOnePrefectureShareABoundaryPieceForMergedOutlines)
{
    const auto owner = MunicipalEdges();
    std::set<std::pair<std::string, std::string>> neighbours;
    for (const auto& [edge, code] : owner) {
        const auto reverse = owner.find({edge.second, edge.first});
        if (reverse != owner.end() && reverse->second.substr(0, 2) == code.substr(0, 2) && code < reverse->second)
            neighbours.insert({code, reverse->second});
    }
    ASSERT_GT(neighbours.size(), 4000u);
    std::map<std::string, std::map<std::string, std::set<Piece>>> cache;
    std::size_t withoutPiece = 0;
    for (const auto& [a, b] : neighbours) {
        const std::string pp = a.substr(0, 2);
        if (!cache.count(pp)) cache[pp] = PiecesOf(pp);
        const auto& pa = cache[pp][a];
        const auto& pb = cache[pp][b];
        const bool shared = std::any_of(pa.begin(), pa.end(), [&](const Piece& p) { return pb.count(p) > 0; });
        if (!shared) {
            ++withoutPiece;
            ADD_FAILURE() << a << " and " << b << " touch but share no boundary piece";
        }
    }
    EXPECT_EQ(withoutPiece, 0u);
}

}  // namespace
}  // namespace velatra::installers::testing
