/*
 * Checks free-format number text character by character, refusing any text not wholly consumed,
 * and truncates reals to 32-bit integers, clamping at the range ends. Integers accumulate in 64
 * bits; reals have their layout checked here, a D or E marker rewritten as 'e', and the rounding
 * left to strtof.
 */
#include "common/number_text.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace velatra::engines {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

std::size_t skipSign(std::string_view text, std::size_t pos)
{
    return (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ? pos + 1 : pos;
}

}  // namespace

std::optional<std::int32_t> parseIntegerValue(std::string_view text)
{
    const std::size_t digitsStart = skipSign(text, 0);
    const std::size_t end = skipDigits(text, digitsStart);
    if (end == digitsStart || end != text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (std::size_t i = digitsStart; i < end; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Stopping once the magnitude passes 2^31 keeps the accumulator from overflowing on long
        // digit strings; 2^31 itself passes so that -2147483648 can be read.
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;
    }
    const std::int64_t value = (text[0] == '-') ? -magnitude : magnitude;
    // A positive 2147483648 gets through the loop but exceeds the largest int32.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<float> parseRealValue(std::string_view text)
{
    std::size_t pos = skipSign(text, 0);
    const std::size_t integerEnd = skipDigits(text, pos);
    std::size_t mantissaDigits = integerEnd - pos;
    pos = integerEnd;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionEnd = skipDigits(text, pos + 1);
        mantissaDigits += fractionEnd - (pos + 1);
        pos = fractionEnd;
    }
    // A sign or point with no digit, such as "-" or ".", is refused; "5." and ".5" are accepted.
    if (mantissaDigits == 0) return std::nullopt;
    std::string normalized(text.substr(0, pos));
    if (pos < text.size()) {
        const char marker = text[pos];
        if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return std::nullopt;
        const std::size_t exponentDigits = skipSign(text, pos + 1);
        const std::size_t exponentEnd = skipDigits(text, exponentDigits);
        if (exponentEnd == exponentDigits || exponentEnd != text.size()) return std::nullopt;
        // The exponent is copied after a lowercase e, so "1.5D-3" reaches strtof as "1.5e-3".
        normalized += 'e';
        normalized += text.substr(pos + 1);
    }
    // strtof rounds the decimal value once, directly to the nearest float.
    const float value = std::strtof(normalized.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;  // beyond the range of a real
    return value;
}

std::int32_t truncateToInt(double value)
{
    if (std::isnan(value)) return 0;
    // Comparing in double first means 3e9 gives 2147483647 and -3e9 gives -2147483648 with no
    // out-of-range conversion.
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int32_t truncatedSum(std::int32_t total, float value)
{
    if (!std::isfinite(value)) return truncateToInt(static_cast<double>(total) + value);
    // Split the value into its whole part and fraction, both exact, so the
    // truncation sees the exact sum even where a double would round it.
    const double whole = std::trunc(static_cast<double>(value));
    const double fraction = static_cast<double>(value) - whole;
    // A whole part of 2^33 or more outweighs any int32 total, so its sign alone picks the end of
    // the range.
    if (std::fabs(whole) >= 8589934592.0) return truncateToInt(whole);
    const auto wholeSum = static_cast<std::int64_t>(total) + static_cast<std::int64_t>(whole);
    std::int64_t result = wholeSum;
    // When wholeSum and the fraction have opposite signs the exact sum truncates one step nearer
    // zero: total 5 and value -2.5 give 2. Total 1073741823 with 0.99999994 would round to
    // 1073741824 in a double; this keeps 1073741823.
    if (wholeSum > 0 && fraction < 0) result = wholeSum - 1;
    if (wholeSum < 0 && fraction > 0) result = wholeSum + 1;
    return truncateToInt(static_cast<double>(result));
}

}  // namespace velatra::engines
