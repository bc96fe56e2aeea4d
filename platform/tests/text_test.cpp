/*
 * Tests the code page 932 text layer. encode and decode convert between QString and bytes, and
 * decode reports the offset of the first bad byte. ansiLength counts encoded bytes. The file
 * helpers write every line with CRLF, read both CRLF and bare LF, and report missing, undecodable
 * or unencodable files by name. TextFileTest gives each file test an emptied C:\<test name>
 * folder, and hostBytes and putBytes read and write the host file's raw bytes around the calls
 * under test.
 */
#include "platform/fs.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace stdfs = std::filesystem;
using namespace velatra::platform;

namespace {

QByteArray hostBytes(const QString& winPath)
{
    std::ifstream in(fs::toHost(winPath), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QByteArray::fromStdString(data);
}

void putBytes(const QString& winPath, const QByteArray& bytes)
{
    std::ofstream(fs::toHost(winPath), std::ios::binary).write(bytes.constData(), bytes.size());
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        folder_ = "C:\\" + name;
        stdfs::remove_all(fs::toHost(folder_));
        ASSERT_TRUE(fs::MkDir(folder_));
    }
    QString path(const QString& name) const { return folder_ + "\\" + name; }
    QString folder_;
};

}  // namespace

TEST(Cp932, NecAndIbmCharactersRoundTrip)
{
    const QString text = QString::fromUtf8("①髙～");
    const std::optional<QByteArray> bytes = text::encode(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, QByteArray("\x87\x40\xFB\xFC\x81\x60"));
    EXPECT_EQ(text::decode(*bytes), text);
}

TEST(Cp932, SecondByte5CIsNotABackslash)
{
    const QString text = QString::fromUtf8("C:\\表\\ソ.txt");
    const std::optional<QByteArray> bytes = text::encode(text);
    ASSERT_TRUE(bytes.has_value());
    // The trail byte of both characters is 0x5C, the backslash code. decode must pair each with
    // its lead byte, so the path keeps only its two real separators.
    EXPECT_EQ(*bytes, QByteArray("C:\\\x95\x5C\\\x83\x5C.txt"));
    EXPECT_EQ(text::decode(*bytes), text);
}

TEST(Cp932, InvalidBytesAreReportedWithTheirOffset)
{
    qsizetype bad = -1;
    // The 0x81 at offset 2 is a lead byte followed by 0x20, which is no valid trail. The offset
    // reported is that of the lead byte.
    EXPECT_FALSE(text::decode(QByteArray("ab\x81\x20", 4), &bad).has_value());
    EXPECT_EQ(bad, 2);
    // A lead byte as the last byte has no trail, so its own offset, 3, is reported.
    EXPECT_FALSE(text::decode(QByteArray("abc\x82", 4), &bad).has_value());  // cut-off double byte
    EXPECT_EQ(bad, 3);
}

TEST(Cp932, SingleBytesBelow80AreAscii)
{
    QByteArray bytes;
    for (int b = 0; b < 0x80; ++b) bytes.append(static_cast<char>(b));
    EXPECT_EQ(text::decode(bytes), QString::fromLatin1(bytes));
    // Standing alone, 0x7E and 0x5C decode as tilde and backslash.
    EXPECT_EQ(text::decode("\xB6\xC5 \x95\x5C~\\"), QString::fromUtf8("ｶﾅ 表~\\"));
    qsizetype bad = -1;
    // The pair sits at offsets 0-1, then space, x and space at 2-4, and the second pair at 5-6.
    // Next comes 0x81 at offset 7 with the invalid trail 0x20, so bad is 7.
    EXPECT_FALSE(text::decode("\x95\x5C x \x83\x5C\x81\x20", &bad).has_value());
    EXPECT_EQ(bad, 7);
}

TEST(Cp932, LeadBytesAtTheEdgesOfTheirRanges)
{
    // Lead bytes are 0x81-0x9F and 0xE0-0xFC; a trail byte 0x5C belongs to its
    // lead, never to the ASCII text around it. 0xEF and 0xFC 0x5C have no
    // character in code page 932.
    const struct {
        QByteArray bytes;
        const char* text;  // nullptr: undecodable at badOffset
        qsizetype badOffset;
    } cases[] = {
        {"\x81\x40\x81\x5C\\", "\u3000\u2015\\", 0},
        {"a\x9F\x5C", "a歃", 0},
        {"\x9F\xFC\\", "滌\\", 0},
        {"\xE0\x40\xE0\x5C", "漾濬", 0},
        {"\xEE\xFC\\", "＂\\", 0},
        {"\xFA\x5C\xFB\x5C\xFC\x4B", "纊犾黑", 0},
        {"\xFB\xFC\\", "髙\\", 0},
        {"\xDF\xE0\x40\xA1", "ﾟ漾｡", 0},  // half-width kana on both sides of the second range
        {"x\xEF\x5C", nullptr, 1},
        {"\xFA\x40\xFC\x5C", nullptr, 2},
        {"\\\x9F", nullptr, 1},
    };
    // Each case either decodes to its text or fails at badOffset. The hex of the bytes is shown
    // with any failure.
    for (const auto& c : cases) {
        qsizetype bad = -1;
        const std::optional<QString> decoded = text::decode(c.bytes, &bad);
        if (c.text) {
            EXPECT_EQ(decoded, QString::fromUtf8(c.text)) << c.bytes.toHex().toStdString();
        } else {
            EXPECT_FALSE(decoded.has_value()) << c.bytes.toHex().toStdString();
            EXPECT_EQ(bad, c.badOffset) << c.bytes.toHex().toStdString();
        }
    }
}

TEST(Cp932, AnsiLengthCountsBytes)
{
    const struct {
        const char* text;
        int bytes;
    } cases[] = {{"abc", 3}, {"計算", 4}, {"", 0}, {"ｷｬﾝｾﾙ", 5}, {"東京都千代田区", 14}, {"a😀b", 3}};
    // ansiLength counts encoded bytes. Two per character in 計算 gives 4, one per half-width kana in
    // ｷｬﾝｾﾙ gives 5, and the last case counts the emoji as a single byte between a and b.
    for (const auto& c : cases) EXPECT_EQ(text::ansiLength(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

TEST_F(TextFileTest, WritesCrLfAfterEveryLine)
{
    ASSERT_EQ(text::writeLines(path("out.txt"), {"a", QString::fromUtf8("計算"), ""}), text::Status::Ok);
    // Three lines give three CRLF pairs, counting both the last line and the empty line. 計算 is
    // written as its four encoded bytes.
    EXPECT_EQ(hostBytes(path("out.txt")), QByteArray("a\r\n\x8C\x76\x8E\x5A\r\n\r\n"));
    ASSERT_EQ(text::appendLines(path("out.txt"), {"b"}), text::Status::Ok);
    EXPECT_EQ(hostBytes(path("out.txt")).right(3), QByteArray("b\r\n"));
}

TEST_F(TextFileTest, ReadsCrLfAndBareLf)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb\r\nc", {"a", "b", "c"}}, {"a\r\n\r\n", {"a", ""}}, {"", {}}, {"\r\n", {""}},
        {"x\ry\n", {"x\ry"}},
    };
    for (const auto& c : cases) {
        putBytes(path("in.txt"), c.bytes);
        const text::LinesResult r = text::readLines(path("in.txt"));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.lines, c.lines) << c.bytes.toStdString();
    }
}

TEST_F(TextFileTest, ReadAllKeepsLineEnds)
{
    putBytes(path("in.txt"), "CalcData<1>\r\nGeoFile<\x95\x5C>\n");
    // The file is asked for as IN.TXT though written as in.txt, so readAll finds names without
    // regard to case. Unlike readLines, it returns the text with its CRLF and LF as they are in
    // the file.
    const text::TextResult r = text::readAll(path("IN.TXT"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.text, QString::fromUtf8("CalcData<1>\r\nGeoFile<表>\n"));
}

TEST_F(TextFileTest, UndecodableFileIsReportedByName)
{
    putBytes(path("bad.dat"), QByteArray("01 \x81\x20", 5));
    const text::LinesResult r = text::readLines(path("bad.dat"));
    EXPECT_EQ(r.status, text::Status::Undecodable);
    // An undecodable file gives no partial lines, and the error names the file.
    EXPECT_TRUE(r.lines.isEmpty());
    EXPECT_TRUE(r.error.contains(path("bad.dat"))) << r.error.toStdString();
}

TEST_F(TextFileTest, MissingFileIsReportedByName)
{
    const text::LinesResult r = text::readLines(path("none.dat"));
    EXPECT_EQ(r.status, text::Status::Missing);
    EXPECT_TRUE(r.error.contains(path("none.dat")));
    // readAll reports a path on D: as Missing in the same way.
    EXPECT_EQ(text::readAll("D:\\x.txt").status, text::Status::Missing);
}

TEST_F(TextFileTest, UnencodableTextLeavesTheOldFile)
{
    ASSERT_EQ(text::writeLines(path("keep.txt"), {"old"}), text::Status::Ok);
    QString error;
    // The emoji has no code page 932 form. writeLines therefore refuses the whole write, names the
    // file in the error and leaves the old bytes as they were.
    EXPECT_EQ(text::writeLines(path("keep.txt"), {QString::fromUtf8("new 😀")}, &error), text::Status::Unencodable);
    EXPECT_TRUE(error.contains(path("keep.txt")));
    EXPECT_EQ(hostBytes(path("keep.txt")), QByteArray("old\r\n"));
}
