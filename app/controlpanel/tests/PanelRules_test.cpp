/*
 * Checks the panel's pure rules against fixed cases. These are folder resolution for file dialogs,
 * the repetition count's wrap-around, and the outcome the OK button picks from three flags.
 */
#include "PanelRules.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(PanelRules, DialogFolderPointRule)
{
    EXPECT_EQ(DialogFolder(".\\Data\\x\\", "C:\\Velatra"), "C:\\Velatra\\Data\\x\\");
    EXPECT_EQ(DialogFolder("D:\\y\\", "C:\\Velatra"), "D:\\y\\");
    EXPECT_EQ(DialogFolder(".", "C:\\Velatra"), "C:\\Velatra\\");
}

TEST(PanelRules, RepetitionCycle)
{
    // Each pair is an input and its expected step: 10 gives 99, 10000 gives 9 and 8 gives 9999.
    // Other values and non-numbers come back unchanged.
    const char* cases[][2] = {{"10", "99"},  {"100", "999"}, {"1000", "9999"}, {"10000", "9"},
                              {"8", "9999"}, {"98", "9"},    {"998", "99"},    {"9998", "999"},
                              {"51", "51"},  {"9", "9"},     {"abc", "abc"}};
    for (const auto& c : cases) EXPECT_EQ(RepetitionCycle(c[0]), c[1]) << c[0];
}

TEST(PanelRules, OkOutcomes)
{
    EXPECT_EQ(DecideOk(false, true, true), OkOutcome::NoPrefecture);
    EXPECT_EQ(DecideOk(true, true, false), OkOutcome::RedrawOnly);
    EXPECT_EQ(DecideOk(true, false, false), OkOutcome::AskUnchanged);
    EXPECT_EQ(DecideOk(true, false, true), OkOutcome::Proceed);
    EXPECT_EQ(DecideOk(true, true, true), OkOutcome::Proceed);
}

}  // namespace
}  // namespace velatra
