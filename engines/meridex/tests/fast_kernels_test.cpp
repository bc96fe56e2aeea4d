// The fast kernels against the plain ones: bit-identical results on small
// inputs of several sizes, sparsities, seeds and worker counts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "cluster_index.h"
#include "common/case_placement.h"
#include "common/floating_point_mode.h"
#include "common/guided_case_placement.h"
#include "common/parallel_for.h"
#include "common/random_generator.h"
#include "distance_weights.h"
#include "literal_placement.h"
#include "null_model.h"
#include "ordered_product.h"
#include "quadratic_form_moments.h"
#include "reference_kernels.h"

using namespace velatra::meridex;
using velatra::engines::CasePlacement;
using velatra::engines::GuidedCasePlacement;
using velatra::engines::RandomGenerator;
using velatra::engines::setWorkerCount;
using velatra::engines::SubnormalsAsZero;
using velatra::engines::testing::literalPlacement;

namespace {

// Same bits, or both not-a-number (the payload of a NaN is not part of the result).
::testing::AssertionResult sameFloats(std::span<const float> expected, std::span<const float> actual)
{
    // Different lengths fail before any element is compared.
    if (expected.size() != actual.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Bit comparison otherwise, so +0 and −0 count as different results.
        const bool bothNan = std::isnan(expected[i]) && std::isnan(actual[i]);
        if (!bothNan && std::bit_cast<std::uint32_t>(expected[i]) != std::bit_cast<std::uint32_t>(actual[i]))
            return ::testing::AssertionFailure()
                   << "element " << i << ": expected " << expected[i] << ", got " << actual[i];
    }
    return ::testing::AssertionSuccess();
}

// Runs the check with one worker and with several, and with every
// instruction set of the product that this machine has.
template <typename Check>
void withWorkerCounts(Check check)
{
    // Three worker counts times each instruction set; a set this machine lacks is skipped because
    // selecting it returns false.
    for (const unsigned workers : {1u, 3u, 8u}) {
        setWorkerCount(workers);
        for (const char* set : {"sse2", "avx2", "avx512f"}) {
            if (!useOrderedProductInstructionSet(set)) continue;
            SCOPED_TRACE(set);
            check(workers);
        }
    }
    // Restores the best instruction set and the default worker count so that later tests are
    // unaffected.
    useOrderedProductInstructionSet(nullptr);
    setWorkerCount(0);
}

std::vector<float> randomMatrix(std::size_t rows, std::size_t cols, unsigned seed, double zeroShare)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<float> m(rows * cols);
    // An element is 0 with probability zeroShare, otherwise a uniform value in (−1, 1) times a
    // power of ten between 10^−6 and 10^6, so products span many magnitudes.
    for (float& v : m) v = unit(random) < zeroShare ? 0.0f : value(random) * std::pow(10.0f, value(random) * 6.0f);
    return m;
}

struct Areas {
    SquareMatrix dist;
    std::vector<float> shares;
};

// Areas over a few hundred kilometres; some share one position; some shares are 0.
Areas randomAreas(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> x(n), y(n);
    Areas areas{SquareMatrix(n), std::vector<float>(n)};
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // Every fifth area copies the previous position (i ≥ 4 there), so some pairs are 0 km
        // apart.
        x[i] = i % 5 == 4 ? x[i - 1] : 135.0f + 4.0f * unit(random);
        y[i] = i % 5 == 4 ? y[i - 1] : 34.0f + 3.0f * unit(random);
        // Every seventh area, from index 3, gets a share of 0.
        areas.shares[i] = i % 7 == 3 ? 0.0f : 0.05f + unit(random);
        total = total + areas.shares[i];
    }
    // Normalised so the shares add to about 1.
    for (float& s : areas.shares) s = s / total;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            // The same kilometres per degree as the distance test: 110.9 for latitude, 90.15 for
            // longitude.
            const float dy = (y[i] - y[j]) * 110.9f;
            const float dx = (x[i] - x[j]) * 90.15f;
            areas.dist(i, j) = std::sqrt(dy * dy + dx * dx);
        }
    return areas;
}

}  // namespace

TEST(FastKernels, ProductMatchesTheTripleLoop)
{
    struct Shape {
        std::size_t rows, inner, cols;
        double zeroShare;
    };
    // The shapes include 1×1×1, very sparse inputs (98 % zeros) and an inner size of 0.
    const Shape shapes[] = {{1, 1, 1, 0.0},    {3, 5, 2, 0.0},     {9, 17, 33, 0.5},   {40, 300, 45, 0.0},
                            {70, 33, 70, 0.9}, {13, 520, 7, 0.98}, {65, 64, 100, 0.3}, {8, 0, 8, 0.0}};
    for (const Shape& s : shapes) {
        const auto a = randomMatrix(s.rows, s.inner, 11, s.zeroShare);
        const auto b = randomMatrix(s.inner, s.cols, 12, s.zeroShare);
        const auto expected = reference::product(s.rows, s.inner, s.cols, a, b);
        withWorkerCounts([&](unsigned workers) {
            // Filled with 42 so that any element the product fails to write shows up; with an
            // inner size of 0 every element must become the empty sum +0.
            std::vector<float> c(s.rows * s.cols, 42.0f);
            orderedProduct(s.rows, s.inner, s.cols, a.data(), s.inner, b.data(), s.cols, c.data(), s.cols);
            EXPECT_TRUE(sameFloats(expected, c)) << s.rows << "x" << s.inner << "x" << s.cols << ", " << workers;
        });
    }
}

TEST(FastKernels, ProductKeepsEveryTermWhenAFactorIsNotFinite)
{
    // 0·inf is not-a-number: with an infinite or NaN value no zero term may be skipped.
    for (const float odd : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        auto a = randomMatrix(10, 20, 3, 0.6);
        auto b = randomMatrix(20, 12, 4, 0.6);
        // Row 5, column 2 of B; with 60 % zeros in A some A(l,5) is 0, so 0·inf or 0·NaN must
        // reach the result.
        b[5 * 12 + 2] = odd;
        const auto expected = reference::product(10, 20, 12, a, b);
        std::vector<float> c(10 * 12);
        orderedProduct(10, 20, 12, a.data(), 20, b.data(), 12, c.data(), 12);
        EXPECT_TRUE(sameFloats(expected, c));
    }
}

TEST(FastKernels, ProductTermsBelowTheSmallestNormalFloatCountAsZero)
{
    // Every product 1e-20·1e-20 is subnormal; even columns also hold one term
    // 1e-20·1, which then is the whole sum. Odd columns sum to 0, not to about 3e-38.
    const std::size_t rows = 70, inner = 300, cols = 45;
    const std::vector<float> a(rows * inner, 1e-20f);
    std::vector<float> b(inner * cols, 1e-20f);
    // Row 7 of B holds 1 in even columns, so each even column gets one term 1e-20·1 = 1e-20.
    for (std::size_t k = 0; k < cols; k += 2) b[7 * cols + k] = 1.0f;
    std::vector<float> expected(rows * cols, 0.0f);
    for (std::size_t l = 0; l < rows; ++l)
        for (std::size_t k = 0; k < cols; k += 2) expected[l * cols + k] = 1e-20f;
    withWorkerCounts([&](unsigned workers) {
        std::vector<float> c(rows * cols, 42.0f);
        orderedProduct(rows, inner, cols, a.data(), inner, b.data(), cols, c.data(), cols);
        EXPECT_TRUE(sameFloats(expected, c)) << workers << " workers";
    });
}

TEST(FastKernels, WeightsAndMomentsMatchThePlainMat)
{
    // The plain loops in the engines' mode: a weight below the smallest normal float is 0.
    const SubnormalsAsZero mode;
    // Sizes from a single area up to 75, each with its own seed.
    for (const std::size_t n : {1u, 2u, 7u, 40u, 75u}) {
        const Areas areas = randomAreas(n, static_cast<unsigned>(n));
        SquareMatrix vcov(n);
        reference::covariance(vcov, 10.7f, areas.shares);
        // A radius of 0.01 km up to 400 km, so the weights range from mostly zero to mostly
        // non-zero.
        for (const float radius : {0.01f, 5.0f, 37.0f, 400.0f}) {
            const SquareMatrix plainWeights = reference::weights(areas.dist, radius);
            const QuadraticFormMoments plain = reference::mat(plainWeights, vcov);
            withWorkerCounts([&](unsigned workers) {
                const SquareMatrix fastWeights = distanceWeights(areas.dist, radius);
                EXPECT_TRUE(sameFloats(plainWeights.values, fastWeights.values)) << n << " " << radius;
                const QuadraticFormMoments fast = quadraticFormMoments(fastWeights, vcov);
                // All seven fields must match bit for bit, including the derived SKEW and DF.
                EXPECT_TRUE(sameFloats(
                    std::vector<float>{plain.t1, plain.t2, plain.t3, plain.skew, plain.ec, plain.vc, plain.df},
                    std::vector<float>{fast.t1, fast.t2, fast.t3, fast.skew, fast.ec, fast.vc, fast.df}))
                    << "N " << n << ", radius " << radius << ", workers " << workers;
            });
        }
    }
}

TEST(FastKernels, CovarianceMatchesThePlainLoop)
{
    const Areas areas = randomAreas(23, 5);
    SquareMatrix plain(23);
    SquareMatrix fast(23);
    // Three levels, including one with a total of 0, are added to both matrices before a single
    // comparison.
    for (const float sumk : {10.7f, 3.0f, 0.0f}) {
        reference::covariance(plain, sumk, areas.shares);
        addLevelCovariance(fast, sumk, areas.shares);
    }
    EXPECT_TRUE(sameFloats(plain.values, fast.values));
}

TEST(FastKernels, ReplicationsMatchTheSequentialDraws)
{
    struct Case {
        std::size_t n;
        std::vector<std::int32_t> nk;  // cases per level
        std::int32_t nsim;
        std::int32_t seed;
        int shareKind;  // 0 random with zeros, 1 all zero (S=0), 2 one negative share, 3 equal shares
    };
    // The cases include a negative and a zero case count for a level, NSIM 0, a negative seed, all
    // shares 0, one negative share and equal shares.
    const Case cases[] = {
        {5, {7}, 1, 0, 0},       {12, {10, 3}, 99, 12345, 0}, {30, {40, 0, 25}, 250, -7, 0}, {9, {13}, 150, 99, 1},
        {9, {13, 6}, 120, 4, 2}, {16, {64}, 101, 2024, 3},    {4, {-3, 5}, 30, 1, 0},        {6, {5}, 0, 8, 0},
    };
    for (const Case& c : cases) {
        std::vector<float> shares = randomAreas(c.n, static_cast<unsigned>(c.seed + 100)).shares;
        if (c.shareKind == 1) shares.assign(c.n, 0.0f);
        if (c.shareKind == 2) shares[2] = -0.2f;
        if (c.shareKind == 3) shares.assign(c.n, 1.0f / static_cast<float>(c.n));

        ReplicationTable plain(static_cast<std::size_t>(c.nsim) + 1, c.n);
        std::int32_t plainState = c.seed;
        // The plain draws pass the generator state from level to level; the fast path keeps one
        // generator across levels, and both must end in the same state.
        for (const std::int32_t nk : c.nk) plainState = reference::replications(plain, shares, nk, c.nsim, plainState);

        withWorkerCounts([&](unsigned workers) {
            ReplicationTable fast(static_cast<std::size_t>(c.nsim) + 1, c.n);
            RandomGenerator generator;
            generator.ranIni(c.seed);
            std::vector<std::int32_t> progress;
            for (const std::int32_t nk : c.nk)
                drawLevelReplications(fast, GuidedCasePlacement(shares), nk, c.nsim, generator,
                                      [&](std::int32_t s) { progress.push_back(s); });
            EXPECT_TRUE(sameFloats(plain.counts, fast.counts)) << "N " << c.n << ", workers " << workers;
            EXPECT_EQ(generator.state(), plainState);
            std::vector<std::int32_t> expectedProgress;
            // Progress is reported at every 100th replication of each level: NSIM 250 with three
            // levels gives 100, 200 three times, and NSIM 99 gives none.
            for (std::size_t level = 0; level < c.nk.size(); ++level)
                for (std::int32_t s = 100; s <= c.nsim; s += 100) expectedProgress.push_back(s);
            EXPECT_EQ(progress, expectedProgress);
        });
    }
}

TEST(FastKernels, ClusterIndicesMatchThePlainIndex)
{
    for (const std::size_t n : {1u, 6u, 33u, 70u}) {
        const Areas areas = randomAreas(n, static_cast<unsigned>(3 * n));
        for (const std::int32_t nsim : {0, 1, 57}) {
            ReplicationTable table(static_cast<std::size_t>(nsim) + 1, n);
            reference::replications(table, areas.shares, 40, nsim, static_cast<std::int32_t>(n));
            // The observed row gets counts 0, 1, 2, 3, 0, … so it differs from the simulated rows.
            for (std::size_t i = 0; i < n; ++i)
                table.row(static_cast<std::size_t>(nsim))[i] = static_cast<float>(i % 4);
            const std::int32_t ncas = 40;
            for (const float radius : {0.01f, 20.0f, 300.0f}) {
                const SquareMatrix wgt = reference::weights(areas.dist, radius);
                std::vector<float> plain;
                for (std::size_t s = 0; s < table.replications; ++s)
                    plain.push_back(reference::clusterIndex(table.row(s), ncas, areas.shares, wgt));
                withWorkerCounts([&](unsigned workers) {
                    const auto fast =
                        clusterIndices(shareDeviations(table, ncas, areas.shares), table.replications, wgt, ncas);
                    EXPECT_TRUE(sameFloats(plain, fast)) << "N " << n << ", NSIM " << nsim << ", " << workers;
                });
            }
        }
    }
}

// 16777215 + 1 is 2^24 exactly; adding 1 again gives 16777217, which a float cannot hold, and the
// tie rounds to even, back to 16777216.
TEST(FastKernels, CountsSaturateLikeAFloatThatGrowsByOne)
{
    float grown = 16777215.0f;
    grown = grown + 1.0f;
    grown = grown + 1.0f;
    EXPECT_EQ(countAsReal(16777217), grown);
    EXPECT_EQ(countAsReal(5), 5.0f);
    EXPECT_EQ(countAsReal(0), 0.0f);
}

TEST(FastKernels, BothPlacementsFindTheAreaOfThePlainScan)
{
    const std::vector<std::vector<float>> shareSets{
        {0.25f, 0.25f, 0.5f},                                 // CUM reaches 1 exactly
        {0.1f, 0.0f, 0.0f, 0.3f, 0.2f, 0.0f, 0.1f, 0.2999f},  // zero shares: equal CUM values
        {0.0f, 0.0f},                                         // a level whose expected values add to 0
        {0.3f, -0.1f, 0.5f, 0.3f},                            // CUM decreases: the plain scan
        {0.4f, 0.3f},                                         // CUM ends below 1: large r is dropped
        randomAreas(500, 9).shares,
        {std::numeric_limits<float>::quiet_NaN()},  // one area whose CUM is never reached
    };
    std::mt19937 random(1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const auto& shares : shareSets) {
        const CasePlacement placement(shares);
        const GuidedCasePlacement guide(shares);
        // −1, 0 and 1 lie outside or on the ends of the range; 0.99999994 is the largest float
        // below 1.
        std::vector<float> draws{-1.0f, 0.0f, 1.0f, 0.5f, 0.25f, 1.0f / 4096.0f, 0.99999994f};
        for (const float c : placement.cumulativeShares()) {
            draws.push_back(c);
            // The float just above and just below each cumulative share, where a scan that is off
            // by one would pick a neighbouring area.
            draws.push_back(std::nextafter(c, 2.0f));
            draws.push_back(std::nextafter(c, -2.0f));
        }
        for (int i = 0; i < 20000; ++i) draws.push_back(unit(random));
        for (const float r : draws) {
            const std::ptrdiff_t first = literalPlacement(shares, r);
            // Both the guided and the plain placement must give the area of the literal scan for
            // every draw.
            EXPECT_EQ(guide.place(r), first) << r << " of " << shares.size();
            EXPECT_EQ(placement.place(r), first) << r << " of " << shares.size();
        }
    }
}
