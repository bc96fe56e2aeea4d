/*
 * Converts between number text and numbers. Val reads a leading signed decimal with optional point
 * and an E or D exponent, and the rounding helpers turn its result into saturated integers by
 * round-half-even. digitsOf builds number text from scientific to_chars output, using fixed
 * notation for decimal exponents from -4 up to a limit (15 for double, 7 for float) and E notation
 * otherwise. printed pads that text with a sign space and a trailing space. PrintLine builds a
 * line while counting its column, so that zone can pad to the next zone boundary.
 */
#include "platform/numtext.h"

#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace velatra::platform::num {
namespace {

bool isDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

// Shortest round-trip digits and decimal exponent: value = d.ddd x 10^exp.
template <typename Float>
void shortestDigits(Float value, std::string* digits, int* exponent)
{
    char buf[64];
    // Scientific form without a precision gives the shortest text that reads back to the same
    // value, e.g. 125 gives "1.25e+02", so digits become "125" and exponent 2; a value of 1 gives
    // "1e+00", digits "1".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    const size_t e = s.find('e');
    const std::string mantissa = s.substr(0, e);
    *exponent = std::stoi(s.substr(e + 1));
    digits->clear();
    for (char c : mantissa) {
        if (c >= '0' && c <= '9') digits->push_back(c);
    }
    while (digits->size() > 1 && digits->back() == '0') digits->pop_back();
}

// The digits of the value rounded to 15 significant digits, trailing zeros dropped.
void fifteenDigits(double value, std::string* digits, int* exponent)
{
    char buf[64];
    // Precision 14 means one digit before the point and 14 after, 15 significant in all; 0.1+0.2
    // gives "3.00000000000000e-01", trimmed to digits "3", exponent -1.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    const size_t e = s.find('e');
    *exponent = std::stoi(s.substr(e + 1));
    digits->clear();
    for (char c : s.substr(0, e)) {
        if (c >= '0' && c <= '9') digits->push_back(c);
    }
    while (digits->size() > 1 && digits->back() == '0') digits->pop_back();
}

template <typename Float>
QString digitsOf(Float value, int fixedBelowExponent, bool fifteen = false)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0) return "0";
    const bool negative = value < 0;
    std::string digits;
    int exp = 0;
    if (fifteen) {
        // The 15-digit road always works on double, so a float is widened first.
        fifteenDigits(std::fabs(static_cast<double>(value)), &digits, &exp);
    } else {
        shortestDigits(std::fabs(value), &digits, &exp);
    }
    std::string out;
    // Fixed form: digits "125", exp 2 gives "125"; digits "15", exp 4 gives "15000"; digits "125",
    // exp 0 gives "1.25"; digits "5", exp -2 gives ".05", with no zero before the point.
    if (exp >= -4 && exp < fixedBelowExponent) {
        if (exp >= 0) {
            const size_t intLen = static_cast<size_t>(exp) + 1;
            if (digits.size() <= intLen) {
                out = digits + std::string(intLen - digits.size(), '0');
            } else {
                out = digits.substr(0, intLen) + "." + digits.substr(intLen);
            }
        } else {
            out = "." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
        }
    } else {
        // E form: digits "125", exp 20 gives "1.25E+20"; the exponent has at least two digits, so
        // exp -5 gives "E-05".
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int a = std::abs(exp);
        out += exp < 0 ? "E-" : "E+";
        if (a < 10) out += "0";
        out += std::to_string(a);
    }
    return QString::fromLatin1((negative ? "-" : "") + out);
}

template <typename Float>
QString printed(Float value, int fixedBelowExponent, bool fifteen = false)
{
    const QString digits = digitsOf(value, fixedBelowExponent, fifteen);
    // A non-negative value gets a space where the minus sign would stand, and every result ends in
    // a space.
    return (digits.startsWith('-') ? QString() : QString(" ")) + digits + " ";
}

// Decimal exponent of the first significant digit of mantissa x 10^exponent,
// where mantissa is unsigned digits with an optional point and exponent is
// empty or "e", an optional sign and digits.
long long leadingDecimalExponent(const std::string& mantissa, const std::string& exponent)
{
    long long e = 0;
    for (char c : exponent) {
        // The exponent is capped at 10^9 so that very long exponent digits cannot overflow.
        if (c >= '0' && c <= '9') e = std::min(e * 10 + (c - '0'), 1000000000LL);
    }
    if (exponent.find('-') != std::string::npos) e = -e;
    const size_t point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const size_t firstWhole = whole.find_first_not_of('0');
    // "12.5" with no exponent gives 0+2-1 = 1; "0.005" with "e3" gives 3-2-1 = 0.
    if (firstWhole != std::string::npos) return e + static_cast<long long>(whole.size() - firstWhole) - 1;
    const std::string fraction = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
    const size_t firstFraction = fraction.find_first_not_of('0');
    // A mantissa of zeros only counts as exponent 0, so a zero value too small to represent is
    // read as infinity unless its sign gives it away.
    if (firstFraction == std::string::npos) return 0;
    return e - static_cast<long long>(firstFraction) - 1;
}

}  // namespace

double Val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        // Spaces and tabs are dropped anywhere in the text, so "1 2" reads as 12.
        if (c != ' ' && c != '\t') s.append(c);
    }
    std::string number;
    std::string exponentText;
    qsizetype i = 0;
    // Only one sign is taken; a "+" adds nothing to the number.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') number.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    std::string mantissa;
    while (i < s.size() && isDigit(s[i])) {
        mantissa.push_back(static_cast<char>(s[i].unicode()));
        anyDigit = true;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        mantissa.push_back('.');
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            mantissa.push_back(static_cast<char>(s[i].unicode()));
            anyDigit = true;
            ++i;
        }
    }
    // Text with no digit before the exponent, such as "abc", "." or "-", reads as 0.
    if (!anyDigit) return 0.0;
    if (mantissa.front() == '.') mantissa.insert(mantissa.begin(), '0');
    number += mantissa;
    // D is taken as an exponent letter too and is written as "e"; whatever follows the number is
    // ignored.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponent.push_back(static_cast<char>(s[j].unicode()));
            ++j;
        }
        bool expDigit = false;
        while (j < s.size() && isDigit(s[j])) {
            exponent.push_back(static_cast<char>(s[j].unicode()));
            expDigit = true;
            ++j;
        }
        // An exponent letter without digits is dropped, so "1.5E" reads as 1.5.
        if (expDigit) exponentText = exponent;
        number += exponentText;
    }
    double value = 0.0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // "1e400" has leading exponent 400 and gives infinity; "1e-400" has -400 and gives 0, each
    // with the text's sign.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero, with the sign. The
        // digits count as much as the exponent: a point followed by 400 zeros
        // is tiny without any exponent.
        const bool tiny = leadingDecimalExponent(mantissa, exponentText) < 0;
        const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return number.front() == '-' ? -magnitude : magnitude;
    }
    return value;
}

int64_t roundHalfEven64(double value)
{
    if (std::isnan(value)) return 0;
    double r = std::floor(value);
    const double diff = value - r;
    // 2.5 floors to 2 with diff 0.5 and stays even; 3.5 floors to 3, odd, and becomes 4; -2.5
    // floors to -3, odd, and becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Values at or beyond the int64 range, infinities included, saturate; NaN gave 0 above.
    if (r >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

int32_t roundHalfEven(double value)
{
    const int64_t r = roundHalfEven64(value);
    // Saturates to the int32 range rather than wrapping.
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int32_t roundedVal(const QString& text)
{
    return roundHalfEven(Val(text));
}

int16_t roundedVal16(const QString& text)
{
    // Saturates to the int16 range, so "40000" gives 32767.
    return static_cast<int16_t>(std::clamp<int32_t>(roundedVal(text), std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

QString numberDigits(double value)
{
    return digitsOf(value, 15);
}
QString numberDigits(float value)
{
    return digitsOf(value, 7);
}
QString numberDigits(int64_t value)
{
    // Integers are plain digits with no exponent form.
    return QString::number(value);
}

QString numberDigits15(double value)
{
    return digitsOf(value, 15, true);
}

QString formatNumber(double value)
{
    return printed(value, 15);
}
QString formatNumber15(double value)
{
    return printed(value, 15, true);
}
QString formatNumber(float value)
{
    return printed(value, 7);
}

PrintLine& PrintLine::text(const QString& value)
{
    line_ += value;
    // The column advances by ansiLength, not by character count, so zone padding follows that
    // measure.
    column_ += velatra::platform::text::ansiLength(value);
    return *this;
}

PrintLine& PrintLine::zone()
{
    // The next zone boundary is strictly after the column: at column 0 the line is padded to
    // kZoneWidth, and at exactly kZoneWidth to twice that.
    const int next = (column_ / kZoneWidth + 1) * kZoneWidth;
    line_ += QString(next - column_, ' ');
    column_ = next;
    return *this;
}

}  // namespace velatra::platform::num
