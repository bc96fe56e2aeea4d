/*
 * Accumulates per-area counts level by level and turns them into the output table. Each addLevel
 * adds truncated observed values to integer totals and weight times share to float accumulators,
 * overwriting the one LevelShares it returns a reference to. finish divides by the case count,
 * table multiplies back and numbers areas from 1.
 */
#include "common/region_counts.h"

#include <stdexcept>

#include "common/fixed_width_format.h"
#include "common/number_text.h"

namespace velatra::engines {

RegionCountAccumulator::RegionCountAccumulator(std::size_t regions, ExpectedCountMode mode, LineSink& notices)
    : mode_(mode)
    , notices_(notices)
    , observedTotals_(regions, 0)
    , expectedShares_(regions, 0.0f)
{
    level_.shares.assign(regions, 0.0f);
}

const LevelShares& RegionCountAccumulator::addLevel(std::span<const StratumCountRecord> level)
{
    const std::size_t n = observedTotals_.size();
    // Records match areas by position, so a level of any other length is refused.
    if (level.size() != n) throw std::logic_error("a level needs one record per area");

    float observedTotal = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // The integer totals use the exact truncated sum while SUMK is a plain float sum of the
        // same values, so the two can differ.
        observedTotals_[i] = truncatedSum(observedTotals_[i], level[i].observed);
        observedTotal = observedTotal + level[i].observed;
    }
    float expectedTotal = 0.0f;
    for (std::size_t i = 0; i < n; ++i) expectedTotal = expectedTotal + level[i].expected;

    level_.observedTotal = observedTotal;
    level_.expectedTotal = expectedTotal;
    // Example: expected 2 and 6 with observed total 10 give shares 0.25 and 0.75; Unchanged adds 2
    // and 6, Rescaled adds 2.5 and 7.5.
    const float weight = mode_ == ExpectedCountMode::Unchanged ? expectedTotal : observedTotal;
    for (std::size_t i = 0; i < n; ++i) {
        float share = 0.0f;
        if (expectedTotal == 0.0f) {
            notices_.writeLine(freeTextLine({"S=0"}));
        } else {
            share = level[i].expected / expectedTotal;
        }
        level_.shares[i] = share;
        const float contribution = weight * share;
        expectedShares_[i] = expectedShares_[i] + contribution;
    }
    return level_;
}

void RegionCountAccumulator::finish(std::int32_t ncas)
{
    caseCount_ = ncas;
    // Returning early leaves the accumulators undivided; table then multiplies them by a case
    // count of 0.
    if (ncas == 0) {
        notices_.writeLine(freeTextLine({"NCAS=0"}));
        return;
    }
    const auto cases = static_cast<float>(ncas);
    for (float& share : expectedShares_) share = share / cases;
}

std::vector<RegionCountRecord> RegionCountAccumulator::table(const std::vector<std::int32_t>& codes) const
{
    const auto cases = static_cast<float>(caseCount_);
    std::vector<RegionCountRecord> rows;
    rows.reserve(observedTotals_.size());
    for (std::size_t i = 0; i < observedTotals_.size(); ++i) {
        const float expected = cases * expectedShares_[i];
        rows.push_back(
            {static_cast<std::int32_t>(i + 1), codes.at(i), static_cast<float>(observedTotals_[i]), expected});
    }
    return rows;
}

std::vector<RegionCountRecord> computeRegionCountTable(const std::vector<std::int32_t>& codes,
                                                       const std::vector<StratumCountRecord>& records,
                                                       std::int32_t levels, ExpectedCountMode mode, LineSink& notices)
{
    const std::size_t n = codes.size();
    RegionCountAccumulator counts(n, mode, notices);
    const std::span<const StratumCountRecord> all(records);
    // Level k is the slice of n records starting at k * n: with 3 areas, level 2 takes records 6
    // to 8.
    for (std::int32_t k = 0; k < levels; ++k) {
        counts.addLevel(all.subspan(static_cast<std::size_t>(k) * n, n));
    }
    counts.finish(countCases(records));
    return counts.table(codes);
}

}  // namespace velatra::engines
