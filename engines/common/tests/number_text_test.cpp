/*
 * Tests text-to-number helpers. parseIntegerValue accepts an optional sign and digits within the
 * 32-bit range and rejects points, exponents and trailing letters. parseRealValue accepts point
 * forms, E or D exponents and signs, and rejects "nan", "inf", malformed text and values beyond
 * float range. truncateToInt cuts toward zero, saturates at the int32 limits and maps NaN to 0.
 * truncatedSum truncates the exact sum of an integer and a float.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace velatra::engines;

TEST(NumberText, IntegerValues)
{
    struct Case {
        std::string text;
        std::optional<std::int32_t> value;
    };
    // 2147483648 is one past the int32 maximum and must be rejected, while -2147483648 is
    // accepted.
    const Case cases[] = {
        {"13101", 13101},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"1.", std::nullopt},
        {"1E3", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseIntegerValue(c.text), c.value) << c.text;
}

TEST(NumberText, RealValues)
{
    struct Case {
        std::string text;
        std::optional<float> value;
    };
    // 1E99 fails because it is out of float range, not because of its form.
    const Case cases[] = {
        {"3.2", 3.2f},          {"5", 5.0f},
        {"-0.5", -0.5f},        {".25", 0.25f},
        {"2.", 2.0f},           {"1.5E3", 1500.0f},
        {"1.5e-1", 0.15f},      {"2D2", 200.0f},
        {"+1E+2", 100.0f},      {"0.1", 0.1f},  // rounded once, to the nearest float
        {"abc", std::nullopt},  {"1.2.3", std::nullopt},
        {".", std::nullopt},    {"1E", std::nullopt},
        {"nan", std::nullopt},  {"inf", std::nullopt},
        {"1E99", std::nullopt}, {"3x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRealValue(c.text), c.value) << c.text;
}

TEST(NumberText, TruncationTowardZero)
{
    EXPECT_EQ(truncateToInt(10.7), 10);
    EXPECT_EQ(truncateToInt(-10.7), -10);
    EXPECT_EQ(truncateToInt(-0.5), 0);
    // Values beyond int32 saturate at the nearest limit instead of wrapping.
    EXPECT_EQ(truncateToInt(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(truncateToInt(-1e20), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(truncateToInt(std::nan("")), 0);
}

TEST(NumberText, TruncatedSumIsTakenOfTheExactSum)
{
    struct Case {
        std::int32_t total;
        float value;
        std::int32_t result;
    };
    // Examples: 2 plus -1e-30 is just below 2, so it truncates to 1. 16777216 plus 0.75 is
    // 16777216.75, which gives 16777216. 16777217 plus 1.0 gives 16777218, though 16777217 has no
    // float of its own, so the sum cannot be formed in float.
    const Case cases[] = {
        {0, 0.5f, 0},
        {3, 2.5f, 5},
        {3, -0.5f, 2},
        {-3, 0.5f, -2},
        {0, -0.5f, 0},
        {1, -1.5f, 0},
        {2, 1e-30f, 2},
        {2, -1e-30f, 1},  // a double sum would round to 2 before truncating
        {16777216, 0.75f, 16777216},
        {16777217, 1.0f, 16777218},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(truncatedSum(c.total, c.value), c.result) << c.total << " + " << c.value;
    }
}
