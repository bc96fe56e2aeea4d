/*
 * Checks that the four analysis methods are found both by code and by their letters, and that
 * their labels match. Codes outside 1 to 4, and letters that are not an exact match, find no
 * method and give an empty label.
 */
#include "AnalysisMethods.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(AnalysisMethods, CodesLettersAndLabelsFindEachOther)
{
    // The rows are indexed by code minus one, so code 1 is SMR and code 4 is BRK.
    const char* expected[][2] = {
        {"SMR", "ＳＭＲ"}, {"EBR", "ＯＳＴＲＥＬ"}, {"WXL", "Wexleyの集積性"}, {"BRK", "Brannockの集積性"}};
    for (int32_t code = 1; code <= 4; ++code) {
        const AnalysisMethod* m = AnalysisMethodOfCode(code);
        ASSERT_NE(m, nullptr) << code;
        EXPECT_STREQ(m->letters, expected[code - 1][0]);
        EXPECT_EQ(MethodLabel(code), QString::fromUtf8(expected[code - 1][1]));
        EXPECT_EQ(AnalysisMethodOfLetters(QString::fromLatin1(m->letters)), m);
    }
    for (int32_t code : {0, -1, 5}) {
        EXPECT_EQ(AnalysisMethodOfCode(code), nullptr) << code;
        EXPECT_EQ(MethodLabel(code), QString()) << code;
    }
    // Letter lookup matches case and whole length: lower case, a prefix or a longer text finds
    // nothing.
    for (const char* letters : {"smr", "Ebr", "", "SM", "SMRX"})
        EXPECT_EQ(AnalysisMethodOfLetters(QString::fromLatin1(letters)), nullptr) << letters;
}

}  // namespace
}  // namespace velatra
