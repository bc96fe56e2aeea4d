#include "neighbour_order.h"

#include <algorithm>
#include <utility>

namespace velatra::engines {

namespace {

// Positions after `from` are scanned in blocks: a block without any distance
// below the running minimum cannot cause an exchange, and this test runs
// without branches, so the common case costs one vector compare per block.
constexpr std::size_t kBlock = 16;

bool blockHasSmaller(const float* block, float current)
{
    bool smaller = false;
    for (std::size_t t = 0; t < kBlock; ++t) {
        smaller |= block[t] < current;
    }
    return smaller;
}

}  // namespace

void orderNeighbours(std::span<float> distances, std::span<std::int32_t> order, std::size_t passes)
{
    const std::size_t n = std::min(distances.size(), order.size());
    passes = std::min(passes, n);
    float* d = distances.data();
    std::int32_t* nb = order.data();
    for (std::size_t m = 0; m < passes; ++m) {
        // Position m holds the running minimum; an exchange moves the old
        // minimum to the position of the new one.
        float current = d[m];
        std::int32_t currentArea = nb[m];
        std::size_t j = m + 1;
        for (; j + kBlock <= n; j += kBlock) {
            if (!blockHasSmaller(d + j, current)) {
                continue;
            }
            for (std::size_t t = j; t < j + kBlock; ++t) {
                if (current > d[t]) {
                    std::swap(current, d[t]);
                    std::swap(currentArea, nb[t]);
                }
            }
        }
        for (; j < n; ++j) {
            if (current > d[j]) {
                std::swap(current, d[j]);
                std::swap(currentArea, nb[j]);
            }
        }
        d[m] = current;
        nb[m] = currentArea;
    }
}

}  // namespace velatra::engines
