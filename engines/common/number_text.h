// Numbers of the engine files: parsing free-format values and the
// conversion of a real to an integer.
//
// Usage:
//   std::optional<std::int32_t> code = parseIntegerValue("13101");  // "1.0" -> nullopt
//   std::optional<float> x = parseRealValue("3.2E1");                 // "abc" -> nullopt
//   std::int32_t n = truncateToInt(10.7f);                            // 10; -0.5f -> 0
//   std::int32_t m = truncatedSum(nobs, observed);                    // INT(NOBS + O), exact
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velatra::engines {

// Optional sign and digits only; a point or exponent is not an integer.
// Values outside the signed 32-bit range are refused.
std::optional<std::int32_t> parseIntegerValue(std::string_view text);

// Optional sign, digits with an optional point, optional exponent
// (E or D, optional sign, digits); rounded to the nearest float.
std::optional<float> parseRealValue(std::string_view text);

// Truncation toward zero. A value beyond the 32-bit range gives the nearest
// end of the range; not-a-number gives 0.
std::int32_t truncateToInt(double value);

// INT(total + value) with the sum formed exactly, not rounded first.
std::int32_t truncatedSum(std::int32_t total, float value);

// Integer additions wrap modulo 2^32 like the 32-bit integers of the engines.
inline std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace velatra::engines
