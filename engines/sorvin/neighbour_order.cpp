#include "neighbour_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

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

void nearestNeighbours(std::span<const float> distances, std::span<std::int32_t> order)
{
    const std::size_t count = std::min(order.size(), distances.size());
    if (count == 0) {
        return;
    }
    std::vector<float> values(distances.begin(), distances.end());
    std::vector<std::int32_t> areas;
    if (std::none_of(values.begin(), values.end(), [](float d) { return std::isnan(d); })) {
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count - 1), values.end());
        const float limit = values[count - 1];
        values.clear();
        for (std::size_t i = 0; i < distances.size(); ++i) {
            if (distances[i] <= limit) {
                values.push_back(distances[i]);
                areas.push_back(static_cast<std::int32_t>(i));
            }
        }
    } else {
        areas.resize(values.size());
        std::iota(areas.begin(), areas.end(), 0);
    }
    orderNeighbours(values, areas, count);
    std::copy_n(areas.begin(), count, order.begin());
}

}  // namespace velatra::engines
