/*
 * Pins RandomGenerator to known sequences. After ranIni and each random(), the state and the value
 * are checked; the value comes from the state's magnitude through valueOfState, and an unseeded
 * generator starts from state zero. AffineStep jumps must agree with drawing one by one:
 * power(k).apply(seed) and discard(k) both give the state after k draws. then composes two jumps,
 * and a jump of 2^32 steps returns to the start.
 */
#include "common/random_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using velatra::engines::AffineStep;
using velatra::engines::RandomGenerator;

TEST(RandomGenerator, SeedZeroGivesTheKnownStatesAndValues)
{
    struct Draw {
        std::int32_t state;
        float value;
    };
    // The third state is negative; the generator keeps the signed value and does not fold it.
    const Draw expected[] = {
        {907633963, 0.42265001f},
        {241448598, 0.11243326f},
        {-1345674175, 0.62662834f},
        {-677716436, 0.31558630f},
    };
    RandomGenerator generator;
    generator.ranIni(0);
    for (const Draw& draw : expected) {
        const float value = generator.random();
        EXPECT_EQ(generator.state(), draw.state);
        EXPECT_FLOAT_EQ(value, draw.value);
    }
}

TEST(RandomGenerator, SeedOneGivesTheKnownFirstDraw)
{
    RandomGenerator generator;
    generator.ranIni(1);
    const float value = generator.random();
    EXPECT_EQ(generator.state(), 907807212);
    EXPECT_FLOAT_EQ(value, 0.42273068f);
}

TEST(RandomGenerator, StartsFromStateZeroWithoutSeeding)
{
    RandomGenerator generator;
    generator.random();
    EXPECT_EQ(generator.state(), 907633963);
}

TEST(RandomGenerator, NegativeStateStaysNegativeAndValueUsesItsMagnitude)
{
    RandomGenerator generator;
    generator.ranIni(0);
    generator.random();
    generator.random();
    const float value = generator.random();
    // The third draw from seed 0 leaves a negative state.
    EXPECT_LT(generator.state(), 0);
    EXPECT_GT(value, 0.0f);
    // The value of a negative state equals the value of its magnitude.
    EXPECT_EQ(value, RandomGenerator::valueOfState(1345674175));
}

TEST(RandomGenerator, ValueOfStateAtTheEdges)
{
    struct Case {
        std::int32_t state;
        float value;
    };
    // INT32_MIN has no positive counterpart, so its negation wraps and gives -1.0. The states
    // 2147483584 and 2147483583 sit on either side of the point where the value rounds to 1.0
    // rather than 0.99999994.
    const Case cases[] = {
        {0, 0.0f},           {std::numeric_limits<std::int32_t>::min(), -1.0f},  // the negation wraps
        {2147483647, 1.0f},  {2147483584, 1.0f},                                 // nearest float is 1.0
        {-2147483584, 1.0f}, {2147483583, 0.99999994f},
        {1073741824, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RandomGenerator::valueOfState(c.state), c.value) << c.state;
    }
}

TEST(RandomGenerator, JumpAheadEqualsSequentialDraws)
{
    // The seeds include negative ones and INT32_MIN, so the jump is checked across the whole
    // signed range.
    for (const std::int32_t seed : {0, 1, -7, 123456789, std::numeric_limits<std::int32_t>::min()}) {
        RandomGenerator sequential;
        sequential.ranIni(seed);
        std::uint64_t drawn = 0;
        // The step counts rise in order, so the sequential generator only draws the difference
        // each time.
        for (const std::uint64_t k : {0ull, 1ull, 2ull, 3ull, 17ull, 64ull, 1000ull, 65537ull}) {
            while (drawn < k) {
                sequential.random();
                ++drawn;
            }
            // power(k) applied to the seed must give the state after k draws; power(0) leaves the
            // seed unchanged.
            EXPECT_EQ(AffineStep::power(k).apply(seed), sequential.state()) << seed << " " << k;
            RandomGenerator jumped;
            jumped.ranIni(seed);
            jumped.discard(static_cast<std::int64_t>(k));
            EXPECT_EQ(jumped.state(), sequential.state());
        }
    }
}

TEST(RandomGenerator, JumpsCompose)
{
    const AffineStep a = AffineStep::power(12345);
    const AffineStep b = AffineStep::power(678);
    // Doing 12345 steps and then 678 steps must equal one jump of 13023 steps.
    EXPECT_EQ(a.then(b).apply(42), AffineStep::power(12345 + 678).apply(42));
    // The period divides 2^32: a full cycle returns to the start.
    EXPECT_EQ(AffineStep::power(std::uint64_t{1} << 32).apply(42), 42);
}

TEST(RandomGenerator, NegativeDiscardDrawsNothing)
{
    RandomGenerator generator;
    generator.ranIni(5);
    // A negative count leaves the seeded state unchanged.
    generator.discard(-3);
    EXPECT_EQ(generator.state(), 5);
}
