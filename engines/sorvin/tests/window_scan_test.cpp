#include "scan_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "likelihood_ratio.h"

namespace velatra::engines {
namespace {

TEST(WindowSizeLimit, IsTheTruncatedSquareRootOfTheAreaCount)
{
    const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0}, {1, 1},  {3, 1},  {4, 2},    {8, 2},
                                                          {9, 3}, {15, 3}, {16, 4}, {3342, 57}};
    for (const auto& [areas, kmax] : cases) {
        EXPECT_EQ(windowSizeLimit(areas), kmax) << areas << " areas";
    }
}

TEST(WindowRaisesRate, OnlyAStrictlyHigherRateInsideIsEvaluated)
{
    EXPECT_FALSE(windowRaisesRate(2.0f, 1.0f, 4.0f, 2.0f));      // equal rates
    EXPECT_FALSE(windowRaisesRate(1.0f, 3.0f, 2.0f, 6.0f));      // equal, 1/3 not exact in binary
    EXPECT_TRUE(windowRaisesRate(2.0f, 1.0f, 3.999999f, 2.0f));  // just higher inside
    EXPECT_FALSE(windowRaisesRate(1.0f, 2.0f, 9.0f, 8.0f));      // lower inside
    EXPECT_FALSE(windowRaisesRate(3.0f, 0.0f, 2.0f, 5.0f));      // nothing expected inside
    EXPECT_FALSE(windowRaisesRate(0.0f, 0.0f, 5.0f, 5.0f));
    EXPECT_FALSE(windowRaisesRate(5.0f, 5.0f, 0.0f, 0.0f));  // nothing expected outside
    EXPECT_TRUE(windowRaisesRate(5.0f, 2.0f, 0.0f, 3.0f));   // every case inside
}

TEST(LogLikelihoodRatio, PoissonRatioOfTheWindow)
{
    // 31 ln 3.1 + 14 ln 0.4 = 35.073466 - 12.828070
    EXPECT_NEAR(logLikelihoodRatio(31.0f, 10.0f, 14.0f, 35.0f, 1.0f), 22.245396f, 2e-6f);
    // Outside without cases contributes nothing: 10 ln 5.
    EXPECT_NEAR(logLikelihoodRatio(10.0f, 2.0f, 0.0f, 8.0f, 1.0f), 16.094379f, 2e-6f);
    // RATE enters both terms: 6 ln(6/2/2) + 4 ln(4/8/2) = 2.432790 - 5.545177
    EXPECT_NEAR(logLikelihoodRatio(6.0f, 2.0f, 4.0f, 8.0f, 2.0f), -3.112387f, 2e-6f);
}

// The bound never discards a window whose ratio would reach the best so far,
// not even an exact tie, over windows of every scale; and it does discard.
TEST(LogLikelihoodRatio, BoundNeverDiscardsAWindowThatCanWin)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int discarded = 0;
    for (int i = 0; i < 200000; ++i) {
        const float scale = std::pow(10.0f, static_cast<float>(i % 7) - 1.0f);
        const float fntot = std::floor(scale * 100.0f * unit(random)) + 1.0f;
        const float tote = fntot * (0.5f + unit(random));
        const float rate = fntot / tote;
        const float cz = std::floor(fntot * unit(random));
        const float ez = tote * unit(random) * unit(random);
        const float cout = fntot - cz;
        const float eout = tote - ez;
        if (!windowRaisesRate(cz, ez, cout, eout)) {
            ASSERT_FALSE(windowMayWin(cz, ez, cout, eout, rate, -900000.0f));
            continue;
        }
        const float llr = logLikelihoodRatio(cz, ez, cout, eout, rate);
        ASSERT_TRUE(windowMayWin(cz, ez, cout, eout, rate, llr)) << cz << " " << ez << " " << fntot;
        ASSERT_TRUE(windowMayWin(cz, ez, cout, eout, rate, std::nextafter(llr, -1e30f)));
        const float best = llr * (1.0f + unit(random)) + unit(random);
        if (!windowMayWin(cz, ez, cout, eout, rate, best)) {
            ASSERT_LT(llr, best);
            ++discarded;
        }
    }
    EXPECT_GT(discarded, 1000);
}

struct Area {
    float x;
    float y;
    float observed;
    float expected;
};

WindowScanResult scanAreas(const std::vector<Area>& areas, std::vector<std::int32_t>* bestNeighbours = nullptr)
{
    std::vector<RegionCoordinateRecord> regions;
    std::vector<float> observed;
    std::vector<float> expected;
    for (const Area& a : areas) {
        regions.push_back({static_cast<std::int32_t>(regions.size() + 1), a.x, a.y});
        observed.push_back(a.observed);
        expected.push_back(a.expected);
    }
    const ScanTotals totals = scanTotals(observed, expected);
    const ScanWindows windows(regions, expected, totals);
    const WindowScanResult best = windows.scan(observed);
    if (bestNeighbours != nullptr && best.found()) {
        const auto nb = windows.neighbours(static_cast<std::size_t>(best.centre));
        bestNeighbours->assign(nb.begin(), nb.begin() + best.size);
    }
    return best;
}

TEST(WindowScan, WindowsWithTheOverallRateAreNotEvaluated)
{
    // Every window has exactly the rate outside it: no window is evaluated
    // (evaluating them would make a ratio of 0 the best).
    const std::vector<Area> areas = {{135.0f, 35.0f, 2.0f, 2.0f},
                                     {135.5f, 35.0f, 4.0f, 4.0f},
                                     {135.0f, 35.5f, 1.0f, 1.0f},
                                     {136.0f, 36.0f, 3.0f, 3.0f}};
    const WindowScanResult best = scanAreas(areas);
    EXPECT_FALSE(best.found());
    EXPECT_EQ(best.llrMax, -900000.0f);
}

// Grid 3 x 3, rows 0.25 degrees apart (27.7 km) and columns 0.5 apart
// (45.1 km). Areas 2 and 5 (indices 1 and 4) hold most cases; centre 2 with
// its nearest area 5 and centre 5 with its nearest area 2 are the same two
// areas with the same ratio: the later centre, 5, is the cluster.
std::vector<Area> gridWithClusterAt2And5()
{
    std::vector<Area> areas;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            areas.push_back(
                {135.0f + 0.5f * static_cast<float>(col), 35.0f + 0.25f * static_cast<float>(row), 2.0f, 5.0f});
        }
    }
    areas[1].observed = 13.0f;
    areas[4].observed = 18.0f;
    return areas;
}

TEST(WindowScan, TheLaterOfTwoEqualWindowsWins)
{
    std::vector<std::int32_t> members;
    const WindowScanResult best = scanAreas(gridWithClusterAt2And5(), &members);
    EXPECT_EQ(best.centre, 4);
    EXPECT_EQ(best.size, 2);
    EXPECT_EQ(members, (std::vector<std::int32_t>{4, 1}));
    EXPECT_NEAR(best.llrMax, 22.245396f, 2e-5f);
}

TEST(WindowScan, TheLargerWindowOfTheSameCentreWinsATie)
{
    // Area 2 adds neither cases nor expected cases to the window of area 1,
    // so windows {1} and {1, 2} have the same ratio; {1, 2} is scanned later.
    // Area 2's own nearest neighbour is area 3, which has a low rate.
    const std::vector<Area> areas = {{135.0f, 35.0f, 9.0f, 2.0f},
                                     {135.25f, 35.0f, 0.0f, 0.0f},
                                     {135.375f, 35.0f, 1.0f, 2.0f},
                                     {139.0f, 35.0f, 1.0f, 2.0f},
                                     {141.0f, 35.0f, 1.0f, 2.0f}};
    const WindowScanResult best = scanAreas(areas);
    EXPECT_EQ(best.centre, 0);
    EXPECT_EQ(best.size, 2);
}

TEST(WindowScan, AWindowHoldingEveryCaseCanBeTheCluster)
{
    // All 6 cases in area 1: windows holding it have no case outside; the
    // outside term is its limit 0 and the smallest such window wins.
    const std::vector<Area> areas = {{135.0f, 35.0f, 6.0f, 1.0f},
                                     {135.1f, 35.0f, 0.0f, 1.0f},
                                     {137.0f, 35.0f, 0.0f, 1.0f},
                                     {139.0f, 35.0f, 0.0f, 1.0f}};
    const WindowScanResult best = scanAreas(areas);
    EXPECT_EQ(best.centre, 0);
    EXPECT_EQ(best.size, 1);
    EXPECT_NEAR(best.llrMax, 6.0f * std::log(4.0f), 1e-5f);
}

TEST(WindowScan, AnAreaWithCasesButNoExpectedCasesIsNoWindowOnItsOwn)
{
    // Area 1 has cases and nothing expected: its own window has no rate and
    // is skipped; the window it forms with area 2 is evaluated.
    const std::vector<Area> areas = {{135.0f, 35.0f, 5.0f, 0.0f},
                                     {135.1f, 35.0f, 1.0f, 1.0f},
                                     {137.0f, 35.0f, 1.0f, 1.0f},
                                     {139.0f, 35.0f, 1.0f, 1.0f}};
    std::vector<std::int32_t> members;
    const WindowScanResult best = scanAreas(areas, &members);
    ASSERT_TRUE(best.found());
    EXPECT_TRUE(std::isfinite(best.llrMax));
    EXPECT_EQ(members.size(), 2u);
}

}  // namespace
}  // namespace velatra::engines
