// The map labels an area at the end of a ring once enough points have been
// read since the block's header or its last label: more than 30 when names
// or codes are switched on, 11 or more for a class that prints its names. The
// label stands at the mean of those points. These checks walk the library
// that way and count the labels: one name per prefecture, on its main land,
// and per municipality one on its main ring and one more only on a part of its
// own large enough to read, never on small islands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "library_fixture.h"

namespace velatra::installers::testing {
namespace {

struct LabelRule {
    const char* name;
    int minimumPoints;  // a label once this many points have been read
};
const LabelRule kRules[] = {{"names or codes switched on (more than 30 points)", 31},
                            {"class that prints its names (11 points or more)", 11}};

struct Label {
    std::string code;
    std::size_t ring;  // the ring whose end gave the label, counted over the area's blocks
    double x, y;
};

std::vector<Label> Labels(const CoordFile& file, int minimumPoints)
{
    std::vector<Label> labels;
    std::map<std::string, std::size_t> rings;
    std::string code;
    long long points = 0, sumX = 0, sumY = 0;
    for (const CoordRecord& r : file.records) {
        switch (r.kind) {
        case CoordRecord::Kind::Header:
            code = r.code().toStdString();
            points = sumX = sumY = 0;
            break;
        case CoordRecord::Kind::Point:
            ++points;
            sumX += std::abs(r.x);
            sumY += std::abs(r.y);
            break;
        case CoordRecord::Kind::RingEnd: {
            const std::size_t ring = rings[code]++;
            if (points >= minimumPoints) {
                labels.push_back({code, ring, static_cast<double>(sumX) / static_cast<double>(points),
                                  static_cast<double>(sumY) / static_cast<double>(points)});
                points = sumX = sumY = 0;
            }
            break;
        }
        default: break;
        }
    }
    return labels;
}

// Signed area in km²: one y unit is 92.5 m, one x unit 1.25 times as long.
double SquareKm(const CoordRing& ring)
{
    return SignedArea(ring) * 1.25 * 0.0925 * 0.0925;
}

// The rings of every area of a file, in file order over its blocks.
std::map<std::string, std::vector<const CoordRing*>> RingsByArea(const std::vector<CoordBlock>& blocks)
{
    std::map<std::string, std::vector<const CoordRing*>> rings;
    for (const auto& block : blocks)
        for (const auto& ring : block.rings) rings[block.code.toStdString()].push_back(&ring);
    return rings;
}

TEST(LabelRules, EachPrefectureIsNamedOnceOnItsMainLand)
{
    for (const auto& rule : kRules) {
        for (int p = 1; p <= 47; ++p) {
            const std::string pp = Pref(p);
            const auto labels = Labels(TheLibrary().outlineRecords.at(pp), rule.minimumPoints);
            ASSERT_EQ(labels.size(), 1u) << pp << "k.dat, " << rule.name;
            const auto& blocks = TheLibrary().outlineFiles.at(pp);
            const CoordRing& main = blocks.front().rings.front();
            EXPECT_EQ(labels[0].ring, 0u) << pp << "k.dat, " << rule.name;
            EXPECT_TRUE(InsideRing(main, labels[0].x, labels[0].y))
                << pp << "k.dat, " << rule.name << ": label at " << labels[0].x << "," << labels[0].y;
            for (const auto& block : blocks)
                for (const auto& ring : block.rings) {
                    if (&ring == &main) continue;
                    EXPECT_LE(std::abs(SquareKm(ring)), std::abs(SquareKm(main))) << pp << "k.dat: main land first";
                }
        }
    }
}

TEST(LabelRules, MunicipalitiesAreNamedAgainOnlyOnPartsOfThirtySquareKmOrMore)
{
    for (const auto& rule : kRules) {
        std::size_t areas = 0;
        for (int p = 1; p <= 47; ++p) {
            const std::string pp = Pref(p);
            const auto rings = RingsByArea(TheLibrary().areaFiles.at(pp));
            std::map<std::string, std::vector<std::size_t>> labelled;
            for (const Label& label : Labels(TheLibrary().areaRecords.at(pp), rule.minimumPoints))
                labelled[label.code].push_back(label.ring);
            for (const auto& [code, own] : rings) {
                ++areas;
                const auto& got = labelled[code];
                ASSERT_FALSE(got.empty()) << code << " has no label, " << rule.name;
                EXPECT_EQ(got.front(), 0u) << code << ": first label on its main ring, " << rule.name;
                // every other ring of 30 km² or more is named, and no smaller one
                std::vector<std::size_t> large;
                for (std::size_t i = 1; i < own.size(); ++i)
                    if (SquareKm(*own[i]) >= 30.0) large.push_back(i);
                const std::vector<std::size_t> more(got.begin() + 1, got.end());
                EXPECT_EQ(more, large) << code << ", " << rule.name << ": " << got.size() << " labels";
            }
        }
        EXPECT_GT(areas, 1900u);
    }
}

}  // namespace
}  // namespace velatra::installers::testing
