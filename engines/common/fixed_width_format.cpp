/*
 * Renders values into fixed-width text lines and passes them to a LineSink. A LineFormat is an
 * ordered list of literal items and value items, built by chained calls. formatLines walks this
 * list, formats the next value for each value item, and restarts the pattern while values remain.
 * writeFormatted sends the resulting lines to the sink in order.
 */
#include "common/fixed_width_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace velatra::engines {

LineFormat& LineFormat::text(std::string literal)
{
    items_.push_back({Item::Kind::Literal, 0, 0, std::move(literal)});
    return *this;
}

LineFormat& LineFormat::integer(int width)
{
    items_.push_back({Item::Kind::Integer, width, 0, {}});
    return *this;
}

LineFormat& LineFormat::real(int width, int decimals)
{
    items_.push_back({Item::Kind::Real, width, decimals, {}});
    return *this;
}

LineFormat& LineFormat::textField(int width)
{
    items_.push_back({Item::Kind::Text, width, 0, {}});
    return *this;
}

namespace {

std::string fitField(const std::string& text, int width)
{
    const auto w = static_cast<std::size_t>(width);
    // Example: 12345 in a field of width 4 becomes "****"; a shorter text is padded with blanks on
    // the left.
    if (text.size() > w) return std::string(w, '*');
    return std::string(w - text.size(), ' ') + text;
}

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits)
{
    // Carries through trailing nines from the right: "0999" becomes "1000", and "999" gains a
    // leading digit to become "1000".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string formatInteger(std::int32_t value, int width)
{
    return fitField(std::to_string(value), width);
}

std::string formatReal(float value, int width, int decimals)
{
    // NaN and infinities have no digits to round, so the whole field becomes asterisks.
    if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');
    // The exact decimal value of the float: 160 fraction digits hold every float.
    char buffer[512];
    const double exact = std::fabs(static_cast<double>(value));
    // Rounding works on the exact decimal digits of the magnitude, so no second binary rounding
    // takes place; the sign is added back at the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, exact, std::chars_format::fixed, 160);
    const std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    std::string integerDigits = text.substr(0, point);
    std::string kept = integerDigits + text.substr(point + 1, static_cast<std::size_t>(decimals));
    const char firstDropped = text[point + 1 + static_cast<std::size_t>(decimals)];
    // Example: 9.9996 with 3 decimals keeps "9999", drops a '6', and increments to "10000". The
    // integer part grows to "10", giving "10.000".
    if (firstDropped >= '5') incrementDigits(kept);  // halves go away from zero
    const std::size_t integerLength = kept.size() - static_cast<std::size_t>(decimals);
    std::string magnitude = kept.substr(0, integerLength);
    // Leading zeros are dropped but at least one digit is kept, so a magnitude below 1 reads as
    // "0.xxx".
    magnitude.erase(0, std::min(magnitude.find_first_not_of('0'), magnitude.size() - 1));
    magnitude += '.';
    magnitude += kept.substr(integerLength);
    const bool roundedToZero = kept.find_first_not_of('0') == std::string::npos;
    // Example: -0.0000004 with 6 decimals rounds to all zeros and prints "0.000000" with no minus
    // sign.
    const bool negative = std::signbit(value) && !roundedToZero;
    return fitField((negative ? "-" : "") + magnitude, width);
}

std::string formatText(std::string_view text, int width)
{
    const auto w = static_cast<std::size_t>(width);
    // A text longer than the field keeps its leftmost width characters.
    if (text.size() >= w) return std::string(text.substr(0, w));
    return std::string(w - text.size(), ' ') + std::string(text);
}

std::vector<std::string> formatLines(const LineFormat& format, std::span<const FieldValue> values)
{
    using Kind = LineFormat::Item::Kind;
    const auto& items = format.items();
    bool hasValueField = false;
    for (const auto& item : items) hasValueField = hasValueField || item.kind != Kind::Literal;
    // Without a value field no pass consumes a value, and the loop below would never end; such a
    // format may only be given no values.
    if (!hasValueField && !values.empty()) {
        throw std::logic_error("line format without value fields was given values");
    }
    std::vector<std::string> lines;
    std::size_t next = 0;
    // The do-while produces at least one line even with no values: the leading blank plus the
    // pattern text before the first value field.
    do {
        std::string line = " ";
        for (const auto& item : items) {
            if (item.kind == Kind::Literal) {
                line += item.literal;
                continue;
            }
            if (next == values.size()) break;  // the line ends at the first field without a value
            const FieldValue& value = values[next++];
            switch (item.kind) {
            // std::get throws std::bad_variant_access when the value's type does not match the
            // item, for example a float for an integer field.
            case Kind::Integer: line += formatInteger(std::get<std::int32_t>(value), item.width); break;
            case Kind::Real: line += formatReal(std::get<float>(value), item.width, item.decimals); break;
            case Kind::Text: line += formatText(std::get<std::string>(value), item.width); break;
            case Kind::Literal: break;
            }
        }
        lines.push_back(std::move(line));
    } while (next < values.size());
    return lines;
}

void writeFormatted(LineSink& sink, const LineFormat& format, std::span<const FieldValue> values)
{
    for (const std::string& line : formatLines(format, values)) sink.writeLine(line);
}

void writeFormatted(LineSink& sink, const LineFormat& format, std::initializer_list<FieldValue> values)
{
    // The span view lets brace-enclosed value lists use the same path as stored vectors.
    writeFormatted(sink, format, std::span<const FieldValue>(values.begin(), values.size()));
}

std::string freeTextLine(std::initializer_list<std::string_view> items)
{
    std::string line = " ";
    for (std::string_view item : items) line += item;
    return line;
}

}  // namespace velatra::engines
