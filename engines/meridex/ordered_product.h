// Matrix product with every element summed in the order of the inner index.
//
// Usage:
//   orderedProduct(rows, inner, cols, a, lda, b, ldb, c, ldc);   // C = A·B
//
// Row-major float matrices. Each element is
//   C(l,k) = (...((0 + A(l,0)·B(0,k)) + A(l,1)·B(1,k)) + ...) + A(l,n-1)·B(n-1,k)
// with one rounded float product and one rounded float addition per term and
// no fused multiply-add, so the result is bit-identical to the plain triple loop.
// The speed comes from the order of memory access, not from the order of
// the sums: vectors run across k, tiles of rows and columns stay in registers,
// the inner index is cut into chunks (a partial sum stored as a float and
// loaded again is the same float), tiles go to different threads, and a term
// whose factor is zero is skipped when both matrices hold only finite values
// (a sum that starts at +0 is never -0, so adding ±0 leaves it unchanged).
#pragma once

#include <cstddef>

namespace velatra::meridex {

void orderedProduct(std::size_t rows, std::size_t inner, std::size_t cols, const float* a, std::size_t lda,
                    const float* b, std::size_t ldb, float* c, std::size_t ldc);

// The instruction set the product uses on this machine ("avx512f", "avx2" or "sse2").
const char* orderedProductInstructionSet();

// Makes the product use the named instruction set when this machine has it
// (false otherwise); nullptr returns to the best one. For tests.
bool useOrderedProductInstructionSet(const char* name);

}  // namespace velatra::meridex
