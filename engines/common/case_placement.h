// Placing simulated cases by cumulative shares.
//
// Usage:
//   CasePlacement placement(shares);           // CUM(i) = p(1) + ... + p(i)
//   std::ptrdiff_t i = placement.place(r);     // first area with r <= CUM(i), or -1
//   if (i >= 0) counts[i] += 1.0f;             // -1: the case is dropped
//
// The cumulative shares are the running float sum in area order, which equals
// each CUM(i) summed afresh from area 1. place() uses a binary search when the
// shares never decrease the sum, and the plain scan otherwise; both return
// the first area that the scan would find.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace velatra::engines {

class CasePlacement {
public:
    explicit CasePlacement(std::span<const float> shares);

    std::ptrdiff_t place(float r) const;
    const std::vector<float>& cumulativeShares() const { return cumulative_; }

private:
    std::vector<float> cumulative_;
    bool ascending_ = true;
};

}  // namespace velatra::engines
