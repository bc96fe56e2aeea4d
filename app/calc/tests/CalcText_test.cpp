/*
 * Checks the calculation's text helpers against hand-worked values: the target-prefecture tests,
 * the area text that joins runs of codes, field splitting, code padding by level, and the decoding
 * of packed or decimal coordinates.
 */
#include "CalcText.h"

#include <gtest/gtest.h>

using namespace velatra;

TEST(CalcText, TargetPrefecturesAndLists)
{
    struct Case {
        const char* code;
        const char* list;
        bool objKen;
        bool listChk;
    };
    const Case cases[] = {
        {"13", "", true, false},                                      // no targets: the whole country
        {"13", "00,14", true, false},                                 // "00" first: every prefecture
        {"14", "13,,14", false, false},                               // the search stops at the empty item
        {"13", "13,,14", true, true},   {"13", " 13", false, false},  // items are not trimmed
        {"14", "12,13,14", true, true},
    };
    // Each case checks both functions: ObjKenChk answers whether the prefecture is analysed, and
    // ListChk answers whether it is named in the list.
    for (const Case& c : cases) {
        EXPECT_EQ(ObjKenChk(c.code, c.list), c.objKen) << c.code << " in " << c.list;
        EXPECT_EQ(ListChk(c.code, c.list), c.listChk) << c.code << " in " << c.list;
    }
}

TEST(CalcText, AreaTextJoinsRuns)
{
    // Consecutive codes collapse to first-last, and a run of only two also becomes a range
    // ("13-14").
    EXPECT_EQ(MakeAreaText("01,02,03,05,07"), "01-03,05,07");
    EXPECT_EQ(MakeAreaText("13,14"), "13-14");
    EXPECT_EQ(MakeAreaText("00"), "00");
    EXPECT_EQ(MakeAreaText("13"), "13");
}

TEST(CalcText, FieldsPaddedCodesAndCoordinates)
{
    // Tabs and runs of spaces both separate fields. With commas, a space stays inside its field ("
    // 5").
    EXPECT_EQ(DataFields("13101\t5  3.25"), (QStringList{"13101", "5", "3.25"}));
    EXPECT_EQ(DataFields("13101, 5,3.25"), (QStringList{"13101", " 5", "3.25"}));
    // The second argument picks the width: 1 gives 2 digits, 2 gives 4, 3 gives 5. Leading zeros
    // are added, and a code already that long stays as it is.
    EXPECT_EQ(PaddedCode("1101", 3), "01101");
    EXPECT_EQ(PaddedCode("01101", 3), "01101");
    EXPECT_EQ(PaddedCode("1", 1), "01");
    EXPECT_EQ(PaddedCode("101", 2), "0101");
    // Packed longitudes have three degree digits and latitudes two, followed by minutes and
    // seconds. A value with a decimal point is read as degrees.
    EXPECT_DOUBLE_EQ(DecodeCoordinate("1412100", true), 141 + 21 / 60.0);
    EXPECT_DOUBLE_EQ(DecodeCoordinate("430330", false), 43 + 3 / 60.0 + 30 / 3600.0);
    EXPECT_DOUBLE_EQ(DecodeCoordinate("141.4", true), 141.4);
    EXPECT_DOUBLE_EQ(DecodeCoordinate("14121", true), 141 + 21 / 60.0);  // an empty seconds part reads 0
}
