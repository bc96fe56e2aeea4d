// Placing a case as CasePlacement does, found faster with a guide table.
//
// Usage:  GuidedPlacement guide(placement);  std::ptrdiff_t i = guide.place(r);
//
// When CUM never decreases, the first area with r <= CUM(i) for r in
// [b/M, (b+1)/M] lies between the first areas of the two bounds, which a
// table of M + 1 entries holds; M is a power of 2, so b/M and r·M are exact.
// Otherwise the plain scan answers, and for r outside [0, 1] the placement's
// own search.
#pragma once

#include <cstddef>
#include <vector>

#include "common/case_placement.h"

namespace velatra::meridex {

class GuidedPlacement {
public:
    explicit GuidedPlacement(const engines::CasePlacement& placement);
    std::ptrdiff_t place(float r) const;

private:
    static constexpr std::size_t kBuckets = 4096;
    const engines::CasePlacement& placement_;
    const std::vector<float>& cumulative_;
    bool guided_ = false;
    std::vector<std::size_t> first_;  // first area reaching b/M, for b = 0 to M
};

}  // namespace velatra::meridex
