/*
 * Finds, like CasePlacement, the first area whose cumulative share reaches r. The constructor
 * checks the shares and builds a bucket table only when they are free of not-a-number values and
 * never decrease; place then uses that table. cumulative_ refers into the placement's own vector,
 * so the placement must outlive this object.
 */
#include "guided_placement.h"

#include <algorithm>
#include <cmath>

namespace velatra::meridex {

GuidedPlacement::GuidedPlacement(const engines::CasePlacement& placement)
    : placement_(placement), cumulative_(placement.cumulativeShares())
{
    guided_ = !cumulative_.empty();
    for (std::size_t i = 0; i < cumulative_.size() && guided_; ++i)
        guided_ = !std::isnan(cumulative_[i]) && (i == 0 || cumulative_[i] >= cumulative_[i - 1]);
    if (!guided_) return;
    first_.resize(kBuckets + 1);
    for (std::size_t b = 0; b <= kBuckets; ++b) {
        const float bound = static_cast<float>(b) / static_cast<float>(kBuckets);
        // Example: with 4096 buckets, b = 2048 gives bound 0.5, so first_[2048] is the index of
        // the first share at or above 0.5.
        first_[b] = static_cast<std::size_t>(std::lower_bound(cumulative_.begin(), cumulative_.end(), bound) -
                                             cumulative_.begin());
    }
}

std::ptrdiff_t GuidedPlacement::place(float r) const
{
    if (!guided_) {
        // The plain scan: a not-a-number CUM is never reached, even in a single area.
        for (std::size_t i = 0; i < cumulative_.size(); ++i)
            if (r <= cumulative_[i]) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    // A not-a-number r fails both comparisons and goes to the placement's own search.
    if (!(r >= 0.0f && r <= 1.0f)) return placement_.place(r);
    // r = 1.0 would give bucket 4096; clamping it to 4095 keeps first_[bucket + 1] in range.
    const std::size_t bucket = std::min(static_cast<std::size_t>(r * static_cast<float>(kBuckets)), kBuckets - 1);
    std::size_t i = first_[bucket];
    const std::size_t last = first_[bucket + 1];
    while (i < last && cumulative_[i] < r) ++i;
    // If every share stays below r, the scan ends at the vector's size and the case is reported as
    // -1.
    return i == cumulative_.size() ? -1 : static_cast<std::ptrdiff_t>(i);
}

}  // namespace velatra::meridex
