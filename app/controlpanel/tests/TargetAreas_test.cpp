/*
 * Drives the panel's target-area model without any widgets. It covers the prefecture name table
 * and region lookup, region ticks refilling the slots, and the two toggle buttons. It also covers
 * code lists applied and read back, prefecture mode, and the detection of the area level from a
 * count file's lines. Tests start from a fresh model after Reset and read the slots through a
 * compact summary.
 */
#include "TargetAreas.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

// Summarises the filled slots in slot order as their two-digit code plus + for ticked or - for
// unticked. For example, a ticked Tokyo slot gives 13+.
QStringList shown(const TargetAreas& a)
{
    QStringList out;
    for (const PrefSlot& s : a.kenSlots)
        if (s.text != "---") out << s.text.left(2) + (s.ticked ? "+" : "-");
    return out;
}

TargetAreas opened()
{
    TargetAreas a;
    a.Reset();
    return a;
}

TEST(TargetAreas, Table)
{
    ASSERT_EQ(TargetAreas::KenName().size(), 48);
    EXPECT_EQ(TargetAreas::KenName()[0], "---");
    EXPECT_EQ(TargetAreas::KenName()[1], "01北海道");
    EXPECT_EQ(TargetAreas::KenName()[47], "47沖縄県");
    // Pairs of prefecture code and expected region: codes 1 to 47 fall in regions 1 to 9, while 0,
    // 48 and -1 give 0.
    const int regionOf[][2] = {{1, 1},  {2, 2},  {7, 2},  {8, 3},  {14, 3}, {15, 4}, {24, 5}, {30, 6},
                               {31, 7}, {39, 8}, {40, 9}, {47, 9}, {0, 0},  {48, 0}, {-1, 0}};
    for (const auto& c : regionOf) EXPECT_EQ(TargetAreas::RegionOfCode(c[0]), c[1]) << c[0];
}

TEST(TargetAreas, RegionTicksReorderTheSlots)
{
    TargetAreas a = opened();
    a.flgChihou = true;
    a.SetRegion(3, true);
    EXPECT_EQ(shown(a), QStringList({"08+", "09+", "10+", "11+", "12+", "13+", "14+"}));
    // Slot 2 holds code 10 here, since region 3's codes start at slot 0.
    a.kenSlots[2].ticked = false;  // the user unticks 10
    a.SetRegion(1, true);
    EXPECT_EQ(shown(a), QStringList({"01+", "08+", "09+", "10+", "11+", "12+", "13+", "14+"}));
    a.kenSlots[3].ticked = false;
    // Dropping region 1 rebuilds the slots from the regions still ticked. So 10, unticked by hand,
    // comes back ticked, and slot 7 is emptied.
    a.SetRegion(1, false);  // every prefecture of the regions still ticked is ticked again
    EXPECT_EQ(shown(a), QStringList({"08+", "09+", "10+", "11+", "12+", "13+", "14+"}));
    EXPECT_FALSE(a.kenSlots[7].ticked);
}

TEST(TargetAreas, NoRefillWhileTheFlagIsDown)
{
    TargetAreas a = opened();
    // With flgChihou down, the region flag is stored but no slot is filled.
    a.SetRegion(3, true);
    EXPECT_TRUE(shown(a).isEmpty());
    EXPECT_TRUE(a.region[3]);
}

TEST(TargetAreas, WholeCountryButtonToggles)
{
    TargetAreas a = opened();
    a.flgChihou = true;
    a.SetRegion(3, true);
    a.cmdChihouSetReset_Click();
    EXPECT_EQ(a.setResetCaption, "全国選択");
    EXPECT_TRUE(shown(a).isEmpty());
    EXPECT_FALSE(a.AnyTicked());
    a.cmdChihouSetReset_Click();
    EXPECT_EQ(a.setResetCaption, "全国非選択");
    ASSERT_EQ(shown(a).size(), 47);
    for (int i = 0; i < 47; ++i) EXPECT_EQ(a.kenSlots[i].text, TargetAreas::KenName()[i + 1]);
    EXPECT_EQ(a.CodeList().split(',').size(), 47);
}

TEST(TargetAreas, AllSlotsButtonNeverTicksAnEmptySlot)
{
    TargetAreas a = opened();
    a.ApplyCodeList("13");
    // The first press unticks every slot. The second ticks only the filled slots, the seven of
    // 13's region, never the empty slot 7.
    a.cmdAllChk_Click();
    EXPECT_EQ(a.allChkCaption, "全部選択");
    EXPECT_FALSE(a.AnyTicked());
    a.cmdAllChk_Click();
    EXPECT_EQ(a.allChkCaption, "全部非選択");
    EXPECT_EQ(a.CodeList(), "08,09,10,11,12,13,14");
    EXPECT_FALSE(a.kenSlots[7].ticked);
}

TEST(TargetAreas, CodeListsAsTheReaderAppliesThem)
{
    const struct {
        const char* list;
        const char* codes;
        bool anyTicked;
    } cases[] = {
        {"13,01", "01,12", true},  // out of region order: the earlier tick stays on its slot
        {"25,26,27,28,29,30", "25,26,27,28,29,30", true},
        {"1,2", "01,02", true},  // unpadded codes
        {"", "", false},
        {"00", "", false},
        {"13,0,14", "13", true},  // a 0 ends the list
        {"99", "", false},
    };
    for (const auto& c : cases) {
        TargetAreas a = opened();
        a.flgChihou = true;
        a.ApplyCodeList(c.list);
        EXPECT_EQ(a.CodeList(), c.codes) << c.list;
        EXPECT_EQ(a.AnyTicked(), c.anyTicked) << c.list;
        // A list of fewer than 47 items must leave flgChihou down after it is applied.
        EXPECT_FALSE(a.flgChihou && QString(c.list).split(',').size() < 47) << c.list;
    }
}

TEST(TargetAreas, PrefectureModeOffersOnlyTheWholeCountry)
{
    TargetAreas a = opened();
    a.flgChihou = true;
    a.SetRegion(6, true);
    // Prefecture mode leaves a single ticked, disabled whole-country slot and clears and disables
    // every region. EnableAll turns slots and regions back on.
    a.SetPrefMode();
    EXPECT_EQ(a.kenSlots[0].text, "00全国");
    EXPECT_TRUE(a.kenSlots[0].ticked);
    EXPECT_FALSE(a.kenSlots[0].enabled);
    EXPECT_EQ(a.CodeList(), "00");
    for (int r = 1; r <= 9; ++r) EXPECT_FALSE(a.region[r] || a.regionEnabled[r]);
    a.EnableAll();
    EXPECT_TRUE(a.kenSlots[46].enabled && a.regionEnabled[9]);
}

TEST(TargetAreas, AreaLevelFromTheFirstDataLine)
{
    const struct {
        QStringList lines;
        int level;  // 0: none
    } cases[] = {
        {{"header", "13101,5,2.5"}, 3},
        {{"1310,5,2.5"}, 2},
        {{"13 5 2.5"}, 1},
        {{"13\t5\t2.5"}, 1},
        {{"13101\t5\t2.5"}, 3},
        {{"", "13101,5"}, 0},  // an empty line ends the search
        {{"131,5"}, 0},
        {{"only text"}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        // The first line beginning with a digit decides. Its first field, ended by a comma, space
        // or tab, gives level 1, 2 or 3 for 2, 4 or 5 characters. Other lengths, an empty line met
        // first, or no such line give no level.
        const auto level = DetectAreaLevel(c.lines);
        EXPECT_EQ(level.value_or(0), c.level) << c.lines.join('|').toStdString();
    }
    EXPECT_EQ(AreaLevelName(1), "都道府県");
    EXPECT_EQ(AreaLevelName(2), "医療圏");
    EXPECT_EQ(AreaLevelName(3), "市区町村");
}

}  // namespace
}  // namespace velatra
