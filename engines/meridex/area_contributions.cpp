/*
 * Turns the observed clustering index at one scale into per-area contributions, shares of the
 * total, a sorted ranking, and the numbers printed on each report row. The calls build on each
 * other in order: contributionValues gives TV, setShares divides it by its sum, sortByContribution
 * reorders the areas in place, shareSpread then sums the shares in that sorted order, and
 * clusterRowValues reads one sorted area with that spread.
 */
#include "area_contributions.h"

#include <cmath>
#include <utility>

#include "common/parallel_for.h"

namespace velatra::meridex {

using engines::parallelFor;

std::vector<float> contributionValues(const std::vector<float>& deviations, const SquareMatrix& wgt)
{
    const std::size_t n = wgt.n;
    std::vector<float> tv(n);
    // Each index i writes only tv[i] and sums over j in a fixed order, so the result does not
    // depend on how many workers run.
    parallelFor(n, [&](std::size_t i) {
        // WGT is symmetric: row i holds WGT(j, i) for every j.
        const float* weights = wgt.row(i);
        float sum = 0.0f;
        for (std::size_t j = 0; j < n; ++j) {
            // The grouping D(i)·(D(j)·WGT) is kept as written, because float rounding depends on
            // it and regrouping changes the low bits.
            const float weighted = deviations[j] * weights[j];
            const float term = deviations[i] * weighted;
            sum = sum + term;
        }
        tv[i] = sum;
    });
    return tv;
}

void setShares(std::vector<AreaContribution>& areas, const std::vector<float>& tv)
{
    float total = 0.0f;
    for (const float value : tv) total = total + value;
    // A zero, infinite or not-a-number total makes every share 0 instead of dividing by it.
    const bool defined = total != 0.0f && std::isfinite(total);
    for (std::size_t i = 0; i < areas.size(); ++i) areas[i].share = defined ? tv[i] / total : 0.0f;
}

void sortByContribution(std::vector<AreaContribution>& areas)
{
    const std::size_t n = areas.size();
    // Example with shares [0.2, 0.5a, 0.5b]: for i=0 the swaps give [0.5b, 0.2, 0.5a], and for i=1
    // they give [0.5b, 0.5a, 0.2], so equal shares end in reverse file order. A not-a-number share
    // never compares true and is never swapped forward.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i; j < n; ++j)
            if (areas[i].share <= areas[j].share) std::swap(areas[i], areas[j]);
}

ShareSpread shareSpread(const std::vector<AreaContribution>& areas)
{
    ShareSpread spread;
    if (areas.empty()) return spread;
    float sum = 0.0f;
    for (const auto& area : areas) sum = sum + area.share;
    spread.mean = sum / static_cast<float>(areas.size());
    float squares = 0.0f;
    for (const auto& area : areas) {
        const float difference = area.share - spread.mean;
        squares = squares + difference * difference;
    }
    // The divisor is N−1. With one area it is 0/0, so SD is not-a-number, which clusterRowValues
    // treats as an undefined spread.
    const float variance = squares / static_cast<float>(static_cast<std::int32_t>(areas.size()) - 1);
    spread.sd = std::sqrt(variance);
    return spread;
}

ClusterRowValues clusterRowValues(const AreaContribution& area, std::int32_t ncas, const ShareSpread& spread)
{
    ClusterRowValues row;
    row.expected = static_cast<float>(ncas) * area.expectedShare;
    // An expected count of exactly 0 gives kNoSmr instead of a division by zero.
    row.smr = row.expected != 0.0f ? static_cast<float>(area.observed) / row.expected : kNoSmr;
    row.percent = area.share * 100.0f;
    const bool spreadDefined = spread.sd != 0.0f && std::isfinite(spread.sd);
    row.standardized = spreadDefined ? (area.share - spread.mean) / spread.sd : 0.0f;
    return row;
}

}  // namespace velatra::meridex
