#include "neighbour_order.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "literal_sorvin.h"

namespace velatra::engines {
namespace {

std::vector<std::int32_t> nearest(const std::vector<float>& d, std::size_t count)
{
    std::vector<std::int32_t> nb(std::min(count, d.size()));
    nearestNeighbours(d, nb);
    return nb;
}

std::vector<std::int32_t> fastOrder(std::vector<float> d, std::size_t passes)
{
    std::vector<std::int32_t> nb(d.size());
    std::iota(nb.begin(), nb.end(), 0);
    orderNeighbours(d, nb, passes);
    nb.resize(std::min(passes, nb.size()));
    return nb;
}

TEST(NeighbourOrder, EqualDistancesKeepTheExchangeOrder)
{
    // Areas a, b, c at distances 2, 2, 1 end as c, b, a.
    EXPECT_EQ(literalNeighbourOrder({2.0f, 2.0f, 1.0f}), (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(fastOrder({2.0f, 2.0f, 1.0f}, 3), (std::vector<std::int32_t>{2, 1, 0}));
}

TEST(NeighbourOrder, CentreOfAGridWithTiedNeighbours)
{
    // A 3 x 3 grid seen from its middle area (index 4): vertical neighbours
    // 1 and 7 nearer than horizontal 3 and 5, corners farthest.
    const std::vector<float> d = {5.0f, 1.0f, 5.0f, 2.0f, 0.0f, 2.0f, 5.0f, 1.0f, 5.0f};
    // By hand, positions after each outer pass:
    //   1: 4 0 2 3 1 5 6 7 8    2: 4 1 2 0 3 5 6 7 8    3: 4 1 7 0 2 5 6 3 8
    //   4: 4 1 7 5 2 0 6 3 8    5: 4 1 7 5 3 0 6 2 8    6-9: no exchange.
    const std::vector<std::int32_t> expected = {4, 1, 7, 5, 3, 0, 6, 2, 8};
    EXPECT_EQ(literalNeighbourOrder(d), expected);
    EXPECT_EQ(fastOrder(d, d.size()), expected);
    EXPECT_EQ(fastOrder(d, 3), (std::vector<std::int32_t>{4, 1, 7}));
    EXPECT_EQ(fastOrder(d, 4), (std::vector<std::int32_t>{4, 1, 7, 5}));
    EXPECT_EQ(nearest(d, 3), (std::vector<std::int32_t>{4, 1, 7}));
    EXPECT_EQ(nearest(d, 6), (std::vector<std::int32_t>{4, 1, 7, 5, 3, 0}));
}

TEST(NeighbourOrder, FartherAreasDoNotChangeTheOrderOfNearerOnes)
{
    // Far areas (9) in front of and between tied near ones (2, 2, 1): each
    // far area hands the running minimum on and takes the nearer area's place.
    const std::vector<float> rows[] = {
        {9.0f, 2.0f, 2.0f, 1.0f},
        {2.0f, 9.0f, 1.0f, 7.0f, 2.0f},
        {9.0f, 8.0f, 2.0f, 9.0f, 2.0f, 1.0f, 2.0f},
        {3.0f, 3.0f, 3.0f, 3.0f},
    };
    for (const auto& d : rows) {
        const auto literal = literalNeighbourOrder(d);
        for (std::size_t count = 1; count <= d.size(); ++count) {
            EXPECT_EQ(nearest(d, count), std::vector<std::int32_t>(literal.begin(), literal.begin() + count));
        }
    }
}

TEST(NeighbourOrder, ANotANumberDistanceIsHandledLikeTheProcedure)
{
    // A not-a-number distance never compares smaller or larger: it stays put
    // and stops the running minimum at its position.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> d = {3.0f, nan, 1.0f, 2.0f, 0.5f};
    const auto literal = literalNeighbourOrder(d);
    for (std::size_t count = 1; count <= d.size(); ++count) {
        EXPECT_EQ(nearest(d, count), std::vector<std::int32_t>(literal.begin(), literal.begin() + count));
    }
}

// The first `passes` positions after `passes` outer passes equal those of the
// full procedure, for rows with many ties (a few distinct values), long rows
// that use the blocked search, and rows with repeated zero distances.
TEST(NeighbourOrder, PartialPassesGiveTheFinalLeadingPositions)
{
    std::mt19937 random(20261214);
    struct Case {
        std::size_t n;
        int distinctValues;
    };
    const Case cases[] = {{1, 1}, {2, 1}, {5, 2}, {9, 3}, {17, 2}, {40, 4}, {100, 3}, {257, 10}, {600, 1000}};
    for (const Case& c : cases) {
        for (int repeat = 0; repeat < 20; ++repeat) {
            std::uniform_int_distribution<int> value(0, c.distinctValues - 1);
            std::vector<float> d(c.n);
            for (float& x : d) {
                x = static_cast<float>(value(random)) * 0.5f;
            }
            const auto literal = literalNeighbourOrder(d);
            for (std::size_t passes : {std::size_t{1}, std::size_t{3}, c.n / 2, c.n}) {
                const auto fast = fastOrder(d, passes);
                const std::vector<std::int32_t> leading(literal.begin(), literal.begin() + fast.size());
                ASSERT_EQ(fast, leading) << "n=" << c.n << " passes=" << passes;
                ASSERT_EQ(nearest(d, passes), leading) << "n=" << c.n << " count=" << passes;
            }
        }
    }
}

}  // namespace
}  // namespace velatra::engines
