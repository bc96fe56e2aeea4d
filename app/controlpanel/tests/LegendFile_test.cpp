/*
 * Checks the legend file format. ParseLegendRow turns a twelve-item line into a LegendRow,
 * clamping bad numbers, and LegendRowLine writes it back. ParseLegend takes a title line and up to
 * twelve rows, and LegendLines always writes a title and twelve rows. CheckLegendFields refuses
 * names and texts that would not read back, and DefaultLegendPath picks a default legend from a
 * name's suffix.
 */
#include "LegendFile.h"

#include "platform/picture_surface.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

using velatra::platform::packBgr;

TEST(LegendFile, ClassLineRoundTrip)
{
    // Items 5 to 7 are packed into fill, item 8 is the pattern and the last is showNames.
    const QString line = "1,100-150,100,150,255,0,0,1,0,0,0,1";
    const LegendRow row = ParseLegendRow(line);
    EXPECT_EQ(row.enabled, 1);
    EXPECT_EQ(row.name, "100-150");
    EXPECT_EQ(row.fill, packBgr(255, 0, 0));
    EXPECT_EQ(row.pattern, "1");
    EXPECT_EQ(row.showNames, 1);
    EXPECT_EQ(LegendRowLine(row), line);
}

TEST(LegendFile, DisabledRowKeepsAllItsValues)
{
    // Only the name's trailing space is dropped, and a text upper bound "abc" is kept as is.
    const QString line = "0, low ,-5,abc,1,2,3,7,4,5,6,0";
    EXPECT_EQ(LegendRowLine(ParseLegendRow(line)), "0, low,-5,abc,1,2,3,7,4,5,6,0");
}

TEST(LegendFile, ReaderCases)
{
    const struct {
        QStringList lines;
        bool hasTitle;
        QString title;
        int rows;
    } cases[] = {
        {{}, false, "", 0},
        {{"SMR, x100, per area"}, true, "SMR, x100, per area", 0},
        {{"t", "1,a,0,1,1,1,1,1,1,1,1,0", "0"}, true, "t", 2},
        {[] {
             // Fifteen rows are read as twelve, and the rest are ignored.
             QStringList l{"t"};
             for (int i = 0; i < 15; ++i) l << "1,a,0,1,1,1,1,1,1,1,1,0";
             return l;
         }(),
         true, "t", 12},
    };
    for (const auto& c : cases) {
        const LegendRead r = ParseLegend(c.lines);
        EXPECT_EQ(r.title.has_value(), c.hasTitle);
        if (r.title) {
            EXPECT_EQ(*r.title, c.title);
        }
        EXPECT_EQ(r.rows.size(), c.rows);
    }
}

TEST(LegendFile, MalformedFieldsAreHeldInRange)
{
    // Colours are held in 0..255: 300 gives 255, -4 gives 0, 2.5 gives 2, 1e9 gives 255, "x" gives
    // 0 and 255.6 gives 255. An enabled of 7 or a showNames of 2 reads as 0, and the pattern stays
    // text.
    const LegendRow row = ParseLegendRow("7,n,,,300,-4,2.5,-3,1e9,x,255.6,2");
    EXPECT_EQ(row.enabled, 0);
    EXPECT_EQ(row.fill, packBgr(255, 0, 2));
    EXPECT_EQ(row.line, packBgr(255, 0, 255));
    EXPECT_EQ(row.pattern, "-3");
    EXPECT_EQ(row.showNames, 0);
    // Items missing from a short line take empty or zero values.
    const LegendRow shortRow = ParseLegendRow("1");
    EXPECT_EQ(shortRow.enabled, 1);
    EXPECT_EQ(shortRow.name, "");
    EXPECT_EQ(shortRow.fill, 0u);
}

TEST(LegendFile, WriterWritesTwelveRows)
{
    // The title is trimmed, and eleven default rows with a white fill follow the one given.
    const QStringList lines = LegendLines("  SMR  ", {ParseLegendRow("1,a,0,50,1,2,3,1,0,0,0,0")});
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], "SMR");
    EXPECT_EQ(lines[1], "1,a,0,50,1,2,3,1,0,0,0,0");
    EXPECT_EQ(lines[12], "0,,,,255,255,255,,0,0,0,0");
}

TEST(LegendFile, FieldsThatCannotBeReadBackAreRefused)
{
    QList<LegendRow> rows(12);
    EXPECT_FALSE(CheckLegendFields("a, b", rows));  // the title may hold commas
    rows[2].name = "50,80";
    const auto problem = CheckLegendFields("t", rows);
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->startsWith(QStringLiteral("凡例 3行目の項目名")));
    rows[2].name = "<50";
    EXPECT_FALSE(CheckLegendFields("t", rows));
    // A character such as é is refused in a row value and in the title.
    rows[5].upper = "\u00e9";
    EXPECT_TRUE(CheckLegendFields("t", rows));
    EXPECT_TRUE(CheckLegendFields("\u00e9", QList<LegendRow>(12)));
}

TEST(LegendFile, DefaultLegendByItsSuffix)
{
    // The name's part from its underscore is added to "default". A name with no underscore is
    // appended whole, and any ".." path, with either separator, gives an empty result.
    EXPECT_EQ(DefaultLegendPath("C:\\Velatra", "C:\\x\\kenA_SMR.rng"), "C:\\Velatra\\default_SMR.rng");
    EXPECT_EQ(DefaultLegendPath("C:\\Velatra", "x.rng"), "C:\\Velatra\\defaultx.rng");
    EXPECT_EQ(DefaultLegendPath("C:\\Velatra", "C:\\a\\..\\..\\b"), "");
    EXPECT_EQ(DefaultLegendPath("C:\\Velatra", "a/../../b.rng"), "");
}

}  // namespace
}  // namespace velatra
