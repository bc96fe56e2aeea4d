// Fixed-width output lines of the engines.
//
// Usage:
//   const LineFormat row = LineFormat().integer(6).integer(6).real(15, 6).real(15, 6);
//   writeFormatted(file, row, {std::int32_t{1}, code, observed, expected});
//   const LineFormat regions = LineFormat().text("Regions included .......:").integer(8)
//       .integer(8) ... ;                       // repeats with its label when used up
//   file.writeLine(freeTextLine({"MOST LIKELY CLUSTER"}));   // " MOST LIKELY CLUSTER"
//
// Every line begins with one blank. Integer and real fields are right-justified;
// reals are rounded to their decimals, halves away from zero, with "0" before the
// point below 1 and no minus sign when the rounded value is zero. A value that
// needs more characters than its field, or a real that is not a number or
// infinite, fills the field with asterisks. A text field right-justifies a shorter
// text and cuts a longer one. When the pattern is used up while values remain, a
// new line starts with the same pattern; when the values run out, the line ends
// at the first field without a value (pattern text before it is still written).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/line_sink.h"

namespace velatra::engines {

using FieldValue = std::variant<std::int32_t, float, std::string>;

class LineFormat {
public:
    LineFormat& text(std::string literal);      // pattern text, written as it stands
    LineFormat& integer(int width);             // takes an int32_t value
    LineFormat& real(int width, int decimals);  // takes a float value
    LineFormat& textField(int width);           // takes a std::string value

    struct Item {
        enum class Kind { Literal, Integer, Real, Text } kind;
        int width = 0;
        int decimals = 0;
        std::string literal;
    };
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

std::string formatInteger(std::int32_t value, int width);
std::string formatReal(float value, int width, int decimals);
std::string formatText(std::string_view text, int width);

// The lines that the pattern gives for the values (one or more).
std::vector<std::string> formatLines(const LineFormat& format, std::span<const FieldValue> values);
void writeFormatted(LineSink& sink, const LineFormat& format, std::span<const FieldValue> values);
void writeFormatted(LineSink& sink, const LineFormat& format, std::initializer_list<FieldValue> values);

// A line of free text: one blank, then the items joined without separators.
std::string freeTextLine(std::initializer_list<std::string_view> items);

}  // namespace velatra::engines
