// Scales, P-values, the minimum over the scales, the adjusted P-value, the
// contributions, their order and the rows of the report.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "area_contributions.h"
#include "chi_square_tail.h"
#include "cluster_index.h"
#include "cluster_profile.h"
#include "cluster_report.h"
#include "common/line_sink.h"
#include "distance_scales.h"
#include "quadratic_form_moments.h"

using namespace velatra::meridex;
using velatra::engines::LineCollector;
using velatra::engines::RegionCoordinateRecord;

namespace {

// A fixed time makes the report lines repeatable; its dateLine is " 20261214;101500.250", as
// checked below.
ReportTime fixedTime()
{
    return {"20261214", "101500.250", "10:15:00"};
}

// Lets the expected scales be written with integer literals while still comparing float vectors.
std::vector<float> wholeKilometres(std::initializer_list<float> values)
{
    return values;
}

}  // namespace

TEST(DistanceScales, ScalesOfTheLargestDistance)
{
    struct Case {
        float dmax;
        float step;
        std::vector<float> lambda;
    };
    std::vector<float> sixHundred{0.01f};
    // 0.01 followed by 11, 21, …, 201: 21 scales in all.
    for (int i = 1; i <= 20; ++i) sixHundred.push_back(static_cast<float>(10 * i + 1));
    std::vector<float> zero{0.01f};
    // 0.01 followed by twenty scales of 1 for a largest distance of 0.
    zero.resize(21, 1.0f);
    const Case cases[] = {
        {600.0f, 10.0f, sixHundred},
        {95.3f, 1.5883334f,
         wholeKilometres({0.01f, 2, 4, 5, 7, 8, 10, 12, 13, 15, 16, 18, 20, 21, 23, 24, 26, 28, 29, 31, 32})},
        {0.0f, 0.0f, zero},
    };
    for (const Case& c : cases) {
        const DistanceScales scales = distanceScales(c.dmax);
        // Exact float comparisons; the largest distance labels a failing case.
        EXPECT_EQ(scales.step, c.step) << c.dmax;
        EXPECT_EQ(std::vector<float>(scales.lambda.begin(), scales.lambda.end()), c.lambda) << c.dmax;
    }
}

// Areas 1 and 3 share a position; one degree of latitude is expected to be 110.9 km and one of
// longitude 90.15 km, and the largest distance is the diagonal between areas 2 and 4.
TEST(DistanceScales, DistancesInKilometres)
{
    const std::vector<RegionCoordinateRecord> regions{
        {1, 135.0f, 35.0f}, {2, 135.0f, 36.0f}, {3, 135.0f, 35.0f}, {4, 136.0f, 35.0f}};
    const SquareMatrix dist = distanceMatrix(regions);
    EXPECT_EQ(dist(0, 2), 0.0f);  // same coordinates
    EXPECT_EQ(dist(0, 1), 110.9f);
    EXPECT_EQ(dist(3, 0), 90.15f);
    EXPECT_EQ(dist(1, 3), dist(3, 1));
    EXPECT_EQ(largestDistance(dist), dist(1, 3));
    // A single area has no pair, so its largest distance is 0.
    EXPECT_EQ(largestDistance(distanceMatrix({{7, 140.0f, 40.0f}})), 0.0f);  // one area
}

// With A the identity C1 is B: T1 = 1 + 2 = 3, T2 = 1 + 4 = 5, T3 = 1 + 8 = 9 and VC = 2·5 = 10.
TEST(QuadraticFormMoments, TracesOfASmallProduct)
{
    SquareMatrix identity(2);
    identity(0, 0) = identity(1, 1) = 1.0f;
    SquareMatrix b(2);
    b(0, 0) = 1.0f;
    b(1, 1) = 2.0f;
    const QuadraticFormMoments m = quadraticFormMoments(identity, b);
    EXPECT_EQ(m.t1, 3.0f);  // trace of B
    EXPECT_EQ(m.t2, 5.0f);  // trace of B²
    EXPECT_EQ(m.t3, 9.0f);  // trace of B³
    EXPECT_EQ(m.ec, 3.0f);
    EXPECT_EQ(m.vc, 10.0f);
    EXPECT_NEAR(m.skew, 9.0 * 2.828427 / std::pow(5.0, 1.5), 1e-6);
    EXPECT_NEAR(m.df, 8.0 / (m.skew * m.skew), 1e-5);
    // Worked out with every step rounded to a 32-bit float: SKEW = 9·2.828427 /
    // 5^1.5, DF = 8 / SKEW / SKEW.
    EXPECT_EQ(m.skew, 2.27683973f);
    EXPECT_EQ(m.df, 1.54321015f);
}

TEST(ChiSquareTail, UpperTailOfTheApproximation)
{
    // DF = 2: the upper tail at DF + √(2·DF)·Z is exp(−(1 + Z)).
    QuadraticFormMoments m;
    m.ec = 1.0f;
    m.vc = 4.0f;
    m.df = 2.0f;
    EXPECT_NEAR(unadjustedPValue(3.0f, m), std::exp(-2.0), 1e-6);  // Z = 1
    EXPECT_NEAR(unadjustedPValue(1.0f, m), std::exp(-1.0), 1e-6);  // Z = 0
    EXPECT_EQ(unadjustedPValue(-5.0f, m), 1.0f);                   // XG below 0 counts as 0
    EXPECT_NEAR(gammaDistribution(0.5f, 1.0f), 1.0 - std::exp(-0.5), 1e-7);
}

// A variance of zero or below, a DF that is NaN, infinite, zero or subnormal (1e-45), or an index
// that is NaN or infinite must each give kUndefinedPValue.
TEST(ChiSquareTail, UndefinedApproximationGivesOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float c, ec, vc, df;
    };
    const Case cases[] = {{1.0f, 0.0f, 0.0f, 2.0f},   {1.0f, 0.0f, -1.0f, 2.0f}, {1.0f, 0.0f, 1.0f, nan},
                          {1.0f, 0.0f, 1.0f, inf},    {1.0f, 0.0f, 1.0f, 0.0f},  {nan, 0.0f, 1.0f, 2.0f},
                          {1.0f, 0.0f, 1.0f, 1e-45f}, {inf, 0.0f, 1.0f, 2.0f}};
    for (const Case& c : cases) {
        QuadraticFormMoments m;
        m.ec = c.ec;
        m.vc = c.vc;
        m.df = c.df;
        EXPECT_EQ(unadjustedPValue(c.c, m), kUndefinedPValue) << c.c << " " << c.vc << " " << c.df;
    }
}

// Counts 2, 4, 1, 1 of 8 cases equal 8·PEXP exactly, so every deviation is 0 and the index is 0
// whatever the weights.
TEST(ClusterIndex, ObservedDataEqualToTheirExpectationGiveZero)
{
    const std::vector<float> pexp{0.25f, 0.5f, 0.125f, 0.125f};
    ReplicationTable table(1, 4);
    const float counts[] = {2.0f, 4.0f, 1.0f, 1.0f};  // NCAS = 8: R = PEXP exactly
    std::copy(std::begin(counts), std::end(counts), table.row(0));
    SquareMatrix wgt(4);
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) wgt(i, j) = i == j ? 1.0f : 0.3f;
    // One replication: the table holds only this row.
    const auto c = clusterIndices(shareDeviations(table, 8, pexp), 1, wgt, 8);
    EXPECT_EQ(c[0], 0.0f);
    QuadraticFormMoments m;
    m.ec = 0.5f;
    m.vc = 0.25f;
    m.df = 8.0f;
    // Z = −EC/√VC = −1: XG = (4·(−1) + 8)/2 = 2, P = 1 − P(4, 2).
    EXPECT_EQ(unadjustedPValue(c[0], m), 1.0f - gammaDistribution(2.0f, 4.0f));
}

// Scales 4 and 9 tie at 0.02 and the earlier one wins; with the observed row alone no simulated
// row counts, so the adjusted P-value is (0 + 1) / 1 = 1.
TEST(ClusterProfile, BestScaleIsTheFirstOfEqualMinima)
{
    ClusterProfile profile(1);  // NSIM = 0: the observed row only
    for (int l = 0; l < kScaleCount; ++l) profile.set(0, l, 0.5f);
    profile.set(0, 4, 0.02f);
    profile.set(0, 9, 0.02f);
    profile.set(0, 12, std::numeric_limits<float>::quiet_NaN());  // never counts
    const MinimumPValues m = profile.minimum();
    EXPECT_EQ(m.bestScale, 4);
    EXPECT_EQ(m.pmin[0], 0.02f);
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(m.padj, 1.0f);
}

// Eleven simulated rows have a minimum at or below the observed 0.01: rows 0, 100, …, 500 tie at
// scale 7 and rows 1, 101, …, 401 hold 0.004. Row 500 also holds 0.0100001 at scale 2, but its
// minimum stays 0.01. So the rank is 12 and the adjusted P-value 12 / 1000 = 0.012.
TEST(ClusterProfile, TiesInTheRankCountAgainstTheObservedData)
{
    ClusterProfile profile(1000);  // NSIM = 999
    for (std::size_t s = 0; s < 1000; ++s)
        for (int l = 0; l < kScaleCount; ++l) profile.set(s, l, 0.9f);
    profile.set(999, 3, 0.01f);                                               // observed minimum
    for (std::size_t s = 0; s < 6; ++s) profile.set(s * 100, 7, 0.01f);       // equal
    for (std::size_t s = 0; s < 5; ++s) profile.set(s * 100 + 1, 0, 0.004f);  // smaller
    profile.set(500, 2, 0.0100001f);                                          // larger
    const MinimumPValues m = profile.minimum();
    EXPECT_EQ(m.count, 11);
    EXPECT_EQ(m.padj, 0.012f);

    DistanceScales scales = distanceScales(300.0f);
    std::vector<AreaContribution> areas;
    ClusterReportData data{&scales, &profile, &m, &areas, {}, 999, 10, 0.05f};
    LineCollector report;
    writeClusterReport(report, data, fixedTime);
    // The rank and adjusted P-value lines sit at fixed positions of the report.
    EXPECT_EQ(report.lines.at(29), " Monte Carlo Rank .......:   12/   1000");
    EXPECT_EQ(report.lines.at(30), " Adjusted P-value .......: 0.0120000");
}

// Sorted by share, largest first: 0.3 (102), 0.22 (110), then the three shares of 0.1 as 109, 107,
// 104, the reverse of their order in the input, then 0.07, 0.05, 0.03, 0.02, 0.01.
TEST(AreaContributions, EqualSharesEndInReverseFileOrder)
{
    std::vector<AreaContribution> areas;
    const float shares[] = {0.05f, 0.3f, 0.01f, 0.1f, 0.02f, 0.07f, 0.1f, 0.03f, 0.1f, 0.22f};
    for (int i = 0; i < 10; ++i) areas.push_back({100 + i + 1, i, 0.1f, shares[i]});
    sortByContribution(areas);
    std::vector<int> codes;
    for (const auto& a : areas) codes.push_back(a.code);
    EXPECT_EQ(codes, (std::vector<int>{102, 110, 109, 107, 104, 106, 101, 108, 105, 103}));
}

// Each value divided by their sum 2: 1 → 0.5, 3 → 1.5, −2 → −1.
TEST(AreaContributions, SharesOfTheObservedIndex)
{
    std::vector<AreaContribution> areas(3);
    setShares(areas, {1.0f, 3.0f, -2.0f});
    EXPECT_EQ(areas[0].share, 0.5f);
    EXPECT_EQ(areas[1].share, 1.5f);
    EXPECT_EQ(areas[2].share, -1.0f);
    // Observed data equal to their expectations: every TV is 0, so TSUM is 0.
    setShares(areas, {0.0f, 0.0f, 0.0f});
    for (const auto& a : areas) EXPECT_EQ(a.share, 0.0f);
}

// Mean of 0.6, 0.2, 0.2 is 1/3; the SD divides by N − 1 = 2.
TEST(AreaContributions, RowValuesAndTheirUndefinedCases)
{
    const ShareSpread spread = shareSpread({{1, 0, 0.0f, 0.6f}, {2, 0, 0.0f, 0.2f}, {3, 0, 0.0f, 0.2f}});
    EXPECT_FLOAT_EQ(spread.mean, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(spread.sd,
                    std::sqrt(((0.6f - 1.0f / 3) * (0.6f - 1.0f / 3) + 2 * (0.2f - 1.0f / 3) * (0.2f - 1.0f / 3)) / 2));

    // Expected 0.25·40 = 10, SMR 12 / 10 = 1.2, percent 0.6·100, and the standardized share (0.6 −
    // mean) / SD.
    const ClusterRowValues row = clusterRowValues({5, 12, 0.25f, 0.6f}, 40, spread);
    EXPECT_EQ(row.expected, 10.0f);
    EXPECT_EQ(row.smr, 1.2f);
    EXPECT_EQ(row.percent, 0.6f * 100.0f);
    EXPECT_EQ(row.standardized, (0.6f - spread.mean) / spread.sd);

    EXPECT_EQ(clusterRowValues({5, 3, 0.0f, 0.1f}, 40, spread).smr, kNoSmr);  // expected 0
    const ShareSpread single = shareSpread({{1, 4, 1.0f, 1.0f}});             // N = 1: SD is 0/0
    EXPECT_EQ(clusterRowValues({1, 4, 1.0f, 1.0f}, 4, single).standardized, 0.0f);
}

// A row counts as significant when the standardized share is at least 2.0 and PADJ is strictly
// below ALPHA: 2.0 passes, 1.9999999 fails, and PADJ equal to ALPHA fails.
TEST(ClusterReport, RowsAfterTheBlock)
{
    AreaContribution area{13101, 12, 0.25f, 0.4f};
    ClusterRowValues values{8.757f, 1.37f, 40.009f, 2.0f};
    EXPECT_TRUE(inSignificantCluster(values, 0.01f, 0.05f));   // SPC exactly 2.0
    EXPECT_FALSE(inSignificantCluster(values, 0.05f, 0.05f));  // PADJ equal to ALPHA
    values.standardized = 1.9999999f;
    EXPECT_FALSE(inSignificantCluster(values, 0.01f, 0.05f));
    EXPECT_EQ(fullClusterRow(1, area, {8.757f, 1.37f, 40.009f, 2.0f}),
              "      1     13101        12     8.757     1.370         40.009          2.000");
    // A short row holds the rank, the code and the fixed text "0 0 -999".
    EXPECT_EQ(shortClusterRow(2, area), "      2     13101 0 0 -999");
}

// The observed minimum 0.001 lies below every simulated 0.5, so the rank is 1 of 20 and PADJ =
// 0.05; ALPHA 0.05 then writes short rows only, and ALPHA 0.051 writes full rows.
TEST(ClusterReport, NotSignificantAtAlphaWritesOnlyShortRows)
{
    ClusterProfile profile(20);  // NSIM = 19
    for (std::size_t s = 0; s < 20; ++s)
        for (int l = 0; l < kScaleCount; ++l) profile.set(s, l, s == 19 ? 0.001f : 0.5f);
    const MinimumPValues m = profile.minimum();
    ASSERT_EQ(m.padj, 0.05f);  // rank 1 of 20
    std::vector<AreaContribution> areas{{1, 30, 0.5f, 0.97f}, {2, 1, 0.25f, 0.02f}, {3, 1, 0.25f, 0.01f},
                                        {4, 1, 0.0f, 0.0f},   {5, 1, 0.0f, 0.0f},   {6, 1, 0.0f, 0.0f}};
    const DistanceScales scales = distanceScales(90.0f);
    for (const float alpha : {0.05f, 0.051f}) {
        ClusterReportData data{&scales, &profile, &m, &areas, shareSpread(areas), 19, 33, alpha};
        LineCollector report;
        writeClusterReport(report, data, fixedTime);
        const auto& lines = report.lines;
        // Each area appears once in each of two blocks, around 38 other lines.
        ASSERT_EQ(lines.size(), 38u + 2 * areas.size());
        EXPECT_EQ(lines[37 + areas.size()], " */");
        EXPECT_EQ(lines[36 + areas.size()], " 20261214;101500.250");
        const std::string firstRow = lines[38 + areas.size()];
        EXPECT_EQ(firstRow == lines[35], alpha > 0.05f) << firstRow;  // full row only when PADJ < ALPHA
        // The last area gets rank 6 and code 6 in a short row.
        EXPECT_EQ(lines.back(), "      6         6 0 0 -999");
    }
}
