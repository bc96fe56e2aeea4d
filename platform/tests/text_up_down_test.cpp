/*
 * Tests TextUpDown, the pair of arrows tied to a QLineEdit. Stepping starts from the number typed
 * in the box and keeps the result inside the range given to the constructor. Change is emitted
 * only after an arrow has set new text, never for typing.
 */
#include "platform/text_up_down.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

using velatra::platform::TextUpDown;

namespace {

struct StepCase {
    const char* typed;
    bool up;
    const char* shown;
};

}  // namespace

TEST(TextUpDown, StepsFromTheTypedNumberWithinTheRange)
{
    // The options dialog's arrows: -90..90 in tens.
    const StepCase cases[] = {
        {"85", true, "90"}, {"90", true, "90"},  {"-85", false, "-90"}, {"150", false, "80"},  {"abc", true, "10"},
        {"", false, "-10"}, {"4.5", true, "14"}, {"5.5", true, "16"},   {" 20 ", false, "10"},
    };
    for (const StepCase& c : cases) {
        QLineEdit box;
        TextUpDown arrows(&box, -90, 90, 10);
        box.setText(QString::fromUtf8(c.typed));
        c.up ? arrows.StepUp() : arrows.StepDown();
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown)) << c.typed << (c.up ? " up" : " down");
    }
}

TEST(TextUpDown, ReportsChangeAfterTheBoxHasItsTextAndLeavesTypingAlone)
{
    QLineEdit box;
    TextUpDown arrows(&box, 1, 7);
    int changes = 0;
    QString seen;
    QObject::connect(&arrows, &TextUpDown::Change, [&] {
        ++changes;
        seen = box.text();
    });
    box.setText(QStringLiteral("12"));  // typed beyond the range: kept, no Change
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    EXPECT_EQ(changes, 0);
    arrows.upButton()->click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, QStringLiteral("7"));
    arrows.downButton()->click();
    EXPECT_EQ(seen, QStringLiteral("6"));
    EXPECT_EQ(changes, 2);
    box.clear();  // no number: counts as 0, below the range
    arrows.StepUp();
    // The step is 1 here. The empty box counts as 0, is held up to 1, and then steps to 2.
    EXPECT_EQ(box.text(), QStringLiteral("2"));
}

TEST(TextUpDown, AnArrowAtTheEndOfTheRangeReportsNoChange)
{
    const StepCase cases[] = {{"7", true, "7"}, {"1", false, "1"}};
    for (const StepCase& c : cases) {
        QLineEdit box;
        TextUpDown arrows(&box, 1, 7);
        box.setText(QString::fromUtf8(c.typed));
        int changes = 0, edits = 0;
        QObject::connect(&arrows, &TextUpDown::Change, [&] { ++changes; });
        QObject::connect(&box, &QLineEdit::textChanged, [&] { ++edits; });
        (c.up ? arrows.upButton() : arrows.downButton())->click();
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(changes, 0) << c.typed;
        EXPECT_EQ(edits, 0) << c.typed;
    }
}
