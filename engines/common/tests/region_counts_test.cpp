/*
 * Tests turning stratum records into a per-area count table. Each table row holds an ordinal from
 * 1, the area code, an observed count and an expected count. RegionCountAccumulator takes one
 * level at a time through addLevel, which returns the level's observed total, expected total and
 * per-area shares; finish takes the case count. In Unchanged mode expected values are summed as
 * given. In Rescaled mode each level adds its share of expected times its observed total. A level
 * whose expected total is zero writes " S=0" once per area and adds no expected count. Observed
 * counts are truncated one level at a time, and a zero case count writes " NCAS=0" and leaves
 * every expected count at zero. writeRegionCountTable formats the rows into fixed-width lines.
 */
#include "common/region_counts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velatra::engines;

namespace {

struct TableRow {
    std::int32_t code;
    float observed;
    float expected;
};

// Ordinals must run 1, 2, ... in row order. Observed counts are compared exactly; expected counts
// within float tolerance.
void expectTable(const std::vector<RegionCountRecord>& table, const std::vector<TableRow>& rows)
{
    ASSERT_EQ(table.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(table[i].ordinal, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(table[i].code, rows[i].code);
        EXPECT_EQ(table[i].observed, rows[i].observed) << i;
        EXPECT_FLOAT_EQ(table[i].expected, rows[i].expected) << i;
    }
}

// Records of two areas (codes 101 and 102): level-major {observed, expected} pairs.
std::vector<StratumCountRecord> records(const std::vector<std::pair<float, float>>& values)
{
    // Record r goes to area 101 + r % 2 at level 1 + r / 2, so the pairs are listed level by
    // level, area 101 first.
    std::vector<StratumCountRecord> result;
    for (std::size_t r = 0; r < values.size(); ++r) {
        result.push_back({static_cast<std::int32_t>(101 + r % 2), static_cast<std::int32_t>(1 + r / 2), values[r].first,
                          values[r].second});
    }
    return result;
}

const std::vector<std::int32_t> kCodes{101, 102};

}  // namespace

TEST(RegionCounts, OneLevelInBothModes)
{
    // Rescaled trace: the observed total is 7 and the expected total is 10, so area 101 gets 2.5 /
    // 10 * 7 = 1.75 and area 102 gets 7.5 / 10 * 7 = 5.25.
    const auto data = records({{3, 2.5f}, {4, 7.5f}});
    LineCollector notices;
    expectTable(computeRegionCountTable(kCodes, data, 1, ExpectedCountMode::Unchanged, notices),
                {{101, 3, 2.5f}, {102, 4, 7.5f}});
    expectTable(computeRegionCountTable(kCodes, data, 1, ExpectedCountMode::Rescaled, notices),
                {{101, 3, 1.75f}, {102, 4, 5.25f}});
    EXPECT_TRUE(notices.lines.empty());
}

TEST(RegionCounts, LevelWithoutCases)
{
    // The second level has no observed cases: Unchanged still adds its 1.0 and 3.0, giving 3.5 and
    // 10.5, while Rescaled multiplies by an observed total of 0.
    const auto data = records({{3, 2.5f}, {4, 7.5f}, {0, 1.0f}, {0, 3.0f}});
    LineCollector notices;
    // Unchanged: the second level adds its expected values.
    expectTable(computeRegionCountTable(kCodes, data, 2, ExpectedCountMode::Unchanged, notices),
                {{101, 3, 3.5f}, {102, 4, 10.5f}});
    // Rescaled: it adds nothing.
    expectTable(computeRegionCountTable(kCodes, data, 2, ExpectedCountMode::Rescaled, notices),
                {{101, 3, 1.75f}, {102, 4, 5.25f}});
}

TEST(RegionCounts, LevelWithZeroExpectedTotalGivesOneNoticePerArea)
{
    // The second level has observed 2 and 1 but expected values of 0, so its shares cannot be
    // formed. The Rescaled factor 0.7 comes from the first level alone: 7 / 10.
    const auto data = records({{3, 2.5f}, {4, 7.5f}, {2, 0.0f}, {1, 0.0f}});
    for (const auto mode : {ExpectedCountMode::Unchanged, ExpectedCountMode::Rescaled}) {
        LineCollector notices;
        const auto table = computeRegionCountTable(kCodes, data, 2, mode, notices);
        EXPECT_EQ(notices.lines, (std::vector<std::string>{" S=0", " S=0"}));
        // Observed counts still add; the level adds nothing to the expected counts.
        const float scale = mode == ExpectedCountMode::Unchanged ? 1.0f : 0.7f;
        expectTable(table, {{101, 5, 2.5f * scale}, {102, 5, 7.5f * scale}});
    }
}

TEST(RegionCounts, NoCasesGiveTheNoticeAndZeroExpectedCounts)
{
    // Observed values of 0.5 and 0.9 each truncate to 0, so the case count is zero even though the
    // expected values are not.
    const auto data = records({{0.5f, 2.5f}, {0.9f, 7.5f}});
    LineCollector notices;
    const auto table = computeRegionCountTable(kCodes, data, 1, ExpectedCountMode::Unchanged, notices);
    EXPECT_EQ(notices.lines, std::vector<std::string>{" NCAS=0"});
    expectTable(table, {{101, 0, 0.0f}, {102, 0, 0.0f}});
}

TEST(RegionCounts, HalvesInTwoLevelsTruncateEachOnItsOwn)
{
    // 0.5 + 0.5 in one area: NOBS stays 0 and NCAS gains nothing.
    const auto data = records({{0.5f, 1.0f}, {2.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    // Each record is truncated on its own: 0 + 2 + 0 + 1 = 3.
    EXPECT_EQ(countCases(data), 3);
    LineCollector notices;
    RegionCountAccumulator counts(2, ExpectedCountMode::Rescaled, notices);
    // addLevel takes a span of one level's records in area order; the second call returns the
    // shares for level 2.
    counts.addLevel(std::span(data).subspan(0, 2));
    const LevelShares& second = counts.addLevel(std::span(data).subspan(2, 2));
    EXPECT_EQ(second.observedTotal, 1.5f);
    EXPECT_EQ(second.expectedTotal, 2.0f);
    EXPECT_EQ(second.shares, (std::vector<float>{0.5f, 0.5f}));
    // finish is given the case count, which divides the summed expected values.
    counts.finish(countCases(data));
    EXPECT_EQ(counts.observedTotals(), (std::vector<std::int32_t>{0, 3}));
    // PEXP = (2.5*0.5 + 1.5*0.5) / 3 for both areas.
    EXPECT_FLOAT_EQ(counts.expectedShares()[0], 2.0f / 3.0f);
}

TEST(RegionCounts, NoAreas)
{
    LineCollector notices;
    // With no areas, neither level writes an " S=0" line, since that notice is written once per
    // area; the empty case count still writes " NCAS=0".
    const auto table = computeRegionCountTable({}, {}, 2, ExpectedCountMode::Rescaled, notices);
    EXPECT_TRUE(table.empty());
    // Two levels of no areas: no S=0 lines, then the case-count notice.
    EXPECT_EQ(notices.lines, std::vector<std::string>{" NCAS=0"});
}

TEST(RegionCounts, TableLines)
{
    LineCollector out;
    // Each record lists ordinal, code, observed and expected. The output columns are 7, 6, 15 and
    // 15 wide, the reals with six decimals, so 1e9 overflows its field into asterisks.
    writeRegionCountTable(out, {{1, 13101, 3.0f, 2.5f}, {2, 1, 1e9f, 0.0f}});
    EXPECT_EQ(out.lines, (std::vector<std::string>{
                             "      1 13101       3.000000       2.500000",
                             "      2     1***************       0.000000",
                         }));
}

TEST(RegionCounts, LevelTotalsAreSummedInAreaOrder)
{
    // Fifty decimals, none exact in binary. Added in area order, one float
    // addition at a time, they give 643.989868 (worked out with every sum
    // rounded to a 32-bit float); in reverse order 643.989929, sorted
    // 643.98999 (also the float nearest the exact 643.99).
    const std::vector<float> values{1.60f,  3.10f,  4.60f,  6.10f,  7.60f,  9.10f,  2.69f,  4.19f,  5.69f,  7.19f,
                                    8.69f,  10.19f, 11.69f, 5.28f,  6.78f,  8.28f,  9.78f,  11.28f, 12.78f, 14.28f,
                                    7.87f,  9.37f,  10.87f, 12.37f, 13.87f, 15.37f, 16.87f, 10.46f, 11.96f, 13.46f,
                                    14.96f, 16.46f, 17.96f, 19.46f, 13.05f, 14.55f, 16.05f, 17.55f, 19.05f, 20.55f,
                                    22.05f, 15.64f, 17.14f, 18.64f, 20.14f, 21.64f, 23.14f, 24.64f, 18.23f, 19.73f};
    // The exact float result of adding the fifty values in area order, one float addition at a
    // time.
    const float inAreaOrder = 643.9898681640625f;
    float reversed = 0.0f;
    // Adding in reverse order must give a different float; otherwise this data could not tell the
    // two orders apart.
    for (auto v = values.rbegin(); v != values.rend(); ++v) reversed = reversed + *v;
    ASSERT_NE(reversed, inAreaOrder);  // the fixture tells the orders apart

    std::vector<StratumCountRecord> level;
    for (std::size_t i = 0; i < values.size(); ++i)
        level.push_back({static_cast<std::int32_t>(1101 + i), 1, values[i], values[i]});
    for (const auto mode : {ExpectedCountMode::Unchanged, ExpectedCountMode::Rescaled}) {
        LineCollector notices;
        // The accumulator is sized for all fifty areas and checked in both modes, since the totals
        // must match in each.
        RegionCountAccumulator counts(values.size(), mode, notices);
        const LevelShares& shares = counts.addLevel(level);
        EXPECT_EQ(shares.expectedTotal, inAreaOrder);  // S
        EXPECT_EQ(shares.observedTotal, inAreaOrder);  // SUMK
        // Each share is the area's expected value divided by the level's expected total, as summed
        // in area order.
        EXPECT_EQ(shares.shares[0], 1.60f / inAreaOrder);
        EXPECT_EQ(shares.shares[49], 19.73f / inAreaOrder);
    }
}
