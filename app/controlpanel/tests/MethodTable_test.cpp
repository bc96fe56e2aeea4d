/*
 * Checks the method table and the names derived for the four methods. MethodOfCode maps codes 1..4
 * to entries and anything else to nullptr. The rename helpers build result and legend file names
 * from a method or a new data file.
 */
#include "MethodTable.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(MethodTable, Codes)
{
    const char* expected[][4] = {{"SMR", "5", "SMR", "_SMR.rng"},
                                 {"EBR", "6", "EBR", "_EBR.rng"},
                                 {"WXL", "5", "WXL", "_WXL.rng"},
                                 {"BRK", "3", "BRK", "_BRK.rng"}};
    for (int code = 1; code <= 4; ++code) {
        const Method* m = MethodOfCode(code);
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->extension, expected[code - 1][0]);
        EXPECT_STREQ(m->drawCol2, expected[code - 1][1]);
        EXPECT_STREQ(m->legendSuffix, expected[code - 1][3]);
        // Only codes 3 and 4 have randomFrame.
        EXPECT_EQ(m->randomFrame, code >= 3);
    }
    EXPECT_EQ(MethodOfCode(0), nullptr);
    EXPECT_EQ(MethodOfCode(5), nullptr);
}

TEST(MethodTable, Renames)
{
    // The last three characters of the trimmed name give way to the extension. For example, "resx"
    // becomes "r" plus "SMR", and " res " becomes just "SMR".
    EXPECT_EQ(ResultNameForMethod("NoName.OUT", "SMR"), "NoName.SMR");
    EXPECT_EQ(ResultNameForMethod(" res ", "SMR"), "SMR");
    EXPECT_EQ(ResultNameForMethod("resx", "SMR"), "rSMR");
    EXPECT_EQ(ResultNameForMethod("ab", "SMR"), "SMR");  // shorter than three characters
    EXPECT_EQ(ResultNameForMethod("   ", "SMR"), "");
    // The legend name is the data name up to its first point plus the suffix, so "kenA.2010.dat"
    // gives "kenA".
    EXPECT_EQ(LegendNameForMethod("default.dat", "_SMR.rng"), "default_SMR.rng");
    EXPECT_EQ(LegendNameForMethod("kenA.2010.dat", "_EBR.rng"), "kenA_EBR.rng");
    EXPECT_EQ(LegendNameForMethod("kenA", "_EBR.rng"), "kenA_EBR.rng");  // no point
}

TEST(MethodTable, NamesAfterANewDataFile)
{
    // A data name without a point yields an empty stem here, giving ".SMR" and "_SMR.rng", unlike
    // LegendNameForMethod.
    const char* cases[][5] = {
        // data, result, legend, new result, new legend
        {"kenA.dat", "NoName.SMR", "NoName_SMR.rng", "kenA.SMR", "kenA_SMR.rng"},
        {"kenA.dat", "NoName.OUT", "NoName.RNG", "kenA.OUT", "kenAName.RNG"},
        {"kenA", "NoName.SMR", "NoName_SMR.rng", ".SMR", "_SMR.rng"},
        {"kenA.dat", "result", "x", "result", "kenAx"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultNameForData(c[0], c[1]), c[3]) << c[0] << " " << c[1];
        EXPECT_EQ(LegendNameForData(c[0], c[2]), c[4]) << c[0] << " " << c[2];
    }
}

}  // namespace
}  // namespace velatra
