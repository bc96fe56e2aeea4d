// An N × N matrix of reals, row-major; element (i, j) is at i * n + j.
//
// Usage:
//   SquareMatrix vcov(n);                                  // all zeros
//   SquareMatrix c1(n, SquareMatrix::kUncleared);          // to be written in full
//
// A matrix that a kernel writes in full is made uncleared: clearing tens of
// megabytes first would be work for one thread while the others wait.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace velatra::meridex {

// An allocator whose elements made without a value are left uninitialised
// (a float store that is about to be overwritten need not be cleared).
template <typename T>
struct UnclearedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <typename U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

using FloatStore = std::vector<float, UnclearedAllocator<float>>;

struct SquareMatrix {
    enum Uncleared { kUncleared };

    std::size_t n = 0;
    FloatStore values;

    SquareMatrix() = default;
    explicit SquareMatrix(std::size_t size)
        : n(size)
        , values(size * size, 0.0f)
    {
    }
    SquareMatrix(std::size_t size, Uncleared)
        : n(size)
        , values(size * size)
    {
    }

    float& operator()(std::size_t i, std::size_t j) { return values[i * n + j]; }
    float operator()(std::size_t i, std::size_t j) const { return values[i * n + j]; }
    float* row(std::size_t i) { return values.data() + i * n; }
    const float* row(std::size_t i) const { return values.data() + i * n; }
};

}  // namespace velatra::meridex
