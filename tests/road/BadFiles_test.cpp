// Bad files as users make them. Each row puts one small fixture of
// tests/road/data in the place of the user's file of its kind, reads it
// the way the program does (a calculation through the registered link, or
// the coordinate library's reader) and checks four things: the messages
// shown (through the scripted responder), the outcome ("正常": the run
// completed / the file read clean; "異常": not completed / the reader
// reported), that every file of the user's is byte-identical afterwards, and
// that the result file and its text copy keep what they held when the run
// did not complete. A crash or a hang fails its row (ctest runs each row on
// its own, with a time-out).
//
// Adding a row: put the fixture under tests/road/data and add one line to
// kRows. A new kind of file (the control file and the legend file, read by
// the control panel) needs one road function: place the fixture as the
// user's file of that kind, read it through AppLinks(), and fill a Seen;
// then add its Road value, its case in runRoad, and one line per fixture.
#include "Common.h"
#include "CoordLibrary.h"
#include "EngineFiles.h"
#include "Links.h"
#include "platform/scripted_responder.h"
#include "tests/support/CalcSandbox.h"

#include "CalculationLinks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <map>
#include <vector>

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;
using ui::Answer;

namespace {

// How a row's fixture reaches the program.
enum class Road {
    Count,         // the count data file of a calculation
    CountMerged,   // the count data file of a calculation whose mergers need weights (merger_no_position.dat)
    Coordinates,   // the coordinate file of a calculation
    Mergers,       // the merger file of a calculation that uses mergers
    Library,       // a municipality file of the coordinate library, through its reader
    LibraryBoxes,  // the library's MaxMin.dat, through its reader
};

struct Row {
    const char* name;
    Road road;
    const char* fixture;  // under tests/road/data
    int cSEL;             // method of a calculation: 1 SMR, 2 EBR, 3 clustering, 4 scan
    const char* objKen;   // target prefectures of a calculation
    std::vector<Answer> answers;
    QStringList messages;              // every message shown, in order
    const char* outcome;               // "正常" or "異常"
    const char* engineData = nullptr;  // Meridex.DAT as the engines get it, when the row says
    const char* engineGeo = nullptr;   // Meridex.GEO, when the row says
};

// Failures name the row.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

const QString kCancelled = QStringLiteral("計算がキャンセルされました");
const QString kFolder = QStringLiteral("C:\\Velatra\\Data\\Source\\");

QString FieldCount(int f, const QString& line)
{
    return "一行当たりのデータ個数が " + QString::number(f) + "で異常です\r\n" + line;
}

QString TooMany(int n, int maximum)
{
    return "地域数が " + QString::number(n) + "であり、最大値 " + QString::number(maximum) +
           "を越えるため、計算をキャンセルします";
}

QString NotCp932(int byte)
{
    return "ファイル：" + kFolder + "bad.datの文字コードが正しくありません（" + QString::number(byte) +
           "バイト目）\r\nerror:Calc_ctv\r\n";
}

// Areas without a position in a cluster method: the notice (it names the
// coordinate work file's name in the data root) and the question.
QString NoPosition(const QString& codes)
{
    return "市区町村コード【" + codes + "】の緯度経度が未定義です\r\nC:\\Velatra\\geo.datを確認してください";
}

QString RemoveThem(const QString& codes)
{
    return "緯度経度が未定の地域" + codes + "が含まれています\r\nこれを取り除き計算しますか？";
}

// 01105's position estimated from 01103 and 01104.
const QString kEstimated = QStringLiteral("合併先の緯度経度が未定義ですので、合併元の緯度経度から計算しました\r\n01105 "
                                          "141.387876882228 43.0878787878788\r\n");

// The library file cut inside a double-byte character.
const QString kCutChar =
    QStringLiteral("ファイル：C:\\Velatra\\SysData\\Coord\\01.datの文字コードが正しくありません（108バイト目）");

// Meridex.DAT of the clean analysis (good.dat).
const char* const kGoodData = "01101 1  5  3.5 \r\n01102 1  2  2.5 \r\n01103 1  7  4 \r\n01104 1  1  1.5 \r\n"
                              "01105 1  8  5.5 \r\n02201 1  3  3 \r\n02202 1  4  2 \r\n";

// One row a line (long ones wrap once).
// clang-format off
const Row kRows[] = {
    // Count data files.
    {"letters in a count", Road::Count, "count_letters.dat", 1, "01,02", {}, {"数値でないデータがあります\r\n01103 七 4", kCancelled}, "異常"},
    {"letters after a count", Road::Count, "count_letter_after.dat", 1, "01,02", {}, {"数値でないデータがあります\r\n02202 4 2x", kCancelled}, "異常"},
    {"blanks", Road::Count, "count_blanks.dat", 1, "01,02", {}, {}, "正常", kGoodData},
    {"tabs", Road::Count, "count_tabs.dat", 1, "01,02", {}, {}, "正常", kGoodData},
    {"blanks before a code", Road::Count, "count_leading_blank.dat", 1, "01,02", {}, {}, "正常", kGoodData},
    {"blanks around a code, mergers", Road::CountMerged, "count_comma_blanks.dat", 4, "01,02", {}, {kEstimated}, "正常"},
    {"a missing column", Road::Count, "count_missing_column.dat", 1, "01,02", {}, {FieldCount(2, "01103 7"), kCancelled}, "異常"},
    {"an empty comma field", Road::Count, "count_empty_field.dat", 1, "01,02", {}, {FieldCount(4, "01103,7,,4"), kCancelled}, "異常"},
    {"a code too long", Road::Count, "count_code_long.dat", 1, "01,02", {}, {"地域コードの桁数が 6で異常です\r\n011030 7 4", kCancelled}, "異常"},
    {"a code too short", Road::Count, "count_code_short.dat", 1, "01,02", {}, {"地域コードの桁数が 3で異常です\r\n103 7 4", kCancelled}, "異常"},
    {"5,000 lines, 5,000 areas, SMR", Road::Count, "count_5000.dat", 1, "01,02,03,04,05", {}, {TooMany(5000, 3400), kCancelled}, "異常"},
    {"5,000 lines, 3,000 areas, clustering", Road::Count, "count_5000.dat", 3, "01,02,03", {}, {TooMany(3000, 2064), kCancelled}, "異常"},
    {"5,000 lines, 5,000 areas, scan", Road::Count, "count_5000.dat", 4, "01,02,03,04,05", {}, {TooMany(5000, 3342), kCancelled}, "異常"},
    {"5,000 lines, 3,000 areas, SMR", Road::Count, "count_5000.dat", 1, "01,02,03", {}, {}, "正常"},
    {"an empty file", Road::Count, "count_empty.dat", 1, "01,02", {}, {"地域数が0であるため、計算をキャンセルします", kCancelled}, "異常"},
    {"a header alone", Road::Count, "count_header_only.dat", 1, "01,02", {}, {"地域数が0であるため、計算をキャンセルします", kCancelled}, "異常"},
    {"UTF-8", Road::Count, "count_utf8.dat", 1, "01,02", {}, {NotCp932(9), kCancelled}, "異常"},
    {"UTF-16", Road::Count, "count_utf16.dat", 1, "01,02", {}, {NotCp932(1), kCancelled}, "異常"},
    // Coordinate files.
    {"packed and decimal positions mixed", Road::Coordinates, "geo_mixed.dat", 4, "01,02", {}, {}, "正常", nullptr,
     "01101 141.350000000000  43.050000000000\r\n"
     "01102 141.366666666667  43.066666666667\r\n"
     "01103 141.383333333333  43.083333333333\r\n"
     "01104 141.400000000000  43.100000000000\r\n"
     "01105 141.416666666667  43.116666666667\r\n"
     "02201 140.733333333333  40.816666666667\r\n"
     "02202 140.750000000000  40.800000000000\r\n"},
    {"a missing latitude, scan", Road::Coordinates, "geo_no_latitude.dat", 4, "01,02", {Answer::Ok, Answer::No}, {NoPosition("01102"), RemoveThem("01102"), kCancelled}, "異常"},
    {"a missing latitude, SMR", Road::Coordinates, "geo_no_latitude.dat", 1, "01,02", {}, {}, "正常", nullptr,
     "01101 141.350000000000  43.050000000000\r\n"
     "01102 999 999\r\n"
     "01103 141.383333333333  43.083333333333\r\n"
     "01104 141.400000000000  43.100000000000\r\n"
     "01105 141.416666666667  43.116666666667\r\n"
     "02201 140.733333333333  40.816666666667\r\n"
     "02202 140.750000000000  40.800000000000\r\n"},
    {"a missing line, removed", Road::Coordinates, "geo_no_line.dat", 4, "01,02", {Answer::Ok, Answer::Yes}, {NoPosition("01103"), RemoveThem("01103")}, "正常"},
    {"a missing line, not removed", Road::Coordinates, "geo_no_line.dat", 4, "01,02", {Answer::Ok, Answer::No}, {NoPosition("01103"), RemoveThem("01103"), kCancelled}, "異常"},
    // Merger files.
    {"empty position fields", Road::Mergers, "merger_no_position.dat", 4, "01,02", {}, {kEstimated}, "正常"},
    {"an empty latitude", Road::Mergers, "merger_no_latitude.dat", 4, "01,02", {}, {kEstimated}, "正常"},
    {"an empty former municipality", Road::Mergers, "merger_empty_former.dat", 4, "01,02", {}, {kEstimated}, "正常"},
    {"trailing commas", Road::Mergers, "merger_trailing_comma.dat", 4, "01,02", {}, {kEstimated + "01106 141.356942111746 43.0569444444444\r\n"}, "正常"},
    {"an empty name", Road::Mergers, "merger_no_name.dat", 4, "01,02", {}, {}, "正常"},
    // The coordinate library.
    {"a library file cut in a record", Road::Library, "library_cut_in_record.dat", 0, "", {}, {}, "異常"},
    {"library cut in a character", Road::Library, "library_cut_in_character.dat", 0, "", {}, {kCutChar}, "異常"},
    {"MaxMin.dat cut in a line", Road::LibraryBoxes, "maxmin_cut_in_line.dat", 0, "", {}, {}, "異常"},
    {"MaxMin.dat cut at a line end", Road::LibraryBoxes, "maxmin_cut_at_line.dat", 0, "", {}, {}, "異常"},
};
// clang-format on

QByteArray Fixture(const QString& name)
{
    QFile f(QStringLiteral(VELATRA_SOURCE_DIR "/tests/road/data/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no fixture " + name.toLatin1() + ">");
}

// Every file below a host folder with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& hostFolder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(hostFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        files[f.fileName()] = f.readAll();
    }
    return files;
}

// What a road saw.
struct Seen {
    QStringList messages;
    QString outcome;
};

const char* const kExtension[] = {"", "SMR", "EBR", "WXL", "BRK"};

class BadFiles : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        SetWarmUpDrawsForTesting([] { return 4567; });
        RegisterCalculationLinks(AppLinks());
        box.copyEngines();
        QDir().mkpath(box.host("SysData/Coord"));
        box.write("Data/Source/bad.dat", Fixture("good.dat"));
        box.write("Data/Source/badgeo.dat", Fixture("goodgeo.dat"));
        box.write("Data/Source/badmerger.dat", Fixture("goodmerger.dat"));
        box.write("SysData/Coord/01.dat", Fixture("goodgeo.dat"));
        box.write("tmp.out$1", "earlier copy\r\n");
    }
    void TearDown() override { SetWarmUpDrawsForTesting({}); }

    QString resultFile(int cSEL) const { return kFolder + "bad." + QLatin1String(kExtension[cSEL]); }

    Seen calculate(const Row& row)
    {
        const bool count = row.road == Road::Count || row.road == Road::CountMerged;
        const char* placed = count ? "bad.dat" : row.road == Road::Coordinates ? "badgeo.dat" : "badmerger.dat";
        box.write(QStringLiteral("Data/Source/") + QLatin1String(placed), Fixture(QLatin1String(row.fixture)));
        if (row.road == Road::CountMerged) box.write("Data/Source/badmerger.dat", Fixture("merger_no_position.dat"));
        box.write(QStringLiteral("Data/Source/bad.") + QLatin1String(kExtension[row.cSEL]), "earlier result\r\n");
        box.mergers = row.road == Road::Mergers || row.road == Road::CountMerged;
        box.state().ObjKen = QLatin1String(row.objKen);
        CalcRequest r;
        r.fDAT = kFolder + "bad.dat";
        r.fGEO = kFolder + "badgeo.dat";
        r.fGEOtmp = "C:\\Velatra\\geo.dattmp";
        r.fMER = kFolder + "badmerger.dat";
        r.fMERtmp = "C:\\Velatra\\merger.dattmp";
        r.fOUT = resultFile(row.cSEL);
        r.fDMP = "C:\\Velatra\\meridexk.dmp";
        r.cSEL = static_cast<int16_t>(row.cSEL);
        r.AreaMode = 3;
        r.dType = 1;
        r.init_val = 12345;
        r.nloop = 19;

        ScriptedResponder responder;
        for (Answer a : row.answers) responder.push(a);
        const auto before = Snapshot(box.host("Data/Source"));
        box.resultFile = "<unset>";
        CallLink(AppLinks().calculation.run, r);

        Seen seen;
        for (const Shown& s : responder.shown()) seen.messages << s.text;
        seen.outcome = box.resultFile == r.fOUT   ? "正常"
                       : box.resultFile.isEmpty() ? "異常"
                                                  : "<" + box.resultFile + ">";

        // The user's files are as they were; the result file changes only
        // when the run completed, and then its text copy is the new result.
        auto after = Snapshot(box.host("Data/Source"));
        const QString resultHost = box.host(QStringLiteral("Data/Source/bad.") + QLatin1String(kExtension[row.cSEL]));
        const QByteArray result = after[resultHost];
        after[resultHost] = before.at(resultHost);
        EXPECT_EQ(after, before) << "the user's files changed";
        if (seen.outcome == "正常") {
            EXPECT_TRUE(result.startsWith(" /*")) << result.left(200).toStdString();
            EXPECT_EQ(box.read("tmp.out$1"), result);
        } else {
            EXPECT_EQ(result, "earlier result\r\n");
            EXPECT_EQ(box.read("tmp.out$1"), "earlier copy\r\n");
        }
        if (row.engineData) {
            EXPECT_EQ(QString::fromLatin1(box.read("Meridex.DAT")), QString::fromLatin1(row.engineData));
        }
        if (row.engineGeo) {
            EXPECT_EQ(QString::fromLatin1(box.read("Meridex.GEO")), QString::fromLatin1(row.engineGeo));
        }
        return seen;
    }

    Seen readLibrary(const Row& row)
    {
        box.write("SysData/Coord/01.dat", Fixture(QLatin1String(row.fixture)));
        const auto before = Snapshot(box.host("SysData"));
        ScriptedResponder responder;
        const CoordFile file = readCoordFile(coordPath(DataRoot()) + areaFileName(1));
        // Every walk the map makes over the records.
        for (const CoordBlock& block : coordBlocks(file)) (void)coordPieces(file, block.code);
        EXPECT_EQ(Snapshot(box.host("SysData")), before) << "the library changed";
        EXPECT_TRUE(responder.shown().empty());
        Seen seen;
        if (!file.ok()) seen.messages << file.error;
        seen.outcome = file.ok() && file.faults.empty() ? "正常" : "異常";
        return seen;
    }

    Seen readLibraryBoxes(const Row& row)
    {
        box.write("SysData/Coord/MaxMin.dat", Fixture(QLatin1String(row.fixture)));
        const auto before = Snapshot(box.host("SysData"));
        ScriptedResponder responder;
        const MaxMinFile file = readMaxMin(coordPath(DataRoot()) + kMaxMinFileName);
        EXPECT_EQ(Snapshot(box.host("SysData")), before) << "the library changed";
        EXPECT_TRUE(responder.shown().empty());
        Seen seen;
        if (!file.ok()) seen.messages << file.error;
        seen.outcome = file.ok() && file.faults.empty() ? "正常" : "異常";
        return seen;
    }

    Seen runRoad(const Row& row)
    {
        switch (row.road) {
        case Road::Count:
        case Road::CountMerged:
        case Road::Coordinates:
        case Road::Mergers: return calculate(row);
        case Road::Library: return readLibrary(row);
        case Road::LibraryBoxes: return readLibraryBoxes(row);
        }
        return {};
    }

    test::CalcSandbox box;
};

TEST_P(BadFiles, SaysWhatIsWrongAndLosesNothing)
{
    const Row& row = GetParam();
    const Seen seen = runRoad(row);
    EXPECT_EQ(seen.messages, row.messages);
    EXPECT_EQ(seen.outcome, QString::fromUtf8(row.outcome));
}

std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(Rows, BadFiles, ::testing::ValuesIn(kRows), RowName);

}  // namespace
