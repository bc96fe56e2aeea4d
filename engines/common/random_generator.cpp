/*
 * Builds the map of k draws by repeated squaring, so skipping costs about log2(k) compositions.
 */
#include "common/random_generator.h"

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
        // For k = 5 (binary 101) the result joins the 1-step and 4-step squares; powers of one map
        // commute, so their order is irrelevant.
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

}  // namespace velatra::engines
