#include "DrawingFixture.h"
#include "MapDrawing.h"
#include "MergedOutlines.h"

#include "platform/fs.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

using namespace velatra::testing;

const QString kOutline = kData + "\\WOutLine.dat";

DrawInputs mergerInputs(const QString& resultCode)
{
    return MunicipalityInputs({reportLine(1, resultCode.toInt(), 1, 1, 10, 10), reportLine(2, 25901, 1, 1, 150, 150)});
}

class MergedOutlinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeLibrary();
        write(kData + "\\tmp.rng$1", legendLines());
        platform::fs::DeleteFile(kOutline);
    }
};

TEST_F(MergedOutlinesTest, TwoTouchingConstituentsShareOnePieceReadInTheLargerCodesFile)
{
    // 25202 also touches 25203 (another merged area) and 25206 (not merged):
    // those pieces are not shared within 25900. 25901 has one source.
    write(kData + "\\tmp.mgr$1", {"25900,新市,,,25201,25202", "25901,別市,,,25203"});
    MapDrawing d;
    d.Draw(mergerInputs("25900"));
    QStringList expected{"25202 1100 1100 0011 0 0 255", "-1100,-1100"};
    for (int y = 1090; y >= 1010; y -= 10) expected << QStringLiteral("1100,%1").arg(y);
    expected << "-1100,-1000";
    std::string bytes;
    for (const QString& l : expected) bytes += l.toStdString() + "\r\n";
    EXPECT_EQ(bytesOf(kOutline), bytes);
    ASSERT_EQ(d.OutlinePieces().size(), 1u);
    EXPECT_EQ(d.OutlinePieces()[0].points.size(), 11u);
    EXPECT_EQ(d.OutlinePieces()[0].points.front(), QPoint(1100, 1100));
    EXPECT_EQ(d.OutlinePieces()[0].blue, 255);

    // A drawing without mergers deletes the file and keeps no pieces.
    DrawInputs off = mergerInputs("25201");
    off.mergersOn = false;
    d.Draw(off);
    EXPECT_FALSE(platform::fs::FileExists(kOutline));
    EXPECT_TRUE(d.OutlinePieces().empty());
}

TEST_F(MergedOutlinesTest, ASourceWrittenWithBlanksOrWithoutItsLeadingZeroNamesItsOwnBlocks)
{
    // The source is looked up by its five-digit code, in its own prefecture's file.
    MergedOutlines plain(kData), blank(kData);
    plain.CollectSegments("25201");
    blank.CollectSegments(" 25201");
    ASSERT_FALSE(plain.SegTable().empty());
    EXPECT_EQ(blank.SegTable().size(), plain.SegTable().size());
    EXPECT_EQ(blank.SegTable()[0].code, 25201);
}

TEST_F(MergedOutlinesTest, OneSourceGivesAnEmptyFile)
{
    write(kData + "\\tmp.mgr$1", {"25900,新市,,,25201", "25901,別市,,,25203"});
    MapDrawing d;
    d.Draw(mergerInputs("25900"));
    EXPECT_TRUE(platform::fs::FileExists(kOutline));
    EXPECT_EQ(bytesOf(kOutline), "");
}

TEST_F(MergedOutlinesTest, ALongPieceKeepsAllItsDigitsAndARepeatedStartNodeIsNotMistaken)
{
    // 27001 and 27002 share the edge x = 2000 from y 2000 to 12000 in 10001
    // records. 27002's block first has a small ring through the piece's
    // start node, where n - 1 records would run across a ring end.
    QStringList p27 = header("27001", "大阪府甲市");
    p27 << "-2000,-2000";
    for (int k = 1; k <= 9999; ++k) p27 << QStringLiteral("2000,%1").arg(2000 + k);
    p27 << "-2000,-12000"
        << "-1000,-12000"
        << "-1000,-2000"
        << "-2000,-2000"
        << "-1,-1";
    p27 << header("27002", "大阪府乙市") << "-2000,-12000"
        << "2500,12500"
        << "-2000,-12000"
        << "-1,-1";
    p27 << "-2000,-12000";
    for (int k = 1; k <= 9999; ++k) p27 << QStringLiteral("2000,%1").arg(12000 - k);
    p27 << "-2000,-2000"
        << "-3000,-2000"
        << "-3000,-12000"
        << "-2000,-12000"
        << "-1,-1";
    write(kData + "\\SysData\\Coord\\27.dat", p27);

    MergedOutlines m(kData);
    m.Clear();
    m.CollectSegments("27001");
    m.CollectSegments("27002");
    std::vector<OutlinePiece> pieces;
    m.MakeWOutLine(" 1", " 2", " 3", pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].header, "27002 2000 12000 10001 1 2 3");
    ASSERT_EQ(pieces[0].points.size(), 10001u);
    EXPECT_EQ(pieces[0].points[1], QPoint(2000, 11999));
    EXPECT_EQ(pieces[0].points.back(), QPoint(2000, 2000));
    const platform::text::LinesResult file = platform::text::readLines(kOutline);
    ASSERT_EQ(file.lines.size(), 10002);
    EXPECT_EQ(file.lines[1], "-2000,-12000");
    EXPECT_EQ(file.lines[2], "2000,11999");
    EXPECT_EQ(file.lines.last(), "-2000,-2000");
}

TEST_F(MergedOutlinesTest, MoreThanAThousandPiecesOfOneMergedAreaAreAllKept)
{
    // 28001 and 28002 share the edge x = 2000, y 2000 to 3200, with a node at
    // every point: 1200 shared pieces of two points each.
    QStringList p28 = header("28001", "兵庫県甲市");
    for (int y = 2000; y <= 3200; ++y) p28 << QStringLiteral("-2000,-%1").arg(y);
    p28 << "-1000,-3200"
        << "-1000,-2000"
        << "-2000,-2000"
        << "-1,-1";
    p28 << header("28002", "兵庫県乙市");
    for (int y = 3200; y >= 2000; --y) p28 << QStringLiteral("-2000,-%1").arg(y);
    p28 << "-3000,-2000"
        << "-3000,-3200"
        << "-2000,-3200"
        << "-1,-1";
    write(kData + "\\SysData\\Coord\\28.dat", p28);
    MergedOutlines m(kData);
    m.CollectSegments("28001");
    m.CollectSegments("28002");
    EXPECT_GT(m.SegTable().size(), 2400u);
    std::vector<OutlinePiece> pieces;
    m.MakeWOutLine(" 9", " 9", " 9", pieces);
    ASSERT_EQ(pieces.size(), 1200u);
    for (const OutlinePiece& p : pieces) ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(platform::text::readLines(kOutline).lines.size(), 3600);
}

TEST_F(MergedOutlinesTest, AMergerAcrossTwoPrefecturesReadsEachPieceInItsOwnPrefecturesFile)
{
    // 25203 (x 1200-1300) and 26101 (x 1300-1400) share the edge x = 1300,
    // y 1000-1100. The larger code, 26101, runs it downwards in 26.dat from
    // its node (1300, 1100); 25.dat has no block of 26101.
    write(kData + "\\tmp.mgr$1", {"25900,新市,,,25203,26101"});
    MapDrawing d;
    d.Draw(mergerInputs("25900"));
    const std::string expected = "26101 1300 1100 0011 0 0 255\r\n-1300,-1100\r\n1300,1090\r\n1300,1080\r\n"
                                 "1300,1070\r\n1300,1060\r\n1300,1050\r\n1300,1040\r\n1300,1030\r\n1300,1020\r\n"
                                 "1300,1010\r\n-1300,-1000\r\n";
    EXPECT_EQ(bytesOf(kOutline), expected);
    ASSERT_EQ(d.OutlinePieces().size(), 1u);
    EXPECT_EQ(d.OutlinePieces()[0].points.size(), 11u);
    EXPECT_EQ(d.OutlinePieces()[0].points.back(), QPoint(1300, 1000));
}

}  // namespace
}  // namespace velatra
