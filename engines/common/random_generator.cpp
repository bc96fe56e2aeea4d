#include "common/random_generator.h"

#include <cmath>

namespace velatra::engines {

AffineStep AffineStep::then(const AffineStep& next) const
{
    // next(this(s)) = next.m * (m * s + c) + next.c
    return {next.multiplier * multiplier, next.multiplier * increment + next.increment};
}

AffineStep AffineStep::power(std::uint64_t steps)
{
    AffineStep result;  // identity
    AffineStep square = single();
    while (steps != 0) {
        if (steps & 1u) result = result.then(square);
        square = square.then(square);
        steps >>= 1u;
    }
    return result;
}

void RandomGenerator::discard(std::int64_t draws)
{
    if (draws <= 0) return;
    state_ = AffineStep::power(static_cast<std::uint64_t>(draws)).apply(state_);
}

float RandomGenerator::valueOfState(std::int32_t state)
{
    // |s| with 32-bit wrap: -2147483648 stays negative.
    const std::int32_t magnitude =
        state < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(state)) : state;
    // Exact in double, then one rounding to the nearest float.
    return static_cast<float>(std::ldexp(static_cast<double>(magnitude), -31));
}

}  // namespace velatra::engines
