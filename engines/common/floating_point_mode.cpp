#include "common/floating_point_mode.h"

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace velatra::engines {

namespace {

#if defined(__x86_64__)
// MXCSR bit 15 (FTZ) flushes subnormal results, bit 6 (DAZ) reads subnormal operands as zero.
constexpr std::uint64_t kSubnormalsAsZero = (1u << 15) | (1u << 6);
std::uint64_t readControl()
{
    return _mm_getcsr();
}
void writeControl(std::uint64_t control)
{
    _mm_setcsr(static_cast<unsigned>(control));
}
#elif defined(__aarch64__)
// FPCR bit 24 (FZ) flushes subnormal results and operands alike.
constexpr std::uint64_t kSubnormalsAsZero = std::uint64_t{1} << 24;
std::uint64_t readControl()
{
    std::uint64_t control = 0;
    asm volatile("mrs %0, fpcr" : "=r"(control));
    return control;
}
void writeControl(std::uint64_t control)
{
    asm volatile("msr fpcr, %0" : : "r"(control));
}
#else
constexpr std::uint64_t kSubnormalsAsZero = 0;
std::uint64_t readControl()
{
    return 0;
}
void writeControl(std::uint64_t) {}
#endif

bool hasMode(std::uint64_t control)
{
    return kSubnormalsAsZero != 0 && (control & kSubnormalsAsZero) == kSubnormalsAsZero;
}

}  // namespace

void treatSubnormalsAsZero()
{
    const std::uint64_t control = readControl();
    if (!hasMode(control)) writeControl(control | kSubnormalsAsZero);
}

bool subnormalsTreatedAsZero()
{
    return hasMode(readControl());
}

SubnormalsAsZero::SubnormalsAsZero()
    : previous_(readControl() & kSubnormalsAsZero)
{
    treatSubnormalsAsZero();
}

SubnormalsAsZero::~SubnormalsAsZero()
{
    // Only the mode's bits go back; the rest of the register stays as the scope left it.
    const std::uint64_t control = readControl();
    if ((control & kSubnormalsAsZero) != previous_) writeControl((control & ~kSubnormalsAsZero) | previous_);
}

}  // namespace velatra::engines
