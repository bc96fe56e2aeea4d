// The literal placement of one simulated case, for tests of the fast ones:
// the first area whose cumulative share, summed afresh from area 1, reaches r;
// -1 when none does.
#pragma once

#include <cstddef>
#include <vector>

namespace velatra::engines::testing {

inline std::ptrdiff_t literalPlacement(const std::vector<float>& shares, float r)
{
    for (std::size_t i = 0; i < shares.size(); ++i) {
        float cum = 0.0f;
        for (std::size_t j = 0; j <= i; ++j) cum = cum + shares[j];
        if (r <= cum) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

}  // namespace velatra::engines::testing
