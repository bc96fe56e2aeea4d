/*
 * Checks GuidedCasePlacement against two references for the same shares. Share sets of up to 50
 * areas are compared with literalPlacement, a scan, and larger sets with CasePlacement::place, a
 * search. The share sets cover edge cases: zero, negative and NaN shares, equal cumulative values,
 * sums a little off 1, and no areas. Each set is tried with draws at and beside every cumulative
 * boundary, draws outside [0, 1] and 2000 random ones. ASSERT_EQ stops at the first disagreement
 * and reports the draw and the area count.
 */
#include "common/guided_case_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "common/case_placement.h"
#include "literal_placement.h"

using velatra::engines::CasePlacement;
using velatra::engines::GuidedCasePlacement;
using velatra::engines::testing::literalPlacement;

namespace {

std::vector<float> drawsFor(const std::vector<float>& shares, std::mt19937& random)
{
    // The fixed draws cover both ends of the unit interval, a tiny positive value, the largest
    // float below 1, and values below 0 and above 1.
    std::vector<float> draws = {0.0f, 1e-9f, 0.25f, 0.5f, 0.99999994f, 1.0f, -1.0f, 1.5f};
    float cum = 0.0f;
    for (const float s : shares) {
        // Shares are summed in float, one at a time and in order, so each boundary pushed is the
        // float partial sum.
        cum = cum + s;
        // Every cumulative share itself and its float neighbours.
        draws.push_back(cum);
        draws.push_back(std::nextafter(cum, -1.0f));
        draws.push_back(std::nextafter(cum, 2.0f));
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        draws.push_back(unit(random));
    }
    return draws;
}

}  // namespace

TEST(GuidedCasePlacement, AgreesWithTheLiteralScanAndTheSearch)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::vector<float>> shareSets{
        {0.1f, 0.2f, 0.3f, 0.4f},
        {0.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f},  // equal cumulative shares
        {1.0f / 3, 1.0f / 3, 1.0f / 3},        // the sum stays a little off 1
        {0.0f, 0.0f},
        {0.5f, -0.25f, 0.75f},           // a negative expected value
        {0.3f, nan, 0.2f},               // not a number from a zero total
        {0.9999f, 1e-5f, 1e-5f, 1e-5f},  // many areas inside one slot
        {},
    };
    std::mt19937 random(3);
    std::uniform_real_distribution<float> weight(0.0f, 1.0f);
    // Two random sets are added: 50 areas, still checked by the literal scan, and 3342 areas,
    // checked by the search.
    for (const std::size_t n : {50u, 3342u}) {
        std::vector<float> shares(n);
        float total = 0.0f;
        for (float& s : shares) {
            // A product of two uniform draws gives many small weights, closer to uneven real
            // shares than a single uniform would.
            s = weight(random) * weight(random);
            total += s;
        }
        // Normalising makes the shares add to about 1, with float rounding left in.
        for (float& s : shares) s /= total;
        shareSets.push_back(shares);
    }
    for (const auto& shares : shareSets) {
        const GuidedCasePlacement guided(shares);
        const CasePlacement searched(shares);
        for (const float r : drawsFor(shares, random)) {
            // Sets of 50 areas or fewer use the literal scan; larger ones use the search.
            const auto expected = shares.size() <= 50 ? literalPlacement(shares, r) : searched.place(r);
            ASSERT_EQ(guided.place(r), expected) << "r=" << r << " areas=" << shares.size();
        }
    }
}
