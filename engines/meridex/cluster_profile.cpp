/*
 * Reduces the per-replication, per-scale P-values to each replication's minimum, the observed
 * data's best scale, and the Monte Carlo rank and adjusted P-value. The observed data are the last
 * row.
 */
#include "cluster_profile.h"

namespace velatra::meridex {

namespace {
constexpr float kNoMinimumYet = 100000.0f;
}

MinimumPValues ClusterProfile::minimum() const
{
    MinimumPValues result;
    result.pmin.assign(replications_, kNoMinimumYet);
    for (std::size_t s = 0; s < replications_; ++s) {
        for (int l = 0; l < kScaleCount; ++l)
            if (get(s, l) < result.pmin[s]) result.pmin[s] = get(s, l);
    }
    // With no rows, pmin is empty and the defaults are returned, because the observed index below
    // would wrap.
    if (replications_ == 0) return result;

    const std::size_t observed = replications_ - 1;
    float second = kNoMinimumYet;
    for (int l = 0; l < kScaleCount; ++l) {
        // The strict < keeps the first scale among equal minima and skips not-a-number.
        if (get(observed, l) < second) {
            second = get(observed, l);
            result.bestScale = l;
        }
    }
    for (std::size_t s = 0; s < observed; ++s)
        if (result.pmin[s] <= result.pmin[observed]) ++result.count;
    // Example: COUNT 4 with 1000 rows gives PADJ = 5/1000 = 0.005.
    result.padj = static_cast<float>(result.count + 1) / static_cast<float>(replications_);
    return result;
}

}  // namespace velatra::meridex
