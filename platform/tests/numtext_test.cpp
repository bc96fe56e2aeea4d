/*
 * Pins down how the platform layer reads and prints numbers. Val reads the leading number of a
 * text, skipping blanks even between digits, saturating when out of range and ignoring both the C
 * and the Qt locale. roundHalfEven and roundedVal turn values into clamped integers, with exact
 * halves going to the even neighbour. formatNumber and formatNumber15 put a sign or blank in front
 * and a blank behind, drop the leading zero and switch to an E form for large or small magnitudes.
 * PrintLine lays such pieces out in 14-column zones counted in code page 932 bytes.
 */
#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>

using namespace velatra::platform::num;

TEST(Val, ReadsTheLeadingNumber)
{
    // Blanks inside the number are skipped ("1 2" is 12, "- 2" is -2), D works as an exponent
    // letter like E, and an exponent with no digits is dropped ("1e+" is 1); reading stops at any
    // other character, so "1,5" is 1, "--1" is 0 and the full-width digit gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},    {"abc", 0},   {" 1.5", 1.5},  {"\t-2", -2}, {"1 2", 12}, {".05", 0.05},    {"-.5", -0.5},
        {"+3", 3},  {"1e2", 100}, {"1E+2x", 100}, {"1e", 1},    {"1e+", 1},  {"2.5D1", 25},    {"12abc", 12},
        {"1,5", 1}, {"- 2", -2},  {"1.2.3", 1.2}, {".", 0},     {"-", 0},    {"2.5e-1", 0.25}, {" 0.05 ", 0.05},
        {"007", 7}, {"1.", 1},    {"--1", 0},     {"１", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Val, HugeExponentsSaturate)
{
    EXPECT_TRUE(std::isinf(Val("1e999")));
    EXPECT_EQ(Val("1e-999"), 0.0);
    // Out of range by the length of the digits: the magnitude decides, not the exponent's sign.
    const QString tiny = "0." + QString(400, '0') + "1";
    const QString huge = "1" + QString(500, '0');
    const struct {
        QString text;
        double value;
    } cases[] = {{tiny, 0.0},
                 {"-" + tiny, -0.0},
                 {tiny + "e+5", 0.0},
                 {huge, HUGE_VAL},
                 {"-" + huge, -HUGE_VAL},
                 {huge + "e-100", HUGE_VAL},
                 {"0." + QString(30, '0') + "1e-400", 0.0},
                 {"00012e400", HUGE_VAL}};
    for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.value) << c.text.left(20).toStdString();
}

TEST(Val, DoesNotDependOnTheLocale)
{
    // The string setlocale returns may be overwritten by the next call, so it is copied before the
    // German locale is set and restored from that copy.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    QLocale::setDefault(QLocale(QLocale::German));
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // may be missing; the test still runs
    // A German locale uses a comma as the decimal mark; the checks require the dot both when
    // reading and when printing.
    EXPECT_DOUBLE_EQ(Val("1.5"), 1.5);
    EXPECT_EQ(formatNumber(1.5), " 1.5 ");
    std::setlocale(LC_ALL, saved.c_str());
    QLocale::setDefault(QLocale::c());
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    // Results beyond int32 clamp to its ends and NaN gives 0; 2.4999 and 2.5001 show that only an
    // exact half goes to the even neighbour.
    const struct {
        double in;
        int32_t out;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {-2.5, -2},
                 {-3.5, -4},
                 {0.5, 0},
                 {1.5, 2},
                 {-0.5, 0},
                 {2.4999, 2},
                 {2.5001, 3},
                 {-1.2, -1},
                 {7.0, 7},
                 {1e12, 2147483647},
                 {-1e12, -2147483647 - 1},
                 {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
    // 4294967296.5 lies past the int32 range; its even neighbour 4294967296 must survive in the
    // 64-bit version.
    EXPECT_EQ(roundHalfEven64(4294967296.5), 4294967296LL);
}

TEST(RoundedVal, TheNumberOfATextAsAnIntegerSaturating)
{
    // roundedVal rounds what Val reads, so " 3.5x" gives 4 and text with no number gives 0; the
    // 16-bit form clamps to -32768..32767 where the 32-bit one still holds 99999.
    const struct {
        const char* text;
        int32_t out;
        int16_t out16;
    } cases[] = {{"2.5", 2, 2},
                 {" 3.5x", 4, 4},
                 {"-2.5", -2, -2},
                 {"abc", 0, 0},
                 {"", 0, 0},
                 {"99999", 99999, 32767},
                 {"-40000", -40000, -32768},
                 {"1e12", 2147483647, 32767},
                 {"-1e12", -2147483647 - 1, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundedVal(QString::fromLatin1(c.text)), c.out) << c.text;
        EXPECT_EQ(roundedVal16(QString::fromLatin1(c.text)), c.out16) << c.text;
    }
}

TEST(FormatNumber, BlankSignShortestDigitsBlank)
{
    // For a double, 1e15 is printed in E form while the 15-digit 123456789012345 stays plain; a
    // float switches already at 1e7; -0.0 prints with a blank sign; E exponents carry a sign and
    // at least two digits.
    EXPECT_EQ(formatNumber(0.05), " .05 ");
    EXPECT_EQ(formatNumber(0.05f), " .05 ");
    EXPECT_EQ(formatNumber(-0.05), "-.05 ");
    EXPECT_EQ(formatNumber(5), " 5 ");
    EXPECT_EQ(formatNumber(-3), "-3 ");
    EXPECT_EQ(formatNumber(0), " 0 ");
    EXPECT_EQ(formatNumber(0.0), " 0 ");
    EXPECT_EQ(formatNumber(-0.0), " 0 ");
    EXPECT_EQ(formatNumber(1.5), " 1.5 ");
    EXPECT_EQ(formatNumber(100.0), " 100 ");
    EXPECT_EQ(formatNumber(1234.5f), " 1234.5 ");
    EXPECT_EQ(formatNumber(0.1f), " .1 ");
    EXPECT_EQ(formatNumber(0.0001), " .0001 ");
    EXPECT_EQ(formatNumber(1e20), " 1E+20 ");
    EXPECT_EQ(formatNumber(1.5e-7), " 1.5E-07 ");
    EXPECT_EQ(formatNumber(123456789012345.0), " 123456789012345 ");
    EXPECT_EQ(formatNumber(1e15), " 1E+15 ");
    EXPECT_EQ(formatNumber(1e7f), " 1E+07 ");
    EXPECT_EQ(formatNumber(int64_t{1} << 40), " 1099511627776 ");
}

TEST(FormatNumber15, AtMostFifteenSignificantDigitsThenShortest)
{
    struct Case {
        double value;
        const char* printed;
    };
    // 0.1 + 0.2 and 141.35 * 3 / 3 land next to the decimal value and cutting to 15 significant
    // digits hides that; 999999999999999.9 rounds at that digit to 1E+15.
    const Case cases[] = {
        {0.1 + 0.2, " .3 "},                // shortest would be .30000000000000004
        {1.0 / 3.0, " .333333333333333 "},  // cut at 15 digits
        {2.0 / 3.0, " .666666666666667 "},  // rounded at the 15th digit
        {3.25, " 3.25 "},
        {-0.5, "-.5 "},
        {-1.0 / 3.0, "-.333333333333333 "},
        {5, " 5 "},
        {0, " 0 "},
        {123456789012345.0, " 123456789012345 "},
        {999999999999999.9, " 1E+15 "},  // rounds up into the exponent form
        {141.35 * 3 / 3, " 141.35 "},
        {1.5e-7, " 1.5E-07 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumber15(c.value), QString::fromLatin1(c.printed)) << c.printed;
    }
}

TEST(PrintLine, CommasMoveToFourteenColumnZones)
{
    // " 5 " fills 3 columns, so the comma adds 11 blanks to reach column 14.
    EXPECT_EQ(PrintLine().num(5).zone().num(0.05f).str(), QString(" 5 ") + QString(11, ' ') + " .05 ");
    // Exactly at a zone boundary a comma still moves on by a whole zone.
    EXPECT_EQ(PrintLine().text("12345678901234").zone().text("x").str(),
              QString("12345678901234") + QString(14, ' ') + "x");
    EXPECT_EQ(PrintLine().zone().num(1).str(), QString(14, ' ') + " 1 ");
    // Columns count code page 932 bytes.
    EXPECT_EQ(PrintLine().text(QString::fromUtf8("計算")).zone().text("x").str(),
              QString::fromUtf8("計算") + QString(10, ' ') + "x");
    // The engine settings line: six values in 14-column zones.
    PrintLine settings;
    // A value's own blanks count toward its zone: " 12345 " fills 7 columns and gets 7 more, " .05
    // " fills 5 and gets 9.
    settings.num(12345).zone().num(100).zone().num(999).zone().num(2).zone().num(0.05f).zone().num(1);
    EXPECT_EQ(settings.str(), QString(" 12345        ") + " 100          " + " 999          " + " 2            " +
                                  " .05          " + " 1 ");
}
