/*
 * Tests the coordinate library's readers against small files written byte for byte into a fresh
 * SysData\coord folder. readCoordFile and readOutlineFile cut each line into a header, point,
 * ring-end, ignored or skipped record, and list layout faults by record number. coordBlocks groups
 * those records into blocks of rings, and blocksWithCode and coordPieces select from those results
 * by area code. readMaxMin and readMedicalAreas are checked the same way for counts, ranges and
 * faults. Each fixture test gets a data root named after itself, so the looped cases can overwrite
 * one file name freely.
 */
#include "app/core/CoordLibrary.h"

#include "platform/fs.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <filesystem>
#include <fstream>

using namespace velatra;
namespace fs = velatra::platform::fs;
using Kind = CoordRecord::Kind;

namespace {

// A data root C:\<test name> with an empty SysData\coord folder.
class CoordLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root takes the running test's name, and remove_all clears whatever an earlier run of
        // the same test left there.
        root_ = "C:\\" + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(fs::toHost(root_));
        ASSERT_TRUE(fs::MkDir(root_));
        ASSERT_TRUE(fs::MkDir(root_ + "\\SysData"));
        // The folder is created as lower-case coord while coordPath names it Coord, so these tests
        // also rely on the readers finding it under either spelling.
        ASSERT_TRUE(fs::MkDir(root_ + "\\SysData\\coord"));
    }
    // Writes the bytes as they stand (code page 932) and returns the path the map reads.
    QString put(const QString& name, const QByteArray& bytes) const
    {
        // Binary mode writes the bytes unchanged, so CR LF pairs, bare LFs and cut double-byte
        // characters reach the reader as given. Opening truncates any earlier file of that name,
        // which the looped cases depend on when they reuse 01.dat.
        std::ofstream(fs::toHost(root_ + "\\SysData\\coord\\" + name), std::ios::binary)
            .write(bytes.constData(), bytes.size());
        // The returned path is built with coordPath, not the host path, so the reader gets the
        // same Windows-style name the application would pass.
        return coordPath(root_) + name;
    }
    QString root_;
};

// Each fault becomes "record: message", so a whole fault list can be checked with one vector
// comparison; a read with no faults gives an empty vector.
std::vector<QString> faultTexts(const CoordFileRead& read)
{
    std::vector<QString> texts;
    for (const CoordFault& f : read.faults) texts.push_back(QString::number(f.record) + ": " + f.what);
    return texts;
}

}  // namespace

TEST(CoordLibraryNames, FileNamesAndFolder)
{
    // coordPath ends in a backslash, so file names are appended directly. Area files are the
    // two-digit number with .dat, prefecture files add k, and outline files add sk.
    EXPECT_EQ(coordPath("C:\\Velatra"), "C:\\Velatra\\SysData\\Coord\\");
    EXPECT_EQ(areaFileName(1), "01.dat");
    EXPECT_EQ(prefectureFileName(13), "13k.dat");
    EXPECT_EQ(outlineFileName(47), "47sk.dat");
}

TEST_F(CoordLibraryTest, ReadsBlocksRingsAndNodesOfANormalFile)
{
    // 01101 with two rings (nodes written negative), then 01102; the folder
    // is written "coord" and read as "Coord".
    const QString path =
        put("01.dat", "1101,99999999\x96\x6B\x8A\x43\x93\xB9\x8E\x44\x96\x79\x8E\x73\x92\x86\x89\x9B\x8B\xE6\r\n"
                      "-10,-20\r\n11,20\r\n0,0\r\n11,21\r\n-10,-20\r\n-1,-1\r\n"
                      "30,40\r\n31,40\r\n30,41\r\n30,40\r\n-1,-1\r\n"
                      "1102,99999999\x96\x6B\x8A\x43\x93\xB9\x8E\x44\x96\x79\x8E\x73\x96\x6B\x8B\xE6\r\n"
                      "-10,-20\r\n12,22\r\n-10,-20\r\n-1,-1\r\n");
    // The seventeen lines give seventeen records numbered from 1: header 1, first ring 2 to 7,
    // second ring 8 to 12, then header 13 and its ring 14 to 17.
    const CoordFile file = readCoordFile(path);
    ASSERT_TRUE(file.ok()) << file.error.toStdString();
    EXPECT_TRUE(file.crlfOnly);
    EXPECT_TRUE(file.faults.empty()) << faultTexts(file).front().toStdString();
    ASSERT_EQ(file.records.size(), 17u);

    const CoordRecord& header = file.records[0];
    EXPECT_EQ(header.kind, Kind::Header);
    EXPECT_EQ(header.number, 1);
    // The header's x of 1101 becomes the five-character code 01101. name() drops the digits in
    // front that the record's text keeps.
    EXPECT_EQ(header.code(), "01101");
    EXPECT_EQ(header.name(), QString::fromUtf8("北海道札幌市中央区"));
    EXPECT_EQ(file.records[1].kind, Kind::Point);
    EXPECT_TRUE(file.records[1].node());
    EXPECT_EQ(file.records[1].x, -10);  // signs kept for copying
    EXPECT_EQ(file.records[1].y, -20);
    EXPECT_EQ(file.records[1].line, "-10,-20");
    // Record 4, the 0,0 line, is Ignored, and it is left out of the ring. That is why the ring's
    // third point carries record 5.
    EXPECT_EQ(file.records[3].kind, Kind::Ignored);
    EXPECT_EQ(file.records[6].kind, Kind::RingEnd);
    EXPECT_EQ(file.records[16].number, 17);

    const std::vector<CoordBlock> blocks = coordBlocks(file);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].code, "01101");
    EXPECT_EQ(blocks[0].headerRecord, 1);
    EXPECT_EQ(blocks[0].headerLine, QString::fromUtf8("1101,99999999北海道札幌市中央区"));
    ASSERT_EQ(blocks[0].rings.size(), 2u);
    // Ring points hold absolute values, a node flag taken from the negative sign, and the 1-based
    // record number of their line.
    EXPECT_EQ(blocks[0].rings[0],
              (CoordRing{{10, 20, true, 2}, {11, 20, false, 3}, {11, 21, false, 5}, {10, 20, true, 6}}));
    EXPECT_EQ(blocks[0].rings[1].size(), 4u);
    // The block's rings end with -1,-1 records, so no ring is left open.
    EXPECT_FALSE(blocks[0].openRingAtEnd);
    EXPECT_EQ(blocks[1].code, "01102");
    EXPECT_EQ(blocks[1].headerRecord, 13);
    EXPECT_EQ(blocks[1].rings.size(), 1u);
}

TEST_F(CoordLibraryTest, HeaderNamesWithSecondByte5CStayWhole)
{
    // 表 (95 5C), ソ (83 5C) and 能 (94 5C) carry the byte of a backslash.
    const QString path = put("13.dat", "13101,99999999\x95\x5C\x83\x5C\x94\x5C\x92\xAC\r\n5,6\r\n-1,0\r\n");
    const CoordFile file = readCoordFile(path);
    ASSERT_TRUE(file.ok()) << file.error.toStdString();
    ASSERT_EQ(file.records.size(), 3u);
    EXPECT_EQ(file.records[0].name(), QString::fromUtf8("表ソ能町"));
    // Each of the three characters with a 0x5C trail byte stays inside both text and name(). None
    // of them splits the field or is taken as a separator.
    EXPECT_EQ(file.records[0].text, QString::fromUtf8("99999999表ソ能町"));
    EXPECT_EQ(file.records[0].code(), "13101");
    EXPECT_EQ(file.records[1].kind, Kind::Point);
}

TEST_F(CoordLibraryTest, RecordsAreCutAsTheMapReadsThem)
{
    // The cases follow round-half-to-even for y: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, and
    // 100000.5 gives 100000, which stays a point. Only a y above 100000 makes a header. An x of -1
    // ends a ring and an x of 0 is ignored. Any other negative coordinate marks a node, except a y
    // of -1.
    const struct {
        const char* line;
        Kind kind;
        int32_t x, y;
        bool node;
        bool fault;  // off the strict layout
    } cases[] = {
        {"5,2.5", Kind::Point, 5, 2, false, true},  // y rounds half to even
        {"5,3.5", Kind::Point, 5, 4, false, true},
        {"-5,-2.5", Kind::Point, -5, -2, true, true},
        {"5, 1 2", Kind::Point, 5, 12, false, true},  // blanks ignored by Val
        {"5,1e2", Kind::Point, 5, 100, false, true},
        {"5,abc", Kind::Point, 5, 0, false, true},
        {"5", Kind::Point, 5, 0, false, true},                // no second field
        {"5,7,9", Kind::Point, 5, 7, false, true},            // a third field
        {"1,100000", Kind::Point, 1, 100000, false, false},   // not above the bound
        {"1,100000.5", Kind::Point, 1, 100000, false, true},  // rounds to the bound
        {"1,100001", Kind::Header, 1, 100001, false, false},
        {"-1,5", Kind::RingEnd, -1, 5, false, false},
        {"0,9", Kind::Ignored, 0, 9, false, false},
        {"3,-1", Kind::Point, 3, -1, false, false},  // -1 is no node mark
        {"-2,1", Kind::Point, -2, 1, true, false},
        {"1,-2", Kind::Point, 1, -2, true, false},
    };
    for (const auto& c : cases) {
        // Behind a header, so that only the record itself can be at fault.
        const CoordFile file = readCoordFile(put("01.dat", QByteArray("1,99999999a\r\n") + c.line + "\r\n-1,0\r\n"));
        ASSERT_TRUE(file.ok());
        // A malformed middle line is still one record of its own: it is never dropped or merged,
        // so the count stays three.
        ASSERT_EQ(file.records.size(), 3u) << c.line;
        const CoordRecord& r = file.records[1];
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.x, c.x) << c.line;
        EXPECT_EQ(r.y, c.y) << c.line;
        EXPECT_EQ(r.node(), c.node) << c.line;
        EXPECT_EQ(r.line, c.line);
        bool recordFault = false;
        // Only faults tied to record 2 are weighed; faults on the header or the ring end do not
        // decide the case.
        for (const CoordFault& f : file.faults) recordFault = recordFault || f.record == 2;
        EXPECT_EQ(recordFault, c.fault) << c.line;
    }
}

TEST_F(CoordLibraryTest, HeaderCodesKeepTheLastFiveCharacters)
{
    // The expected codes fit one rule: a 0 in front, then the last five characters. So 7 becomes
    // 07, and 123456 becomes 0123456 and then 23456.
    const struct {
        const char* x;
        const char* code;
    } cases[] = {{"1101", "01101"}, {"47382", "47382"}, {"25002", "25002"}, {"7", "07"}, {"123456", "23456"}};
    for (const auto& c : cases) {
        // Each file is a single header line with no ring, so exactly one record results.
        const CoordFile file = readCoordFile(put("01.dat", QByteArray(c.x) + ",99999999n\r\n"));
        ASSERT_EQ(file.records.size(), 1u);
        EXPECT_EQ(file.records[0].kind, Kind::Header);
        EXPECT_EQ(file.records[0].code(), c.code) << c.x;
    }
}

TEST_F(CoordLibraryTest, AFileCutInARingKeepsWhatWasReadAndSaysSo)
{
    const CoordFile file =
        readCoordFile(put("01.dat", "1101,99999999a\r\n1,2\r\n3,4\r\n-1,0\r\n1102,99999999b\r\n5,6\r\n7,"));
    ASSERT_TRUE(file.ok());
    // The last line has no line end, and that is enough to clear crlfOnly.
    EXPECT_FALSE(file.crlfOnly);
    ASSERT_EQ(file.records.size(), 7u);
    // The cut record is kept with its text exactly as read.
    EXPECT_EQ(file.records[6].line, "7,");
    ASSERT_FALSE(file.faults.empty());
    EXPECT_EQ(file.faults.back().what, "last ring not ended");
    const auto blocks = coordBlocks(file);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks[0].openRingAtEnd);
    EXPECT_TRUE(blocks[1].openRingAtEnd);
    // The unfinished ring is not added to rings; openRingAtEnd is the only sign of it.
    EXPECT_TRUE(blocks[1].rings.empty());
}

TEST_F(CoordLibraryTest, AFileCutInADoubleByteCharacterIsNotReadAtAll)
{
    const QString path = put("01.dat", "1101,99999999\x96\x6B\x8A");
    const CoordFile file = readCoordFile(path);
    // A lead byte with no trail byte fails the whole decode. So no partial records come back,
    // unlike a file cut inside a ring.
    EXPECT_EQ(file.status, platform::text::Status::Undecodable);
    EXPECT_TRUE(file.records.empty());
    EXPECT_TRUE(file.error.contains("01.dat")) << file.error.toStdString();
}

TEST_F(CoordLibraryTest, AMissingFileIsReportedByName)
{
    const QString path = coordPath(root_) + areaFileName(2);
    const CoordFile file = readCoordFile(path);
    EXPECT_EQ(file.status, platform::text::Status::Missing);
    // The path is kept as asked, and the error text includes it in full.
    EXPECT_EQ(file.path, path);
    EXPECT_TRUE(file.error.contains(path));
    EXPECT_EQ(readMaxMin(coordPath(root_) + kMaxMinFileName).status, platform::text::Status::Missing);
}

TEST_F(CoordLibraryTest, LayoutFaultsAreListedWithTheirRecords)
{
    const struct {
        QByteArray bytes;
        int record;
        const char* what;
    } cases[] = {
        {"1,2\r\n1101,99999999a\r\n", 1, "record before the first header"},
        {"1101,99999999a\r\n1,2\r\n1102,99999999b\r\n", 3, "ring before this header not ended"},
        {"1101,99999999a\r\n1.5,2\r\n-1,0\r\n", 2, "first field is not an integer"},
        {"x1101,99999999a\r\n", 1, "header code is not an integer"},
    };
    for (const auto& c : cases) {
        const CoordFile file = readCoordFile(put("01.dat", c.bytes));
        // Each case yields exactly one fault. In the second case the fault sits on header record
        // 3, not on the point before it.
        ASSERT_EQ(file.faults.size(), 1u) << c.bytes.toStdString();
        EXPECT_EQ(file.faults[0].record, c.record) << c.bytes.toStdString();
        EXPECT_EQ(file.faults[0].what, c.what);
    }
    // Records before the first header belong to no block.
    const auto blocks = coordBlocks(readCoordFile(put("01.dat", "1,2\r\n-1,0\r\n1101,99999999a\r\n3,4\r\n-1,0\r\n")));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].rings, (std::vector<CoordRing>{{{3, 4, false, 4}}}));
}

// A number whose absolute value no 32-bit integer holds is no coordinate:
// the record is skipped by every reader and listed; the largest numbers
// that fit are points as usual.
TEST_F(CoordLibraryTest, NumbersBeyondThirtyTwoBitsAreSkippedAndListed)
{
    // -2147483648 is skipped too, because its absolute value does not fit, while 2147483647 either
    // way is a point. The case -1,-2147483649 is skipped rather than read as a ring end, so the
    // range check wins over the -1 meaning. 1e10 is skipped as well.
    const struct {
        const char* record;
        bool skipped;
    } cases[] = {
        {"-2147483649,-500", true}, {"-2147483648,-500", true},         {"2147483648,500", true},
        {"500,-2147483648", true},  {"-500,-99999999999", true},        {"1e10,500", true},
        {"-1,-2147483649", true},   {"-2147483647,-2147483647", false}, {"2147483647,100000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const QByteArray record(c.record);
        const CoordFile file = readCoordFile(
            put("01.dat", "1101,99999999a\r\n-10,-20\r\n" + record + "\r\n11,21\r\n-10,-20\r\n-1,-1\r\n"));
        ASSERT_TRUE(file.ok());
        ASSERT_EQ(file.records.size(), 6u);
        const auto blocks = coordBlocks(file);
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_EQ(blocks[0].rings.size(), 1u);
        // With record 3 skipped, the nodes at records 2 and 5 bound a single piece, and the
        // skipped record is simply absent from the ring.
        const std::vector<CoordPiece> pieces = coordPieces(file, "01101");
        const CoordFile outline =
            readOutlineFile(put("01sk.dat", "01000,99999999a\r\n5,6\r\n" + record + "\r\n7,8\r\n-1,0\r\n"));
        if (c.skipped) {
            EXPECT_EQ(file.records[2].kind, Kind::Skipped);
            EXPECT_EQ(faultTexts(file), (std::vector<QString>{"3: number out of range"}));
            EXPECT_EQ(file.skipped, (std::vector<int>{3}));
            EXPECT_EQ(blocks[0].rings[0].size(), 3u);
            ASSERT_EQ(pieces.size(), 1u);
            EXPECT_EQ(pieces[0].start.record, 2);
            EXPECT_EQ(pieces[0].end.record, 5);
            EXPECT_EQ(outline.records[2].kind, Kind::Skipped);
            EXPECT_EQ(outline.skipped, (std::vector<int>{3}));
            EXPECT_EQ(coordBlocks(outline)[0].rings[0].size(), 2u);
        } else {
            EXPECT_EQ(file.records[2].kind, Kind::Point);
            EXPECT_TRUE(file.faults.empty());
            EXPECT_TRUE(file.skipped.empty());
            EXPECT_EQ(blocks[0].rings[0].size(), 4u);
            EXPECT_EQ(blocks[0].rings[0][1].x, 2147483647);
            EXPECT_TRUE(outline.skipped.empty());
            EXPECT_EQ(coordBlocks(outline)[0].rings[0].size(), 3u);
        }
    }
}

TEST_F(CoordLibraryTest, BareLineFeedsAreReadAndReported)
{
    const CoordFile file = readCoordFile(put("01.dat", "1101,99999999a\n1,2\r\n-1,0\r\n"));
    ASSERT_TRUE(file.ok());
    // The bare LF after the header still splits records. It clears crlfOnly but is not a layout
    // fault.
    EXPECT_FALSE(file.crlfOnly);
    EXPECT_EQ(file.records.size(), 3u);
    EXPECT_TRUE(file.faults.empty());
}

TEST_F(CoordLibraryTest, OutlineFilesHaveOneHeaderThenPointsOnly)
{
    // A large y after the first line is a point, not a header.
    const CoordFile file = readOutlineFile(
        put("01sk.dat", "01000,99999999\x96\x6B\x8A\x43\x93\xB9\r\n5,6\r\n0,0\r\n7,200000\r\n-1,0\r\n"));
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.faults.empty());
    ASSERT_EQ(file.records.size(), 5u);
    EXPECT_EQ(file.records[0].kind, Kind::Header);
    EXPECT_EQ(file.records[0].name(), QString::fromUtf8("北海道"));
    EXPECT_EQ(file.records[3].kind, Kind::Point);
    const auto blocks = coordBlocks(file);
    ASSERT_EQ(blocks.size(), 1u);
    // Record 3, the 0,0 line, is ignored, so the ring jumps from record 2 to record 4.
    EXPECT_EQ(blocks[0].rings, (std::vector<CoordRing>{{{5, 6, false, 2}, {7, 200000, false, 4}}}));

    const CoordFile bad = readOutlineFile(put("02sk.dat", "02000,99999999a\r\n5,6.5\r\n8,9\r\n"));
    // 6.5 is a fault in an outline's second field. The missing ring end is charged to the last
    // record, 3.
    EXPECT_EQ(faultTexts(bad), (std::vector<QString>{"2: second field is not an integer", "3: last ring not ended"}));
    // An empty file still reports a fault at record 1.
    EXPECT_EQ(faultTexts(readOutlineFile(put("03sk.dat", ""))), (std::vector<QString>{"1: no header line"}));
}

TEST_F(CoordLibraryTest, MaxMinGivesAtMost48BoxesOfSixteenBitIntegers)
{
    QByteArray bytes;
    // Line k reads k, 100+k, 2, 300, -4. The expectations take the second to fifth fields as xMax,
    // xMin, yMax and yMin, so box 47 has xMax 147.
    for (int k = 0; k < 48; ++k) bytes += QByteArray::number(k) + "," + QByteArray::number(100 + k) + ",2,300,-4\r\n";
    const MaxMinFile file = readMaxMin(put("MaxMin.dat", bytes));
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.faults.empty());
    ASSERT_EQ(file.boxes.size(), 48u);
    EXPECT_EQ(file.boxes[47].xMax, 147);
    EXPECT_EQ(file.boxes[47].xMin, 2);
    EXPECT_EQ(file.boxes[47].yMax, 300);
    EXPECT_EQ(file.boxes[47].yMin, -4);

    const MaxMinFile extra = readMaxMin(put("MaxMin.dat", bytes + "0,1,2,3,4\r\n"));
    // The 49th line is faulted and not added, so the box count stays at 48.
    EXPECT_EQ(extra.boxes.size(), 48u);
    EXPECT_EQ(faultTexts(extra), (std::vector<QString>{"49: more than 48 boxes"}));

    const MaxMinFile odd =
        readMaxMin(put("MaxMin.dat", "0,1,2,3\r\n0,40000,2,3,4\r\n0,1.5,2,3,4\r\n0,-32768,2,3,4\r\n"));
    // The lines fail for four fields, for 40000 beyond 16 bits, and for 1.5. Each is still read as
    // a box, which makes four boxes. The shortfall is charged to record 5, one past the last line.
    EXPECT_EQ(faultTexts(odd), (std::vector<QString>{"1: not five 16-bit integers", "2: not five 16-bit integers",
                                                     "3: not five 16-bit integers", "5: fewer than 48 boxes"}));
    ASSERT_EQ(odd.boxes.size(), 4u);
    EXPECT_EQ(odd.boxes[2].xMax, 2);  // 1.5 read as the map reads it
    // -32768 is the lowest 16-bit value and passes without a fault.
    EXPECT_EQ(odd.boxes[3].xMax, -32768);
}

TEST_F(CoordLibraryTest, MedicalAreasListMembersUpToTheFirstEmptyField)
{
    QByteArray many = "0102";
    for (int i = 1; i <= 120; ++i) many += "," + QByteArray::number(i);
    const MedicalAreaFile file =
        readMedicalAreas(put("Iryou.dat", "0101,001,002,,003\r\n" + many + "\r\n0101,004\r\n"));
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(file.lines.size(), 3u);
    EXPECT_EQ(file.lines[0].code, "0101");
    EXPECT_EQ(file.lines[0].members, (QStringList{"001", "002"}));
    // Of the 120 fields after the code, only 98 are taken, so a line never gives more than 98
    // members.
    EXPECT_EQ(file.lines[1].members.size(), 98);  // fields 2 to 99
    EXPECT_EQ(file.lines[1].members.back(), "98");
    EXPECT_EQ(file.lines[2].record, 3);

    // An empty line gives no area; the lines after it keep their numbers.
    const MedicalAreaFile gaps = readMedicalAreas(put("Iryou.dat", "\r\n0101,001\r\n\r\n0102,002\r\n\r\n"));
    ASSERT_EQ(gaps.lines.size(), 2u);
    EXPECT_EQ(gaps.lines[0].record, 2);
    EXPECT_EQ(gaps.lines[1].code, "0102");
    EXPECT_EQ(gaps.lines[1].record, 4);
}

// Iryou.dat off its layout: four-digit codes and three-digit members, at
// least one area line. Empty lines name no area and pass.
TEST_F(CoordLibraryTest, MedicalAreaLinesOffTheLayoutAreFaults)
{
    const struct {
        QByteArray bytes;
        std::vector<QString> faults;
    } cases[] = {
        {"0101,001,002\r\n0102,003,,x\r\n", {}},
        {"", {"1: no medical-care areas"}},
        {"\r\n\r\n", {"1: no medical-care areas"}},
        {"0101,001\r\n010,002\r\n", {"2: not a four-digit area code and three-digit members"}},
        {"0101,001,02\r\n", {"1: not a four-digit area code and three-digit members"}},
        {"0101,001\r\n\r\n", {}},
        {"\r\n0101,001\r\n\r\n0102,002\r\n", {}},
        {"0101,001\r\n \r\n", {"2: not a four-digit area code and three-digit members"}},
        {QByteArray("0101,001\r\n\0\0\0\0\r\n", 16), {"2: not a four-digit area code and three-digit members"}},
        {"0101,-01\r\n", {"1: not a four-digit area code and three-digit members"}},
    };
    for (const auto& c : cases) {
        const MedicalAreaFile file = readMedicalAreas(put("Iryou.dat", c.bytes));
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(faultTexts(file), c.faults) << c.bytes.toStdString();
    }
}

TEST_F(CoordLibraryTest, AnAreaWithSeveralBlocksGivesItsBlocksAndPiecesInFileOrder)
{
    const CoordFile file = readCoordFile(put("01.dat", "1101,99999999a\r\n"
                                                       "-10,-20\r\n11,20\r\n-12,-22\r\n13,23\r\n-10,-20\r\n-1,0\r\n"
                                                       "1102,99999999b\r\n"
                                                       "-10,-20\r\n5,5\r\n-12,-22\r\n-1,0\r\n"
                                                       "1101,99999999a\r\n"
                                                       "-30,-40\r\n31,40\r\n-30,-40\r\n-1,0\r\n"));
    ASSERT_TRUE(file.faults.empty());
    const auto blocks = coordBlocks(file);
    const auto own = blocksWithCode(blocks, "01101");
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->headerRecord, 1);
    EXPECT_EQ(own[1]->headerRecord, 13);
    // Codes match in their padded five-character form only; the unpadded 1101 finds nothing.
    EXPECT_TRUE(blocksWithCode(blocks, "1101").empty());

    const auto pieces = coordPieces(file, "01101");
    ASSERT_EQ(pieces.size(), 4u);
    const struct {
        int startRecord, endRecord, count;
        int32_t startX, endX;
    } expected[] = {{2, 4, 3, 10, 12}, {4, 6, 3, 12, 10}, {6, 14, 9, 10, 30}, {14, 16, 3, 30, 30}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].start.record, expected[i].startRecord) << i;
        EXPECT_EQ(pieces[i].end.record, expected[i].endRecord) << i;
        EXPECT_EQ(pieces[i].pointCount(), expected[i].count) << i;
        EXPECT_EQ(pieces[i].start.x, expected[i].startX) << i;  // absolute values
        EXPECT_EQ(pieces[i].end.x, expected[i].endX) << i;
    }
    EXPECT_EQ(pieces[0].start.y, 20);
    // The neighbour's piece between the same nodes, read in its own block.
    const auto other = coordPieces(file, "01102");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].start.record, 9);
    EXPECT_EQ(other[0].end.record, 11);
    // Record numbers start at 1 while records is indexed from 0, hence the -1. The line keeps its
    // negative node signs.
    EXPECT_EQ(file.records[other[0].start.record - 1].line, "-10,-20");  // the line to copy
}
