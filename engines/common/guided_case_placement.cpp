#include "common/guided_case_placement.h"

#include <algorithm>
#include <limits>

namespace velatra::engines {

GuidedCasePlacement::GuidedCasePlacement(std::span<const float> shares)
{
    reach_.reserve(shares.size());
    float cumulative = 0.0f;
    float reach = -std::numeric_limits<float>::infinity();
    for (const float share : shares) {
        cumulative = cumulative + share;
        if (cumulative > reach) {
            reach = cumulative;
        }
        reach_.push_back(reach);
    }
    // About eight slots per area: a draw then rarely needs to step past its
    // slot's first area, which keeps the step loop's exit predictable.
    std::size_t slots = 1;
    while (slots < 8 * shares.size() && slots < (std::size_t{1} << 24)) {
        slots *= 2;
    }
    slots_ = static_cast<double>(slots);
    guide_.resize(slots + 1);
    std::size_t area = 0;
    for (std::size_t slot = 0; slot <= slots; ++slot) {
        const double lowerEnd = static_cast<double>(slot) / slots_;
        while (area < reach_.size() && static_cast<double>(reach_[area]) < lowerEnd) {
            ++area;
        }
        guide_[slot] = static_cast<std::int32_t>(area);
    }
}

std::ptrdiff_t GuidedCasePlacement::placeBySearch(float r) const
{
    // First area whose reach is not below r; a not-a-number r reaches none.
    if (r != r) {
        return -1;
    }
    const auto it = std::lower_bound(reach_.begin(), reach_.end(), r);
    return it == reach_.end() ? -1 : it - reach_.begin();
}

}  // namespace velatra::engines
