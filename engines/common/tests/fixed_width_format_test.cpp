/*
 * Checks fixed-width text output. Reals are written with a given width and decimals, integers
 * right-aligned, and text right-aligned or cut to its width; a value that does not fit fills its
 * whole field with asterisks. LineFormat patterns are applied to a list of values by formatLines.
 * Each line starts with one space, a used-up pattern starts a new line from its label, and a line
 * stops at the first field that has no value. freeTextLine joins its pieces after that same
 * leading space.
 */
#include "common/fixed_width_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace velatra::engines;

TEST(FixedWidthFormat, RealFields)
{
    struct Case {
        float value;
        int width;
        int decimals;
        std::string text;
    };
    // For example, 0.125 with two decimals gives 0.13 because 0.125 is an exact binary half, and
    // 9.9996 rounds up to "10.000", which takes six of its eight places.
    const Case cases[] = {
        {3.0f, 15, 6, "       3.000000"},
        {0.5f, 10, 3, "     0.500"},
        {-0.25f, 10, 3, "    -0.250"},
        {120.0f, 10, 3, "   120.000"},
        {2.5f, 6, 0, "    3."},  // an exact half goes away from zero
        {-2.5f, 6, 0, "   -3."},
        {0.125f, 6, 2, "  0.13"},
        {9.9996f, 8, 3, "  10.000"},
        {-0.0001f, 8, 3, "   0.000"},      // no minus sign on a zero result
        {1e9f, 15, 6, "***************"},  // needs 17 characters
        {100000.0f, 10, 3, "100000.000"},  // fills its field exactly
        {999.999f, 10, 3, "   999.999"},
        {11.0f, 15, 5, "       11.00000"},
        {std::numeric_limits<float>::quiet_NaN(), 10, 3, "**********"},
        {std::numeric_limits<float>::infinity(), 10, 3, "**********"},
    };
    for (const Case& c : cases) {
        // The value is streamed after a failure, so a failing case names its own input.
        EXPECT_EQ(formatReal(c.value, c.width, c.decimals), c.text) << c.value;
    }
}

TEST(FixedWidthFormat, IntegerAndTextFields)
{
    EXPECT_EQ(formatInteger(13101, 6), " 13101");
    EXPECT_EQ(formatInteger(-5, 4), "  -5");
    // Seven digits in a six-wide field overflow, so the whole field becomes asterisks.
    EXPECT_EQ(formatInteger(1234567, 6), "******");
    EXPECT_EQ(formatText("No. ", 8), "    No. ");
    // Text longer than its width keeps its first eight characters, and the leading space counts as
    // one of them.
    EXPECT_EQ(formatText(" Observed ", 8), " Observe");
    EXPECT_EQ(formatText("abc", 3), "abc");
}

TEST(FixedWidthFormat, ValueThatFillsItsFieldTouchesTheFieldBefore)
{
    // The line's leading space plus "      12" in width 8 is followed directly by "100000.000",
    // which uses all ten places, so no space separates the two numbers.
    const LineFormat row = LineFormat().integer(8).real(10, 3);
    const std::vector<FieldValue> values{std::int32_t{12}, 100000.0f};
    const auto lines = formatLines(row, values);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "       12100000.000");
}

TEST(FixedWidthFormat, UsedUpPatternStartsAgainWithItsLabel)
{
    // A label followed by three four-wide integer fields; five values fill one line, and the
    // remaining two start a second line that repeats the label.
    LineFormat regions = LineFormat().text("Codes:");
    for (int i = 0; i < 3; ++i) regions.integer(4);
    std::vector<FieldValue> values;
    for (std::int32_t code = 1; code <= 5; ++code) values.emplace_back(code);
    const auto lines = formatLines(regions, values);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " Codes:   1   2   3");
    EXPECT_EQ(lines[1], " Codes:   4   5");
}

TEST(FixedWidthFormat, LineEndsAtTheFirstFieldWithoutAValue)
{
    // With one value, the "/" that follows it is still written, but the line stops before the
    // second integer field; with no values, only the label and leading space remain.
    const LineFormat rank = LineFormat().text("Rank:").integer(5).text("/").integer(7).text("!");
    const std::vector<FieldValue> one{std::int32_t{12}};
    EXPECT_EQ(formatLines(rank, one), std::vector<std::string>{" Rank:   12/"});
    const std::vector<FieldValue> both{std::int32_t{12}, std::int32_t{1000}};
    EXPECT_EQ(formatLines(rank, both), std::vector<std::string>{" Rank:   12/   1000!"});
    EXPECT_EQ(formatLines(rank, {}), std::vector<std::string>{" Rank:"});
}

TEST(FixedWidthFormat, FreeTextLines)
{
    // Even a blank piece gets the leading space, so " " becomes two spaces.
    EXPECT_EQ(freeTextLine({"S=0"}), " S=0");
    EXPECT_EQ(freeTextLine({" "}), "  ");
    // The pieces are joined with nothing added between them.
    EXPECT_EQ(freeTextLine({"(3) Study regions in the descending order of", " Percent cont."}),
              " (3) Study regions in the descending order of Percent cont.");
}
