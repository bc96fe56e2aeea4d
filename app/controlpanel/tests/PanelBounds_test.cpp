// The panel's decisions sampled on both sides of each bound: OK's outcomes over
// every combination of its three inputs, and the prefecture codes of a DrawArea
// list at the ends of the table and of the list.
#include "PanelRules.h"
#include "TargetAreas.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(PanelBounds, OkOutcomesForEveryCombination)
{
    const struct {
        bool ticked, flgDraw, flgReCalcSet;
        OkOutcome outcome;
    } cases[] = {
        // No slot ticked refuses first, whatever the legend or calculation inputs did.
        {false, false, false, OkOutcome::NoPrefecture}, {false, true, false, OkOutcome::NoPrefecture},
        {false, false, true, OkOutcome::NoPrefecture},  {false, true, true, OkOutcome::NoPrefecture},
        {true, false, false, OkOutcome::AskUnchanged},  {true, true, false, OkOutcome::RedrawOnly},
        {true, false, true, OkOutcome::Proceed},        {true, true, true, OkOutcome::Proceed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideOk(c.ticked, c.flgDraw, c.flgReCalcSet), c.outcome)
            << "ticked " << c.ticked << " flgDraw " << c.flgDraw << " flgReCalcSet " << c.flgReCalcSet;
}

// A list of `position` fields, empty but for `code` in the last one.
QString listWithCodeAt(int position, const QString& code)
{
    return QString(position - 1, QChar(',')) + code;
}

TEST(PanelBounds, DrawAreaCodesAtTheEndsOfTheTableAndOfTheList)
{
    const struct {
        QString list;
        const char* codes;
    } cases[] = {
        {"1", "01"},                       // the first prefecture, region 北海道
        {"01", "01"},                      //
        {"47", "47"},                      // the last prefecture, region 九州
        {"48", ""},                        // past the table: no region, no slot
        {listWithCodeAt(47, "47"), "47"},  // the 47th field is read
        {listWithCodeAt(48, "13"), ""},    // a 48th is not
    };
    for (const auto& c : cases) {
        TargetAreas a;
        a.Reset();
        a.flgChihou = true;
        a.ApplyCodeList(c.list);
        EXPECT_EQ(a.CodeList(), c.codes) << c.list.toStdString();
    }
}

}  // namespace
}  // namespace velatra
