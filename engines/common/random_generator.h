// The engines' random-number generator (RAN_INI / RANDOM).
//
// Usage:
//   RandomGenerator generator;            // state 0
//   generator.ranIni(settings.iseed);     // RAN_INI
//   generator.discard(settings.nskip);    // NSKIP draws thrown away (jumps ahead)
//   float r = generator.random();         // RANDOM
//
// State step: s = s * 173249 + 907633963 in wrapping 32-bit arithmetic. The
// value is |s| * 2^-31 rounded to the nearest float, so r is in [0, 1], except
// that the state -2147483648 gives -1.0.
//
// Jumping ahead: AffineStep::power(k) is the map of k steps (repeated squaring),
// so generator.discard(k) or AffineStep::power(k).apply(s) equals k draws; a
// worker can start replication j at power(drawsBefore(j)).apply(seedState).
#pragma once

#include <cstdint>

namespace velatra::engines {

// s -> s * multiplier + increment modulo 2^32.
struct AffineStep {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;

    static constexpr std::uint32_t kMultiplier = 173249u;
    static constexpr std::uint32_t kIncrement = 907633963u;

    static AffineStep single() { return {kMultiplier, kIncrement}; }
    static AffineStep power(std::uint64_t steps);  // the map of `steps` single steps

    // This step followed by `next`.
    AffineStep then(const AffineStep& next) const;
    std::int32_t apply(std::int32_t state) const
    {
        return static_cast<std::int32_t>(multiplier * static_cast<std::uint32_t>(state) + increment);
    }
};

class RandomGenerator {
public:
    void ranIni(std::int32_t seed) { state_ = seed; }
    float random()
    {
        state_ = AffineStep::single().apply(state_);
        return valueOfState(state_);
    }
    // Advances as `draws` calls of random() would (negative counts draw nothing).
    void discard(std::int64_t draws);

    std::int32_t state() const { return state_; }
    void setState(std::int32_t state) { state_ = state; }

    // The value RANDOM returns for a state it has just reached. Defined here
    // so that drawing millions of values costs no call per value.
    static float valueOfState(std::int32_t state)
    {
        // |s| with 32-bit wrap: -2147483648 stays negative.
        const std::int32_t magnitude =
            state < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(state)) : state;
        // Exact in double (a power of two), then one rounding to the nearest float.
        return static_cast<float>(static_cast<double>(magnitude) * 0x1p-31);
    }

private:
    std::int32_t state_ = 0;
};

}  // namespace velatra::engines
