#include "common/case_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "literal_placement.h"

using velatra::engines::CasePlacement;
using velatra::engines::testing::literalPlacement;

TEST(CasePlacement, AgreesWithTheLiteralScan)
{
    const std::vector<std::vector<float>> shareSets{
        {0.1f, 0.2f, 0.3f, 0.4f},
        {0.0f, 0.5f, 0.0f, 0.0f, 0.5f, 0.0f},  // equal cumulative shares
        {1.0f / 3, 1.0f / 3, 1.0f / 3},        // the sum stays a little off 1
        {0.0f, 0.0f},                          // a level of zero shares
        {0.5f, -0.25f, 0.75f},                 // a negative expected value
        {},
    };
    const float draws[] = {0.0f, 1e-9f, 0.1f, 0.1f + 1e-8f, 0.25f, 0.3f, 0.5f, 0.6f, 0.99999994f, 1.0f, -1.0f};
    for (const auto& shares : shareSets) {
        const CasePlacement placement(shares);
        for (const float r : draws) {
            EXPECT_EQ(placement.place(r), literalPlacement(shares, r)) << r;
        }
    }
}
