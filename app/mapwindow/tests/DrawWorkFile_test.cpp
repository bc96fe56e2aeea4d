#include "DrawWorkFile.h"
#include "DrawingFixture.h"
#include "MapDrawing.h"

#include "platform/fs.h"
#include "platform/scripted_responder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace velatra {
namespace {

using namespace velatra::testing;
using platform::ScriptedResponder;
using platform::ui::Icon;

const QString kResult = kData + "\\result.SMR";
const QString kWork = kData + "\\DrawObj.dat";

QString control(const QString& extra = QString())
{
    return QStringLiteral("CalcData<1,C:\\Velatra\\count.dat,C:\\Velatra\\result.SMR,1,12345,999>\r\n"
                          "DrawObject<DrawObj.dat>\r\n"
                          "DrawArea<25,26>\r\n"
                          "DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>\r\n"
                          "RangeFile<C:\\Velatra\\test_SMR.rng>\r\n") +
           extra;
}

DrawInputs inputs(bool mergers = false)
{
    DrawInputs in;
    in.controlText = control();
    in.dataPath = kData;
    in.windowNumber = 1;
    in.fldDat = kData + "\\";
    in.fldOut = kData + "\\";
    in.mergersOn = mergers;
    in.mergerTmp = kData + "\\tmp.mgr$1";
    in.objKen = "25";
    return in;
}

// The bytes of the lines in code page 932 with CR LF, from a table of the few
// characters these files hold, written out by hand.
std::string crlf(const QStringList& lines)
{
    static const std::pair<char16_t, const char*> kCp932[] = {
        {u'合', "\x8D\x87"}, {u'併', "\x95\xB9"}, {u'新', "\x90\x56"}, {u'市', "\x8E\x73"},
        {u'別', "\x95\xCA"}, {u'湖', "\x8C\xCE"}, {u'沼', "\x8F\xC0"},
    };
    std::string s;
    for (const QString& l : lines) {
        for (const QChar c : l) {
            if (c.unicode() < 0x80) {
                s += static_cast<char>(c.unicode());
                continue;
            }
            const auto* hit = std::find_if(std::begin(kCp932), std::end(kCp932),
                                           [&](const auto& e) { return e.first == c.unicode(); });
            if (hit == std::end(kCp932))
                ADD_FAILURE() << "no bytes written out for U+" << std::hex << int(c.unicode());
            else
                s += hit->second;
        }
        s += "\r\n";
    }
    return s;
}

class DrawWorkFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeLibrary();
        write(kData + "\\tmp.rng$1", legendLines());
        platform::fs::DeleteFile(kWork);
        platform::fs::DeleteFile(kData + "\\WOutLine.dat");
    }
};

TEST_F(DrawWorkFileTest, PrefectureLevelClassesAtTheirBoundsDisabledClassesAndCommentMarkers)
{
    write(kData + "\\count.dat", {"' comment", "01,1,2"});
    QStringList report = reportHead();
    report << reportLine(1, 1, 5, 10, 50, 40)   // lower bound of class 2 (names: pattern -4)
           << " /* a note on one line */"       // skipped alone
           << reportLine(2, 25, 5, 5, 100, 90)  // upper bound of 2, disabled 3: class 4
           << ""
           << "   "                                // blank lines are no areas
           << reportLine(3, 26, 5, 2.5, 200, 190)  // above every class: white
           << reportLine(4, 47, 0, 3, 0, 0);       // lower bound of class 1
    write(kResult, report);
    ScriptedResponder r;
    MapDrawing d;
    const DrawOutcome out = d.Draw(inputs());
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(d.AreaMode, 1);
    EXPECT_TRUE(out.drawAreaGiven);
    EXPECT_TRUE(d.KenDraw[0]);
    EXPECT_FALSE(d.KenDraw[25]);
    EXPECT_TRUE(out.loaded);
    EXPECT_EQ(bytesOf(kWork), crlf({"01, 0 , 255 , 0 , 255 , 0 , 0 ,-4 ,", "25, 255 , 0 , 0 , 0 , 0 , 0 , 1 ,",
                                    "26,0,0,0,255,255,255,0,", "47, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,"}));
    ASSERT_EQ(d.DrawCount(), 4);
    EXPECT_EQ(d.entries[0].code, "01");
    EXPECT_EQ(d.entries[0].pattern, -4);
    EXPECT_EQ(d.entries[2].hatchRed, 255);
    EXPECT_EQ(d.RangeTitle, "テスト凡例");
    ASSERT_EQ(d.classes.size(), 4u);

    // A second drawing of the unchanged analysis writes the same bytes.
    const std::string first = bytesOf(kWork);
    MapDrawing again;
    again.Draw(inputs());
    EXPECT_EQ(bytesOf(kWork), first);
    EXPECT_EQ(r.shown().size(), 0u);
}

TEST_F(DrawWorkFileTest, MedicalAreasGiveTheirMembersOnceForAnAdjacentDuplicate)
{
    write(kData + "\\count.dat", {"2501 1 2"});
    write(kResult, reportHead() + QStringList{reportLine(1, 2501, 1, 1, 10, 10), reportLine(2, 2502, 1, 1, 60, 60),
                                              reportLine(3, 2503, 1, 1, 10, 10),  // no medical-area line
                                              reportLine(4, 2504, 1, 1, 500, 500)});
    MapDrawing d;
    EXPECT_TRUE(d.Draw(inputs()).messages.empty());
    EXPECT_EQ(d.AreaMode, 2);
    EXPECT_EQ(bytesOf(kWork),
              crlf({"25201, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,", "25202, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,",
                    "25203, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,", "25204, 0 , 255 , 0 , 255 , 0 , 0 ,-4 ,",
                    "25204, 0 , 255 , 0 , 255 , 0 , 0 ,-4 ,", "25206, 0 , 255 , 0 , 255 , 0 , 0 ,-4 ,"}));
}

// Empty lines of Iryou.dat name no area: the map is drawn as without them.
TEST_F(DrawWorkFileTest, EmptyLinesOfTheMedicalAreaFilePass)
{
    write(kData + "\\count.dat", {"2501 1 2"});
    write(kResult, reportHead() + QStringList{reportLine(1, 2501, 1, 1, 10, 10), reportLine(2, 2502, 1, 1, 60, 60)});
    MapDrawing d;
    ASSERT_TRUE(d.Draw(inputs()).messages.empty());
    const std::string drawn = bytesOf(kWork);
    ASSERT_FALSE(drawn.empty());

    const QString iryou = kData + "\\SysData\\Coord\\Iryou.dat";
    const QStringList cases[] = {
        {"2501,201,202,202,203", "", "2502,204,206,204"},
        {"", "2501,201,202,202,203", "2502,204,206,204", "", ""},
    };
    for (const QStringList& lines : cases) {
        SCOPED_TRACE(lines.join('|').toStdString());
        write(iryou, lines);
        MapDrawing again;
        EXPECT_TRUE(again.Draw(inputs()).messages.empty());
        EXPECT_EQ(bytesOf(kWork), drawn);
    }
}

// A damaged Iryou.dat is reported with the file and the procedure, and the
// medical-care area map stays as it was drawn: never a blank map in silence.
TEST_F(DrawWorkFileTest, ADamagedMedicalAreaFileIsReportedAndTheMapKept)
{
    write(kData + "\\count.dat", {"2501 1 2"});
    write(kResult, reportHead() + QStringList{reportLine(1, 2501, 1, 1, 10, 10)});
    MapDrawing d;
    ASSERT_TRUE(d.Draw(inputs()).messages.empty());
    const std::string drawn = bytesOf(kWork);
    ASSERT_FALSE(drawn.empty());

    const QString iryou = kData + "\\SysData\\Coord\\Iryou.dat";
    const QString head = "ファイル：" + iryou;
    const QString tail = "\r\nerror:MakeObjct2\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
        QString message;  // empty: the reader's own text, naming the file
    } cases[] = {
        {"not code page 932", "2501,201\r\n\x82\x20\r\n", QString()},
        {"empty", "", head + "の1行目が正しくありません" + tail},
        {"zeroed", QByteArray(24, '\0'), head + "の1行目が正しくありません" + tail},
        {"a letter for a digit", "2501,201\r\n25O2,204\r\n", head + "の2行目が正しくありません" + tail},
        {"cut inside a member", "2501,201,20", head + "の1行目が正しくありません" + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(platform::fs::toHost(iryou), std::ios::binary | std::ios::trunc)
            .write(c.bytes.constData(), c.bytes.size());
        const DrawOutcome out = d.Draw(inputs());
        ASSERT_EQ(out.messages.size(), 1u);
        EXPECT_EQ(out.messages[0].icon, Icon::Critical);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(out.messages[0].text.startsWith(head)) << out.messages[0].text.toStdString();
            EXPECT_TRUE(out.messages[0].text.endsWith(tail)) << out.messages[0].text.toStdString();
        } else {
            EXPECT_EQ(out.messages[0].text, c.message);
        }
        EXPECT_EQ(bytesOf(kWork), drawn);
        EXPECT_EQ(d.DrawCount(), 3);
    }
}

TEST_F(DrawWorkFileTest, MunicipalitiesWithMergersNameTheFirstSourceAndSortLakesLast)
{
    write(kData + "\\count.dat", {"25201,1,2"});
    write(kData + "\\tmp.mgr$1", {"25900,新市,135.1,35.0,25201,25202", "25901,別市,,,,25203,"});
    write(kResult,
          reportHead() + QStringList{reportLine(1, 1101, 1, 1, 10, 10),  // read as 01101
                                     reportLine(2, 25204, 1, 1, 75, 75), reportLine(3, 25206, 1, 1, 999, 999),
                                     reportLine(4, 25900, 1, 1, 10, 10), reportLine(5, 25901, 1, 1, 150, 150)});
    MapDrawing d;
    EXPECT_TRUE(d.Draw(inputs(true)).messages.empty());
    EXPECT_EQ(d.AreaMode, 3);
    EXPECT_EQ(bytesOf(kWork),
              crlf({"01101, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,", "25201, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,合併25900新市",
                    "25202, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,合併", "25203, 255 , 0 , 0 , 0 , 0 , 0 , 1 ,合併25901別市",
                    "25204, 0 , 255 , 0 , 255 , 0 , 0 ,-4 ,", "25206,0,0,0,255,255,255,0,", "01120,0,0,0,0,0,0,1,湖沼",
                    "01296,0,0,0,0,0,0,1,湖沼", "25002,0,0,0,0,0,0,1,湖沼"}));
    EXPECT_FALSE(platform::fs::FileExists(kWork + "tmp"));
}

TEST_F(DrawWorkFileTest, WithoutMergersUnknownMunicipalitiesAreLeftOutAndNamed)
{
    write(kData + "\\count.dat", {"25201,1,2"});
    write(kResult, reportHead() + QStringList{reportLine(1, 1101, 1, 1, 10, 10), reportLine(2, 25201, 1, 1, 10, 10),
                                              reportLine(3, 25205, 1, 1, 10, 10)});
    MapDrawing d;
    const DrawOutcome out = d.Draw(inputs());
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(
        out.messages[0],
        (DrawMessage{"市区町村コード【01101,25205,01120,01296】の市区町村境界データが未定義です\r\n", Icon::Critical}));
    EXPECT_EQ(bytesOf(kWork), crlf({"25201, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,", "25002,0,0,0,0,0,0,1,湖沼"}));
}

TEST_F(DrawWorkFileTest, AValueGluedToItsNeighbourIsReadByTheReportsColumns)
{
    write(kData + "\\count.dat", {"25201,1,2"});
    // Expected 123456 fills its column: blank-separated, word 5 would be the
    // empirical Bayes value 80 (class 2); the SMR 10 is class 1.
    // A shorter line of another length cannot be read by the columns: it
    // stays unclassified and is named.
    write(kResult,
          reportHead() + QStringList{reportLine(1, 25201, 5, 10, 60, 60), reportLine(2, 25204, 12345, 123456, 10, 80),
                                     reportLine(3, 25206, 12345, 123456, 10, 80) + "  "});
    MapDrawing d;
    const DrawOutcome out = d.Draw(inputs());
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text,
              "結果ファイルで値が隣の欄とつながっていて読み取れない地域は、階級なしとします：【25206】\r\n");
    EXPECT_EQ(bytesOf(kWork), crlf({"25201, 0 , 255 , 0 , 255 , 0 , 0 ,-4 ,", "25204, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,",
                                    "25206,0,0,0,255,255,255,0,", "25002,0,0,0,0,0,0,1,湖沼"}));
}

TEST(ReadResultAreas, CodesValuesBlocksAndLinesThatCannotBeToldApart)
{
    const ResultFields words{2, 0, 5, 0, 2};
    struct Case {
        QStringList lines;
        std::vector<QString> codes;
        std::vector<float> values;
        std::vector<bool> unreadable;
    };
    const std::vector<Case> cases = {
        // both markers on one line close nothing: the next line counts
        {{" /* x */", " 1 1101 3 4 5.5"}, {"01101"}, {5.5f}, {false}},
        // the block runs to the line holding "*/"
        {{" /*", " 1 2 3 4 5", " */", " 2 12345 0 0 7"}, {"12345"}, {7}, {false}},
        // a longer line of fewer words cannot be read by columns
        {{" 1 25201 1 1.000 2.000 3.000", " 2 25202 11.000 2.000 3.000    "},
         {"25201", "25202"},
         {2, 0},
         {false, true}},
        // a shorter line has fewer fields and is read by its words (the
        // clustering test's line of an area without a contribution)
        {{"      1     27204      1366   872.050     1.566         31.418         11.137",
          "      4     28202 0 0 -999"},
         {"27204", "28202"},
         {1.566f, -999},
         {false, false}},
        // a number-less value reads as 0
        {{" 1 25201 1 1 abc"}, {"25201"}, {0}, {false}},
    };
    for (const Case& c : cases) {
        const std::vector<ResultArea> areas = ReadResultAreas(c.lines, words, 5);
        ASSERT_EQ(areas.size(), c.codes.size()) << c.lines.join('|').toStdString();
        for (size_t i = 0; i < areas.size(); ++i) {
            EXPECT_EQ(areas[i].code, c.codes[i]);
            EXPECT_EQ(areas[i].value, c.values[i]);
            EXPECT_EQ(areas[i].unreadable, c.unreadable[i]);
        }
    }
    // Columns and comma fields.
    EXPECT_EQ(GetCodeField("ab12345cd", 3, 5, 0), "12345");
    EXPECT_EQ(GetCodeField("a, b ,c", 2, 0, 1), " b ");
    EXPECT_EQ(GetCodeField("a\tb", 2, 0, 2), "b");
    EXPECT_EQ(GetCodeField("a b", 1, 0, 3), "");
}

// A drawing whose writer writes no new work file changes nothing the window
// shows: every road that writes none keeps the drawing list, the level, the
// target prefectures, the class table, the title and the legend file, and
// gives the messages of its road. The work file, which another window may
// have written meanwhile, is not loaded.
TEST_F(DrawWorkFileTest, ADrawingThatWritesNoWorkFileKeepsWhatTheWindowShows)
{
    const QString missingResult = "ファイル：C:\\Velatra\\result.SMRがありません\r\nerror:";
    const QString cannotWrite = "作図用作業ファイルが作成できません";
    const struct {
        const char* what;
        std::function<void(DrawInputs&)> road;
        QStringList messages;
        QString rangeFile = "C:\\Velatra\\test_SMR.rng";  // the legend file the control text names
    } roads[] = {
        {"no working legend, no result file",
         [](DrawInputs&) {
             platform::fs::DeleteFile(kData + "\\tmp.rng$1");
             platform::fs::DeleteFile(kResult);
         },
         {"ファイル：C:\\Velatra\\tmp.rng$1がありません\r\nerror:GetRange\r\n", missingResult + "MakeObjct3\r\n"}},
        {"no DrawObject",
         [](DrawInputs& in) { in.controlText = "DrawArea<26>"; },
         {"DrawObjectが定義されていません", cannotWrite},
         ""},
        {"no legend file",
         [](DrawInputs& in) { in.controlText.remove("RangeFile<C:\\Velatra\\test_SMR.rng>"); },
         {cannotWrite},
         ""},
        {"no result file name",
         [](DrawInputs& in) { in.controlText.remove("DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>"); },
         {cannotWrite}},
        {"no code start", [](DrawInputs& in) { in.controlText.replace(",2,0,5,0,2>", ",0,0,5,0,2>"); }, {cannotWrite}},
        {"no value start", [](DrawInputs& in) { in.controlText.replace(",2,0,5,0,2>", ",2,0,0,0,2>"); }, {cannotWrite}},
        {"no result file, prefectures",
         [](DrawInputs&) {
             write(kData + "\\count.dat", {"25,1,2"});
             platform::fs::DeleteFile(kResult);
         },
         {missingResult + "MakeObjct1\r\n"}},
        {"no result file, medical areas",
         [](DrawInputs&) {
             write(kData + "\\count.dat", {"2501,1,2"});
             platform::fs::DeleteFile(kResult);
         },
         {missingResult + "MakeObjct2\r\n"}},
        {"no Iryou.dat",
         [](DrawInputs&) {
             write(kData + "\\count.dat", {"2501,1,2"});
             platform::fs::DeleteFile(kData + "\\SysData\\Coord\\Iryou.dat");
         },
         {"ファイル：C:\\Velatra\\SysData\\Coord\\Iryou.datがありません\r\nerror:MakeObjct2\r\n"}},
        {"no merger working file",
         [](DrawInputs& in) { in.mergersOn = true; },
         {"ファイル：C:\\Velatra\\tmp.mgr$1がありません\r\nerror:MakeObjct3\r\n"}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        SetUp();
        write(kData + "\\count.dat", {"25201,1,2"});
        write(kResult, reportHead() + QStringList{reportLine(1, 25201, 1, 1, 10, 10)});
        MapDrawing d;
        ASSERT_TRUE(d.Draw(inputs()).loaded);
        const std::vector<DrawEntry> entries = d.entries;
        const std::vector<LegendClass> classes = d.classes;
        const auto kenDraw = d.KenDraw;
        // Another window's map in the shared work file.
        write(kWork, {"26101, 1 , 2 , 3 , 0 , 0 , 0 , 1 ,"});
        write(kData + "\\tmp.rng$1", {"別の凡例", "1,x,0,1000,9,9,9,1,0,0,0,0"});

        DrawInputs in = inputs();
        in.objKen = "26";
        road.road(in);
        const DrawOutcome out = d.Draw(in);

        QStringList texts;
        for (const DrawMessage& m : out.messages) texts << m.text;
        EXPECT_EQ(texts, road.messages);
        EXPECT_FALSE(out.loaded);
        EXPECT_FALSE(out.drawAreaGiven);
        EXPECT_EQ(out.rangeFile, std::optional<QString>(road.rangeFile));
        ASSERT_EQ(d.entries.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(d.entries[i].code, entries[i].code);
            EXPECT_EQ(d.entries[i].fillBlue, entries[i].fillBlue);
        }
        EXPECT_EQ(d.AreaMode, 3);
        EXPECT_EQ(d.KenDraw, kenDraw);
        EXPECT_EQ(d.TargetPrefectures(), "25");
        EXPECT_EQ(d.RangeTitle, "テスト凡例");
        EXPECT_EQ(d.RangeFile, "C:\\Velatra\\test_SMR.rng");
        ASSERT_EQ(d.classes.size(), classes.size());
        EXPECT_EQ(d.classes[0].upper, classes[0].upper);
    }

    // No level found yet: no writer can run, and the drawing says so.
    SetUp();
    write(kData + "\\count.dat", {"251,1,2"});
    MapDrawing fresh;
    const DrawOutcome out = fresh.Draw(inputs());
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], (DrawMessage{cannotWrite, Icon::Information}));
    EXPECT_FALSE(out.loaded);
    EXPECT_EQ(fresh.DrawCount(), 0);
}

// The work file named by DrawObject never writes over an input of the
// analysis or a file of the program: such a name is refused before anything
// changes, as a result file that would do so is refused.
TEST_F(DrawWorkFileTest, AWorkFileNameThatWouldOverwriteAnInputIsRefused)
{
    write(kData + "\\count.dat", {"25201,1,2"});
    write(kResult, reportHead() + QStringList{reportLine(1, 25201, 1, 1, 10, 10)});
    MapDrawing d;
    ASSERT_TRUE(d.Draw(inputs()).messages.empty());
    const std::string drawn = bytesOf(kWork);
    const int32_t entries = d.DrawCount();

    const QString inputFile = "死亡数等データ", coordinates = "緯度経度データ", mergers = "合併データ",
                  result = "結果ファイル", engine = "計算プログラム", program = "作業ファイルまたは設定ファイル";
    const struct {
        const char* name;   // DrawObject<name>
        const char* extra;  // further keys of the control text
        const char* file;   // the data-root file that must stay as it was
        QString what;
        const char* count = nullptr;  // another count file
    } cases[] = {
        {"count.dat", "", "count.dat", inputFile},
        {"COUNT.DAT", "", "COUNT.DAT", inputFile},
        {"count.dattmp", "", "count.dattmp", inputFile},
        {"result.SMR", "", "result.SMR", result},
        {"geo.dat", "", "geo.dat", coordinates},
        {"geo.dattmp", "", "geo.dattmp", coordinates},
        {"mygeo.dat", "GeoFile<C:\\Velatra\\mygeo.dat>\r\n", "mygeo.dat", coordinates},
        {"Merger.dat", "", "Merger.dat", mergers},
        {"mymerger.dat", "MergerFile<1,C:\\Velatra\\mymerger.dat>\r\n", "mymerger.dat", mergers},
        {"merger.dattmp", "", "merger.dattmp", mergers},
        {"Meridex.exe", "", "Meridex.exe", engine},
        {"Sorvin.DAT", "", "Sorvin.DAT", program},
        {"tmp.vlt$1", "", "tmp.vlt$1", program},
        {"tmp.rng$1", "", "tmp.rng$1", program},
        {"vlt.ini", "", "vlt.ini", program},
        {"default_SMR.RNG", "", "default_SMR.RNG", program},
        {"NoName.vlt", "", "NoName.vlt", program},
        // The merged-outline file, which the municipality writer deletes and rewrites.
        {"WOutLine.dat", "", "WOutLine.dat", program},
        {"woutline.DAT", "", "woutline.DAT", program},
        // The municipality writer's companion <name>tmp: the work copy of
        // the count file, or a file already there (the legend cache of window 1).
        {"mydata.dat", "", "mydata.dattmp", inputFile, "C:\\Velatra\\Data\\Source\\mydata.dat"},
        {"1test_SMR.rng", "", "1test_SMR.rngtmp", program},
        // A name with a folder is named as the control file writes it, not as
        // the data-root file or companion it would become.
        {"C:\\Velatra\\Data\\Source\\NoName.dat", "", "NoName.dattmp", inputFile,
         "C:\\Velatra\\Data\\Source\\NoName.dat"},
        {"C:\\Velatra\\Data\\geo.dat", "", "geo.dat", coordinates},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = kData + "\\" + QString::fromUtf8(c.file);
        const bool existed = platform::fs::FileExists(target);
        if (!existed) write(target, {"keep"});
        const std::string before = bytesOf(target);
        DrawInputs in = inputs();
        in.controlText = control(QString::fromUtf8(c.extra));
        if (c.count) in.controlText.replace("C:\\Velatra\\count.dat", QString::fromUtf8(c.count));
        in.controlText.replace("DrawObject<DrawObj.dat>", "DrawObject<" + QString::fromUtf8(c.name) + ">");
        const DrawOutcome out = d.Draw(in);
        ASSERT_EQ(out.messages.size(), 1u);
        EXPECT_EQ(out.messages[0].text, "作図用作業ファイル：" + QString::fromUtf8(c.name) + "は" + c.what +
                                            "と同じファイルのため、書き込めません\r\n"
                                            "制御ファイルのDrawObjectを変更してください");
        EXPECT_EQ(out.messages[0].icon, Icon::Critical);
        EXPECT_FALSE(out.loaded);
        EXPECT_EQ(bytesOf(target), before);
        EXPECT_EQ(d.DrawCount(), entries);
        if (!existed) platform::fs::DeleteFile(target);
    }
    EXPECT_EQ(bytesOf(kWork), drawn);
    EXPECT_EQ(bytesOf(kData + "\\count.dat"), crlf({"25201,1,2"}));
}

TEST_F(DrawWorkFileTest, TheWorkFileStaysInTheDataRoot)
{
    write(kData + "\\count.dat", {"01,1,2"});
    write(kResult, reportHead() + QStringList{reportLine(1, 1, 1, 1, 10, 10)});
    DrawInputs in = inputs();
    in.controlText.replace("DrawObject<DrawObj.dat>", "DrawObject<..\\..\\elsewhere\\DrawObj.dat>");
    MapDrawing d;
    d.Draw(in);
    EXPECT_EQ(bytesOf(kWork), crlf({"01, 0 , 0 , 255 , 0 , 0 , 0 , 1 ,"}));
}

}  // namespace
}  // namespace velatra
