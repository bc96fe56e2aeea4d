// Numbers as text: one reader (Val), one rounding rule to integers and one
// writer for every place that reads or writes numbers as text, so settings,
// control files, legends and result files all agree on one number format;
// none depends on the locale.
//
// Reading (Val): blanks and tabs are ignored wherever they stand; then an
// optional sign, digits, an optional decimal point with digits and an
// optional exponent (E or D, either case, optional sign, digits) are read
// up to the first other character. A text that does not begin with a
// number gives 0:  Val(" 1.5e2x") == 150, Val("- 2") == -2, Val("abc") == 0.
//
// Integers: roundHalfEven rounds to the nearest, halves to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
//
// Writing: formatNumber gives a blank before a number that is not negative
// (a "-" otherwise), its shortest decimal text without a leading zero
// (0.05 -> " .05 ") and one blank after. Pass float for single-precision
// values: formatNumber(0.05f) is " .05 ", while the same value widened to
// double would print all its binary digits. Exponent form ("1E+20",
// "1.5E-07") is used outside 1E-4 <= |v| < 1E15 (double) or < 1E7 (float).
//
// PrintLine builds one output line of that format: values joined with ";"
// follow each other, a "," moves to the next 14-column zone.
//   PrintLine().num(5).zone().num(0.05f).str()  ==  " 5            .05 "
#pragma once

#include <QString>

#include <concepts>
#include <cstdint>

namespace velatra::platform::num {

double Val(const QString& text);

// Nearest integer, halves to even; saturates at the type's range, NaN gives 0.
int32_t roundHalfEven(double value);
int64_t roundHalfEven64(double value);

// Val(text) as an integer: rounded half to even, saturating at the type's
// range ("2.5" -> 2, "1e12" -> 2147483647, "abc" -> 0).
int32_t roundedVal(const QString& text);
int16_t roundedVal16(const QString& text);

// The digits alone: shortest decimal text, no leading zero ("-.05", "12", "1E+20").
QString numberDigits(double value);
QString numberDigits(float value);
QString numberDigits(int64_t value);

// The digits of a value rounded to at most 15 significant digits, then
// written shortest: 0.1 + 0.2 gives ".3" (numberDigits gives
// ".30000000000000004"), 1/3 gives ".333333333333333". Exponent form as
// for double.
QString numberDigits15(double value);

// The printed form: sign position (blank or "-"), digits, one blank.
QString formatNumber(double value);
// The printed form of numberDigits15: " .3 ", "-2.5 ".
QString formatNumber15(double value);
QString formatNumber(float value);
template <std::integral T>
QString formatNumber(T value)
{
    const auto v = static_cast<int64_t>(value);
    return (v < 0 ? QString() : QString(" ")) + numberDigits(v) + " ";
}

class PrintLine {
public:
    static constexpr int kZoneWidth = 14;

    PrintLine& num(double value) { return text(formatNumber(value)); }
    PrintLine& num(float value) { return text(formatNumber(value)); }
    template <std::integral T>
    PrintLine& num(T value)
    {
        return text(formatNumber(value));
    }
    // Text as it stands, no blanks added.
    PrintLine& text(const QString& value);
    // Pads with blanks to the start of the next 14-column zone (always moves
    // at least one column; columns are counted in code page 932 bytes).
    PrintLine& zone();

    const QString& str() const { return line_; }

private:
    QString line_;
    int column_ = 0;  // bytes written so far
};

}  // namespace velatra::platform::num
