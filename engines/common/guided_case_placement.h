// Placing simulated cases through a guide table: the same area as
// CasePlacement::place, found in a few steps instead of a search over all
// cumulative shares. For the many millions of cases of a Monte Carlo run.
//
// Usage:
//   GuidedCasePlacement placement(shares);     // CUM(i) = p(1) + ... + p(i)
//   std::ptrdiff_t i = placement.place(r);     // first area with r <= CUM(i), or -1
//
// The first area with r <= CUM(i) is the first area whose running maximum of
// CUM reaches r; the running maximum never decreases, so the [0, 1] range is
// cut into 2^k equal slots and each slot remembers the first area that can
// answer a draw in it. Equal, zero, negative and not-a-number shares give the
// same answers as the plain scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velatra::engines {

class GuidedCasePlacement {
public:
    explicit GuidedCasePlacement(std::span<const float> shares);

    std::ptrdiff_t place(float r) const
    {
        if (r >= 0.0f && r <= 1.0f) {
            // slots_ is a power of two, so r * slots_ is exact and the slot's
            // lower end never exceeds r.
            auto i = static_cast<std::size_t>(guide_[static_cast<std::size_t>(static_cast<double>(r) * slots_)]);
            while (i < reach_.size() && reach_[i] < r) {
                ++i;
            }
            return i < reach_.size() ? static_cast<std::ptrdiff_t>(i) : -1;
        }
        return placeBySearch(r);
    }

private:
    std::ptrdiff_t placeBySearch(float r) const;

    std::vector<float> reach_;         // running maximum of CUM(1..i), not-a-number ignored
    std::vector<std::int32_t> guide_;  // per slot: first area whose reach is at least the slot's lower end
    double slots_ = 1.0;
};

}  // namespace velatra::engines
