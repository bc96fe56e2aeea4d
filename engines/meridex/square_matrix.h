// An N × N matrix of reals, row-major; element (i, j) is at i * n + j.
#pragma once

#include <cstddef>
#include <vector>

namespace velatra::meridex {

struct SquareMatrix {
    std::size_t n = 0;
    std::vector<float> values;

    SquareMatrix() = default;
    explicit SquareMatrix(std::size_t size)
        : n(size)
        , values(size * size, 0.0f)
    {
    }

    float& operator()(std::size_t i, std::size_t j) { return values[i * n + j]; }
    float operator()(std::size_t i, std::size_t j) const { return values[i * n + j]; }
    float* row(std::size_t i) { return values.data() + i * n; }
    const float* row(std::size_t i) const { return values.data() + i * n; }
};

}  // namespace velatra::meridex
