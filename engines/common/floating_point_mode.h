// Numbers too small to matter: the engines compute with subnormal floats
// (magnitudes below 1.2e-38) taken as zero, both as results and as operands.
//
// Usage:
//   { const SubnormalsAsZero mode; ... arithmetic ... }   // this thread, until the end of the scope
//   treatSubnormalsAsZero();                              // this thread, for good (worker threads)
//   subnormalsTreatedAsZero();                            // whether this thread has the mode
//
// Why: distance weights and their products fall far below the smallest normal
// float, and many processors handle every operation on such a number on a slow
// path, several times slower. A value that small lies far below the last
// digit of any sum the engines report.
//
// How: the flush-to-zero and denormals-are-zero bits of MXCSR on x86-64 (they
// govern every SSE, AVX2 and AVX-512 instruction), the FZ bit of FPCR on
// AArch64; on other processors nothing changes.
#pragma once

#include <cstdint>

namespace velatra::engines {

void treatSubnormalsAsZero();
bool subnormalsTreatedAsZero();

// Sets the mode on the calling thread and puts the previous one back at the end
// of the scope.
class SubnormalsAsZero {
public:
    SubnormalsAsZero();
    ~SubnormalsAsZero();
    SubnormalsAsZero(const SubnormalsAsZero&) = delete;
    SubnormalsAsZero& operator=(const SubnormalsAsZero&) = delete;

private:
    std::uint64_t previous_;  // the mode's bits as they were
};

}  // namespace velatra::engines
