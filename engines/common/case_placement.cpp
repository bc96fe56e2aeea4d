#include "common/case_placement.h"

#include <algorithm>

namespace velatra::engines {

CasePlacement::CasePlacement(std::span<const float> shares)
{
    cumulative_.reserve(shares.size());
    float sum = 0.0f;
    for (const float share : shares) {
        sum = sum + share;
        // A not-a-number sum, also the first, selects the plain scan, which
        // never places a case on it.
        if (sum != sum || (!cumulative_.empty() && !(sum >= cumulative_.back()))) ascending_ = false;
        cumulative_.push_back(sum);
    }
}

std::ptrdiff_t CasePlacement::place(float r) const
{
    if (ascending_) {
        const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), r);
        return it == cumulative_.end() ? -1 : it - cumulative_.begin();
    }
    for (std::size_t i = 0; i < cumulative_.size(); ++i) {
        if (r <= cumulative_[i]) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

}  // namespace velatra::engines
