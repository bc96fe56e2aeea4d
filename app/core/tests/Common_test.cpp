/*
 * Checks the shared path, field and name helpers of Common.h against fixed cases. The path helpers
 * split only at backslashes. The field helpers prefer comma fields over space-separated ones. The
 * name helper drops the prefecture and county parts from area names. One test also runs the name
 * helper over every area header of the shipped coordinate library, and it is skipped when the
 * library is absent. The municipality-code tests rebuild C:\Velatra\tmp through the platform file
 * layer before each case.
 */
#include "Common.h"

#include "platform/fs.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <filesystem>
#include <utility>
#include <vector>

namespace velatra {

namespace {

// The test strings are UTF-8 literals, so they are decoded as UTF-8 into QString.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

struct Case {
    const char* in;
    const char* out;
};

}  // namespace

TEST(Common, GetFileName)
{
    // Only a backslash splits a path. A drive colon without a backslash and forward slashes leave
    // the whole text as the name, and a trailing backslash gives an empty name.
    const Case cases[] = {
        {"C:\\a\\b.dat", "b.dat"},    {"b.dat", "b.dat"},          {"C:\\a\\", ""}, {"", ""}, {"C:b.dat", "C:b.dat"},
        {"C:/a/b.dat", "C:/a/b.dat"}, {"C:\\表\\ソ.txt", "ソ.txt"}};
    for (const Case& c : cases) EXPECT_EQ(GetFileName(u(c.in)), u(c.out)) << c.in;
}

TEST(Common, GetFolderPath)
{
    const Case cases[] = {{"C:\\a\\b.dat", "C:\\a\\"},
                          {"b.dat", ""},
                          {"", ""},
                          {"C:\\a\\", "C:\\a\\"},
                          {"C:\\data\\data", "C:\\data\\"},
                          {"C:\\表\\ソ.txt", "C:\\表\\"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetFolderPath(u(c.in)), u(c.out)) << c.in;
        // For every case, the folder followed by the name rebuilds the input, so nothing is lost
        // or doubled at the split.
        EXPECT_EQ(GetFolderPath(u(c.in)) + GetFileName(u(c.in)), u(c.in)) << c.in;
    }
}

TEST(Common, ReadFailureMessageNamesAMissingFileOrGivesTheReadersText)
{
    using platform::text::Status;
    // For a missing file the message names the path and drops the reader's text; for other
    // failures the reader's text is used. Either way, the error line names the calling routine.
    EXPECT_EQ(ReadFailureMessage(Status::Missing, u("C:\\Velatra\\a.dat"), u("ignored"), u("GetData")),
              u("ファイル：C:\\Velatra\\a.datがありません\r\nerror:GetData\r\n"));
    for (Status other : {Status::Undecodable, Status::IoError})
        EXPECT_EQ(ReadFailureMessage(other, u("C:\\Velatra\\a.dat"), u("読めません"), u("GetData")),
                  u("読めません\r\nerror:GetData\r\n"));
}

TEST(Common, AbsoluteName)
{
    const char* folder = "C:\\Velatra\\Data\\Source\\";
    // Only plain relative names get the folder in front. Drive paths, names that start with . or
    // .., and a name with a drive colon stay as they are, and an empty name gives the folder
    // itself.
    const Case cases[] = {{"NoName.vlt", "C:\\Velatra\\Data\\Source\\NoName.vlt"},
                          {"sub\\a.dat", "C:\\Velatra\\Data\\Source\\sub\\a.dat"},
                          {"C:\\x\\a.dat", "C:\\x\\a.dat"},
                          {"Z:\\home\\a.dat", "Z:\\home\\a.dat"},
                          {".\\a.dat", ".\\a.dat"},
                          {"..\\a.dat", "..\\a.dat"},
                          {"a:b.dat", "a:b.dat"},
                          {"", "C:\\Velatra\\Data\\Source\\"}};
    for (const Case& c : cases) EXPECT_EQ(AbsoluteName(u(c.in), u(folder)), u(c.out)) << c.in;
}

TEST(Common, GetTagValue)
{
    const QString text = "AAA<x,y>\r\nBBB< 1,2,3 >";
    EXPECT_EQ(GetTagValue(text, "BBB"), " 1,2,3 ");
    EXPECT_EQ(GetTagValue(text, "CCC"), "");
    // AA is found inside AAA, its first occurrence, and the value runs from the first < after it
    // to the next >.
    EXPECT_EQ(GetTagValue(text, "AA"), "x,y");
    EXPECT_EQ(GetTagValue("Key<>", "Key"), "");
    EXPECT_EQ(GetTagValue("", "Key"), "");
    // The first occurrence decides, also inside another key or a value.
    EXPECT_EQ(GetTagValue("DrawData<1,2>\r\nData<3>", "Data"), "1,2");
    // A key without "<" then ">" after it gives the empty text.
    EXPECT_EQ(GetTagValue("Key", "Key"), "");
    EXPECT_EQ(GetTagValue("Key>x<", "Key"), "");
    EXPECT_EQ(GetTagValue("Key<x", "Key"), "");
}

TEST(Common, CountItems)
{
    const struct {
        const char* line;
        int count;
    } cases[] = {{"a,b,,c", 4}, {",", 2},      {"  a   b ", 2}, {"", 0},     {"   ", 0},
                 {"a\tb", 1},   {"a\tb c", 2}, {"a,", 2},       {"a,,b", 3}, {"\t", 1}};
    for (const auto& c : cases) EXPECT_EQ(CountItems(u(c.line)), c.count) << c.line;
}

TEST(Common, GetItemComma)
{
    const struct {
        const char* line;
        int n;
        const char* out;
    } cases[] = {{"a, b,c", 2, " b"}, {"a,b", 3, ""}, {"a,b", 0, ""},  {"a,b", -1, ""},
                 {"abc", 1, "abc"},   {"", 1, ""},    {"a,,c", 2, ""}, {"a b", 1, "a b"}};
    for (const auto& c : cases) EXPECT_EQ(GetItemComma(u(c.line), c.n), u(c.out)) << c.line << " " << c.n;
}

TEST(Common, GetItemSpaceChangesTheCallersTabs)
{
    // Runs of spaces separate the items, and leading and trailing spaces are ignored. The line is
    // taken by reference, and its tabs are turned into spaces.
    QString line = "  a   b ";
    EXPECT_EQ(GetItemSpace(line, 2), "b");
    line = "a b";
    EXPECT_EQ(GetItemSpace(line, 3), "");
    EXPECT_EQ(GetItemSpace(line, 0), "");
    line = "a\tb";
    EXPECT_EQ(GetItemSpace(line, 2), "b");
    EXPECT_EQ(line, "a b");
    line = u("全角\u3000空白 x");  // the full-width space is an ordinary character
    EXPECT_EQ(GetItemSpace(line, 1), u("全角\u3000空白"));
}

TEST(Common, GetItemPrefersCommaFields)
{
    // Comma fields win whenever the line holds a comma, so in "01 5,3" field 2 is "3", not "5". A
    // line without a comma has its tabs turned into spaces, as GetItemSpace does.
    QString line = "01 5 3.2";
    EXPECT_EQ(GetItem(line, 2), "5");
    line = "01,5, 3.2";
    EXPECT_EQ(GetItem(line, 3), " 3.2");
    line = "01 5,3";
    EXPECT_EQ(GetItem(line, 2), "3");
    line = "01\t5";
    EXPECT_EQ(GetItem(line, 2), "5");
    EXPECT_EQ(line, "01 5");
    line = "01,\t5";
    EXPECT_EQ(GetItem(line, 2), "\t5");
    EXPECT_EQ(line, "01,\t5");  // comma lines keep their tabs
}

TEST(Common, StripPrefName)
{
    // In these cases a town or village loses everything up to its county or subprefecture marker,
    // and a city or ward loses only the prefecture. A town or village with neither marker gives an
    // empty label.
    const Case cases[] = {
        {"宮城県仙台市青葉区", "仙台市青葉区"},
        {"北海道札幌市", "札幌市"},
        {"東京都千代田区", "千代田区"},
        {"京都府京都市", "京都市"},
        {"奈良県大和郡山市", "大和郡山市"},
        {"北海道石狩郡当別町", "当別町"},
        {"東京都大島支庁大島町", "大島町"},
        {"北海道石狩支庁石狩郡当別町", "石狩郡当別町"},  // 庁 is tested last and decides
        {"長野県南佐久郡小海町", "小海町"},
        {"東京都大島町", ""},  // 町 without 郡 or 庁
        {"沖縄県北大東村", ""},
        {"", ""},
        // Names whose own part holds a marker of their group.
        {"宮崎県都城市", "都城市"},
        {"東京都府中市", "府中市"},
        {"広島県府中市", "府中市"},
        {"岐阜県郡上郡八幡町", "八幡町"},
        {"鳥取県八頭郡郡家町", "郡家町"},
        // The prefecture headers of prefecture-level maps: 庁 right after the prefecture.
        {"滋賀県庁滋賀県", "滋賀県"},
        {"北海道庁北海道", "北海道"},
        {"東京都庁東京都", "東京都"},
        {"京都府庁京都府", "京都府"},
        {"神奈川県庁神奈川県", "神奈川県"},
        {"岐阜県郡上市", "郡上市"},
        {"栃木県宇都宮市", "宇都宮市"},
        {"兵庫県赤穂郡上郡町", "上郡町"},
        // Without a prefecture in front the marker rule applies as it stands.
        {"仙台市", ""},
        {"石狩郡当別町", "当別町"},
        {"郡家町", "家町"},
        {"庁舎村", "舎村"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripPrefName(u(c.in)), u(c.out)) << c.in;
}

namespace {

// The prefectures in code order, as area names begin.
const char* const kPrefectures[47] = {"北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県",   "福島県", "茨城県",
                                      "栃木県", "群馬県", "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県",
                                      "石川県", "福井県", "山梨県", "長野県", "岐阜県", "静岡県",   "愛知県", "三重県",
                                      "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県", "鳥取県", "島根県",
                                      "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県",   "高知県", "福岡県",
                                      "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県"};

// The lake blocks of the library (the drawing's lake table): named without a prefecture.
bool isLakeCode(const QString& code)
{
    // The lake headers carry no prefecture name, so the library test skips them before it checks
    // the prefix.
    static const QStringList lakes = {"01120", "01296", "02001", "05082", "07117", "08065", "08074",
                                      "19020", "22067", "25002", "31041", "32022", "33501"};
    return lakes.contains(code);
}

// Code and name of every area header ("code,99999999name") of a file of the shipped library.
std::vector<std::pair<QString, QString>> shippedHeaders(const QString& file)
{
    // The library is read from the installer payload in the source tree, which VELATRA_SOURCE_DIR
    // locates.
    const std::filesystem::path path =
        std::filesystem::path(VELATRA_SOURCE_DIR) / "installers/payload/SysData/coord" / file.toStdString();
    const velatra::platform::text::LinesResult read =
        velatra::platform::text::readLines(velatra::platform::fs::fromHost(path));
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    std::vector<std::pair<QString, QString>> headers;
    for (const QString& line : read.lines)
        if (line.mid(6, 8) == QStringLiteral("99999999")) headers.emplace_back(line.left(5), line.mid(14));
    return headers;
}

}  // namespace

// Every label of the shipped library is the header name without its
// prefecture or county part: a prefecture map shows the prefecture's name,
// a city or ward keeps its whole name after the prefecture, and a town or
// village loses exactly its county (郡) or subprefecture (支庁).
TEST(Common, StripPrefNameLabelsEveryAreaOfTheShippedLibrary)
{
    if (!std::filesystem::exists(std::filesystem::path(VELATRA_SOURCE_DIR) / "installers/payload/SysData/coord"))
        GTEST_SKIP() << "no coordinate library";
    // The part a town or village drops must be one county or subprefecture name with no other
    // marker inside it, for example 石狩郡 or 大島支庁.
    static const QRegularExpression county(QStringLiteral("^[^郡庁]+(郡|支庁)$"));
    for (int pp = 1; pp <= 47; ++pp) {
        // Two digits with a leading zero, so prefecture 1 reads the files 01k.dat and 01.dat.
        const QString code = QStringLiteral("%1").arg(pp, 2, 10, QLatin1Char('0'));
        const QString prefecture = u(kPrefectures[pp - 1]);

        const auto prefectureHeaders = shippedHeaders(code + QStringLiteral("k.dat"));
        EXPECT_FALSE(prefectureHeaders.empty()) << code.toStdString();
        // Each header of a prefecture-level file must come out as the bare prefecture name.
        for (const auto& [headerCode, name] : prefectureHeaders)
            EXPECT_EQ(StripPrefName(name), prefecture) << name.toStdString();

        const auto areaHeaders = shippedHeaders(code + QStringLiteral(".dat"));
        EXPECT_FALSE(areaHeaders.empty()) << code.toStdString();
        for (const auto& [headerCode, name] : areaHeaders) {
            if (isLakeCode(headerCode)) continue;
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(name.startsWith(prefecture));
            const QString label = StripPrefName(name);
            ASSERT_FALSE(label.isEmpty());
            ASSERT_TRUE(name.endsWith(label));
            // The dropped part is what lies between the prefecture and the label: for 北海道石狩郡当別町 it
            // is 石狩郡, and for a city it is empty.
            const QString dropped = name.mid(prefecture.size(), name.size() - prefecture.size() - label.size());
            if (label.endsWith(u("市")) || label.endsWith(u("区"))) {
                EXPECT_EQ(dropped, QString());
            } else {
                EXPECT_TRUE(label.endsWith(u("町")) || label.endsWith(u("村")));
                EXPECT_TRUE(county.match(dropped).hasMatch()) << dropped.toStdString();
            }
        }
    }
}

TEST(Common, LenAnsi)
{
    EXPECT_EQ(LenAnsi("abc"), 3);
    // A full-width character counts 2, while ASCII and half-width katakana count 1 each, so 計算 is
    // 4 and ｶﾅ1 is 3.
    EXPECT_EQ(LenAnsi(u("計算")), 4);
    EXPECT_EQ(LenAnsi(""), 0);
    EXPECT_EQ(LenAnsi(u("ｶﾅ1")), 3);
}

class IsCtvCodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from an empty C:\Velatra holding only its tmp folder, mapped to a host
        // folder by toHost, so no label list is left from an earlier test.
        std::filesystem::remove_all(velatra::platform::fs::toHost("C:\\Velatra"));
        ASSERT_TRUE(velatra::platform::fs::MkDir("C:\\Velatra"));
        ASSERT_TRUE(velatra::platform::fs::MkDir("C:\\Velatra\\tmp"));
    }
};

TEST_F(IsCtvCodeTest, MissingOrEmptyListGivesFalse)
{
    EXPECT_FALSE(IsCtvCode("01101"));
    // An empty list file behaves like a missing one.
    ASSERT_EQ(velatra::platform::text::writeLines("C:\\Velatra\\tmp\\01ctv.tmp", {}),
              velatra::platform::text::Status::Ok);
    EXPECT_FALSE(IsCtvCode("01101"));
}

TEST_F(IsCtvCodeTest, MatchesTheFirstFiveCharactersOfALine)
{
    // The list for prefecture 01 is tmp\01ctv.tmp. Only a line's first five characters are
    // compared, so the text after the code, comma or space alike, has no effect.
    ASSERT_EQ(velatra::platform::text::writeLines("C:\\Velatra\\tmp\\01ctv.tmp",
                                                  {u("01100,札幌市,100,200"), u("01101 札幌市中央区"), "0120"}),
              velatra::platform::text::Status::Ok);
    EXPECT_TRUE(IsCtvCode("01101"));
    EXPECT_TRUE(IsCtvCode("01100"));
    EXPECT_TRUE(IsCtvCode("0120"));   // a line shorter than five characters is compared whole
    EXPECT_FALSE(IsCtvCode("0110"));  // a short code never matches a longer line
    EXPECT_FALSE(IsCtvCode("01102"));
    EXPECT_FALSE(IsCtvCode("02101"));  // another prefecture's list, missing
}

TEST(Common, NeitherWindowsFamily)
{
    // GetPlatformId gives 0 here, and both family tests are false for that id.
    EXPECT_EQ(GetPlatformId(), 0);
    EXPECT_FALSE(IsWin9x());
    EXPECT_FALSE(IsWinNT());
}

}  // namespace velatra
