// Bad files as users make them. Each row puts one small fixture of
// tests/road/data in the place of the user's file of its kind, reads it
// the way the program does (a calculation through the registered link, the
// coordinate library's reader, the control panel opened through the link
// with OK pressed, or the map drawn and painted on a surface) and checks:
// the messages shown (through the scripted responder), the outcome ("正常":
// the run completed / the file read clean; "異常": not completed / a message
// shown), what the panel or the map read (the row's `read` items, each of
// which must be among those the road lists), that every file of the user's
// is byte-identical afterwards (and a file appears beside them only where
// the row names it, "new <name>"), and that the result file and its text copy
// keep what they held when a run did not complete. A crash or a hang fails
// its row (ctest runs each row on its own, with a time-out).
//
// Adding a row: put the fixture under tests/road/data and add one line to
// kRows. A new kind of file needs one road function: place the fixture as
// the user's file of that kind, read it as the program does, and fill a
// Seen; then add its Road value, its case in runRoad, and one line per
// fixture.
#include "Common.h"
#include "CoordLibrary.h"
#include "EngineFiles.h"
#include "LabelLists.h"
#include "Links.h"
#include "MapDrawing.h"
#include "app/mapwindow/tests/DrawingFixture.h"
#include "frmCtrlPanel.h"
#include "platform/picture_surface.h"
#include "platform/scripted_responder.h"
#include "tests/support/CalcSandbox.h"

#include "CalculationLinks.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using namespace velatra;
using namespace velatra::platform;
using ui::Answer;
namespace text = velatra::platform::text;

namespace {

// How a row's fixture reaches the program.
enum class Road {
    Count,         // the count data file of a calculation
    CountMerged,   // the count data file of a calculation whose mergers need weights (merger_no_position.dat)
    Coordinates,   // the coordinate file of a calculation
    Mergers,       // the merger file of a calculation that uses mergers
    Library,       // a municipality file of the coordinate library, through its reader
    LibraryBoxes,  // the library's MaxMin.dat, through its reader
    Control,       // the user's control file, opened in the control panel
    ControlMap,    // the user's control file as the map window's text, the map drawn from it
    LegendPanel,   // the user's legend file, opened in the control panel
    LegendMap,     // the working legend the map is drawn with
    Result,        // the result file the map is drawn from
    LibraryMap,    // a file of the library the map is painted from: 25sk.dat for "...outline...", else 25.dat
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
    QStringList read = {};             // items the road's reading must show (see the road functions)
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

// The control panel shown, among the messages.
const QString kPanel = QStringLiteral("［制御パネル］");

// The panel refuses OK without a ticked prefecture.
const QString kNoPrefecture = QStringLiteral("処理する都道府県を指定してください");

// A file of the user's folder that is not code page 932, as the panel names it.
QString NotCp932In(const QString& name, int byte, const QString& procedure)
{
    return "ファイル：" + kFolder + name + "の文字コードが正しくありません（" + QString::number(byte) + "バイト目）" +
           ErrorSuffix(procedure);
}

// The count data file the panel's level detection misses.
QString NoCountFile(const QString& path)
{
    return "ファイル：" + path + "がありません\r\nerror:AreaChk\r\n";
}

// The clean control file (control_good.vlt) as the panel writes it back, its lines joined by "|".
QString GoodControl(const QString& without = QString())
{
    QStringList lines{"CalcData<1," + kFolder + "bad.dat," + kFolder + "bad.SMR,1,123,999>",
                      "DrawObject<DrawObj.dat>",
                      "DrawArea<01,02>",
                      "DrawData<" + kFolder + "bad.SMR,2,0,5,0,2>",
                      "RangeFile<" + kFolder + "bad_SMR.rng>",
                      "GeoFile<" + kFolder + "badgeo.dat>",
                      "MergerFile<0," + kFolder + "badmerger.dat>"};
    if (!without.isEmpty()) lines.removeIf([&](const QString& l) { return l.startsWith(without); });
    return "tmp.vlt$1=" + lines.join('|');
}

// The clean legend (legend_good.rng) as the panel shows it.
const QStringList kGoodRows{"title=テスト凡例", "row1=1,低,0,50,0,0,255,1,0,0,0,0",
                            "row2=1,中,50,100,0,255,0,4,255,0,0,1", "row3=1,高,100,200,255,0,0,1,0,0,0,0", "swatch2=4"};

// The map of the clean analysis: 25201 blue, 25202 red, 25203 green with a
// red hatch and its name, 25204 no class (white), 26101 blue; the outline of
// prefecture 25 along the bottom of 25203.
const QStringList kGoodMap{
    "edge 25203=10 20 30",     "pixel 25201=0 0 255", "pixel 25202=255 0 0", "pixel 25203=255 0 0,0 255 0",
    "pixel 25204=255 255 255", "pixel 26101=0 0 255", "labels=長浜市"};

// Areas of a municipality drawing that the library has no boundary for.
QString NoBoundary(const QString& codes)
{
    return "市区町村コード【" + codes + "】の市区町村境界データが未定義です\r\n";
}

const QString kCanvas = QStringLiteral("128 0 128");  // what no area covers

// A drawing without a work file: nothing painted.
const QStringList kBlankMap{"entries=0", "pixel 25201=" + kCanvas, "pixel 26101=" + kCanvas};
const QString kNoDrawObject = QStringLiteral("DrawObjectが定義されていません");
const QString kNoWorkFile = QStringLiteral("作図用作業ファイルが作成できません");

// One row a line (long ones wrap once).
// clang-format off
const Row kRows[] = {
    // Count data files.
    {"letters in a count", Road::Count, "count_letters.dat", 1, "01,02", {}, {"数値でないデータがあります\r\n01103 七 4", kCancelled}, "異常"},
    {"letters after a count", Road::Count, "count_letter_after.dat", 1, "01,02", {}, {"数値でないデータがあります\r\n02202 4 2x", kCancelled}, "異常"},
    {"blanks", Road::Count, "count_blanks.dat", 1, "01,02", {}, {}, "正常", {}, kGoodData},
    {"tabs", Road::Count, "count_tabs.dat", 1, "01,02", {}, {}, "正常", {}, kGoodData},
    {"blanks before a code", Road::Count, "count_leading_blank.dat", 1, "01,02", {}, {}, "正常", {}, kGoodData},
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
    {"packed and decimal positions mixed", Road::Coordinates, "geo_mixed.dat", 4, "01,02", {}, {}, "正常", {}, nullptr,
     "01101 141.350000000000  43.050000000000\r\n"
     "01102 141.366666666667  43.066666666667\r\n"
     "01103 141.383333333333  43.083333333333\r\n"
     "01104 141.400000000000  43.100000000000\r\n"
     "01105 141.416666666667  43.116666666667\r\n"
     "02201 140.733333333333  40.816666666667\r\n"
     "02202 140.750000000000  40.800000000000\r\n"},
    {"a missing latitude, scan", Road::Coordinates, "geo_no_latitude.dat", 4, "01,02", {Answer::Ok, Answer::No}, {NoPosition("01102"), RemoveThem("01102"), kCancelled}, "異常"},
    {"a missing latitude, SMR", Road::Coordinates, "geo_no_latitude.dat", 1, "01,02", {}, {}, "正常", {}, nullptr,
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
    // Control files, opened in the control panel (OK pressed).
    {"a clean control file", Road::Control, "control_good.vlt", 0, "", {}, {kPanel}, "正常", kGoodRows + QStringList{"method=1", "TxtDat=bad.dat", "TxtOut=bad.SMR", "seed=123", "areas=01,02", GoodControl()}},
    {"a control file cut in its first tag", Road::Control, "control_cut_in_first_tag.vlt", 0, "", {}, {NoCountFile("C:\\Velatra\\data\\source\\"), kPanel, kNoPrefecture}, "異常",
     {"method=0", "TxtDat=", "TxtOut=", "areas=", "tmp.vlt$1=DrawObject<>|DrawArea<>|RangeFile<NoName.RNG>|GeoFile<GEO.DAT>|MergerFile<0,Merger.DAT>"}},
    {"a control file cut in the area list", Road::Control, "control_cut_in_area_list.vlt", 0, "", {}, {kPanel, kNoPrefecture}, "異常", {"method=1", "TxtDat=bad.dat", "areas=", "TxtRNG=NoName_SMR.rng", "title=標準化死亡比（SMR×100）"}},
    {"a control file cut in the legend name", Road::Control, "control_cut_in_legend_name.vlt", 0, "", {}, {".RNGファイルが定義されていません", kPanel}, "異常",
     {"method=1", "areas=01,02", "TxtRNG=", "tmp.vlt$1=" + GoodControl().mid(10).section('|', 0, 3) + "|GeoFile<GEO.DAT>|MergerFile<0,Merger.DAT>"}},
    {"a control file cut after a key", Road::Control, "control_cut_after_key.vlt", 0, "", {}, {kPanel}, "正常", kGoodRows + QStringList{"TxtMgr=", "ChkMgr=0", GoodControl("MergerFile")}},
    {"an empty control file", Road::Control, "control_empty.vlt", 0, "", {}, {NoCountFile("NoName.DAT"), kPanel, kNoPrefecture}, "異常",
     {"method=0", "TxtDat=NoName.DAT", "tmp.vlt$1=CalcData<,NoName.DAT,NoName.OUT,,99999,9999>|DrawObject<>|DrawArea<>|DrawData<NoName.OUT,,0,,0,2>|RangeFile<NoName.RNG>|GeoFile<GEO.DAT>|MergerFile<0,Merger.DAT>"}},
    {"a control file with tags twice", Road::Control, "control_tag_twice.vlt", 0, "", {}, {kPanel}, "正常", kGoodRows + QStringList{"method=1", "TxtOut=bad.SMR", "type=1", "seed=123", "areas=01,02", GoodControl()}},
    {"a control file in UTF-8", Road::Control, "control_utf8.vlt", 0, "", {}, {NotCp932In("bad.vlt", 105, "GetFileMaster"), kPanel}, "異常", {"method=0", "TxtDat=NoName.DAT", "areas="}},
    // Control files as the map window's text, the map drawn from them.
    {"a clean control file, map", Road::ControlMap, "control_good.vlt", 0, "", {}, {}, "正常", kGoodMap},
    {"a control file cut in its first tag, map", Road::ControlMap, "control_cut_in_first_tag.vlt", 0, "", {}, {"ファイル：" + kFolder + "がありません\r\nerror:Draw\r\n", kNoDrawObject, kNoWorkFile}, "異常", kBlankMap},
    {"a control file cut in the area list, map", Road::ControlMap, "control_cut_in_area_list.vlt", 0, "", {}, {kNoWorkFile}, "異常", kBlankMap},
    {"a control file cut in the legend name, map", Road::ControlMap, "control_cut_in_legend_name.vlt", 0, "", {}, {kNoWorkFile}, "異常", kBlankMap},
    {"a control file cut after a key, map", Road::ControlMap, "control_cut_after_key.vlt", 0, "", {}, {}, "正常", kGoodMap},
    {"an empty control file, map", Road::ControlMap, "control_empty.vlt", 0, "", {}, {kNoDrawObject, kNoWorkFile}, "異常", kBlankMap},
    {"a control file with tags twice, map", Road::ControlMap, "control_tag_twice.vlt", 0, "", {}, {}, "正常", kGoodMap},
    {"a control file in UTF-8, map", Road::ControlMap, "control_utf8.vlt", 0, "", {}, {kNoDrawObject, kNoWorkFile}, "異常", kBlankMap},
    // Legend files, opened in the control panel (OK pressed) and drawn by the map.
    {"a clean legend, panel", Road::LegendPanel, "legend_good.rng", 0, "", {}, {kPanel}, "正常", kGoodRows + QStringList{"tmp.rng$1=13 lines"}},
    {"a clean legend, map", Road::LegendMap, "legend_good.rng", 0, "", {}, {}, "正常", kGoodMap + QStringList{"classes=12", "class2=1,中,50,100,0 255 0,-4,255 0 0"}},
    {"a legend of nine lines, panel", Road::LegendPanel, "legend_nine_lines.rng", 0, "", {}, {kPanel}, "正常", kGoodRows + QStringList{"row8=0,,,,255,255,255,,0,0,0,0", "row9=0,,,,255,255,255,1,0,0,0,0", "tmp.rng$1=13 lines"}},
    {"a legend of nine lines, map", Road::LegendMap, "legend_nine_lines.rng", 0, "", {}, {}, "正常", kGoodMap + QStringList{"classes=8"}},
    {"colours of 300 and below 0, panel", Road::LegendPanel, "legend_colour_300.rng", 0, "", {}, {kPanel}, "正常", {"row1=1,低,0,50,0,0,255,1,0,0,0,0", "row3=1,高,100,200,255,0,0,1,0,0,0,0"}},
    {"colours of 300 and below 0, map", Road::LegendMap, "legend_colour_300.rng", 0, "", {}, {}, "正常", {"class1=1,低,0,50,0 0 255,1,0 0 0", "class3=1,高,100,200,255 0 0,1,0 0 0", "pixel 25201=0 0 255", "pixel 25202=255 0 0"}},
    {"an empty legend line, panel", Road::LegendPanel, "legend_empty_line.rng", 0, "", {}, {kPanel}, "正常", {"row1=1,低,0,50,0,0,255,1,0,0,0,0", "row2=0,,,,0,0,0,,0,0,0,0", "row3=1,中,50,100,0,255,0,4,255,0,0,1", "row12=0,,,,255,255,255,,0,0,0,0"}},
    {"an empty legend line, map", Road::LegendMap, "legend_empty_line.rng", 0, "", {}, {}, "正常", kGoodMap + QStringList{"classes=13", "class2=0,,0,0,0 0 0,0,0 0 0"}},
    {"patterns out of range, panel", Road::LegendPanel, "legend_pattern_range.rng", 0, "", {}, {kPanel}, "正常", {"row1=1,低,0,50,0,0,255,9,0,0,0,0", "swatch1=1", "swatch2=4", "row3=1,高,100,200,255,0,0,-3,0,0,0,0", "swatch3=5"}},
    {"patterns out of range, map", Road::LegendMap, "legend_pattern_range.rng", 0, "", {}, {}, "正常", {"class1=1,低,0,50,0 0 255,9,0 0 0", "class3=1,高,100,200,255 0 0,5,0 0 0", "pixel 25201=0 0 255", "pixel 25202=0 0 0,255 0 0", "labels=長浜市"}},
    {"a legend cut in a line, panel", Road::LegendPanel, "legend_cut.rng", 0, "", {}, {kPanel}, "正常", {"row1=1,低,0,50,0,0,255,1,0,0,0,0", "row2=1,中,50,10,0,0,0,,0,0,0,0", "row3=1,80-90,80,90,209,229,240,1,0,0,0,0"}},
    {"a legend cut in a line, map", Road::LegendMap, "legend_cut.rng", 0, "", {}, {}, "正常", {"classes=2", "class2=1,中,50,10,0 0 0,0,0 0 0", "pixel 25201=0 0 255", "pixel 25202=255 255 255", "pixel 25203=255 255 255"}},
    {"a legend in UTF-8, panel", Road::LegendPanel, "legend_utf8.rng", 0, "", {}, {NotCp932In("bad_SMR.rng", 9, "GetRangeFile"), kPanel}, "異常",
     {"title=標準化死亡比（SMR×100）", "tmp.rng$1=13 lines"}},
    {"a legend in UTF-8, map", Road::LegendMap, "legend_utf8.rng", 0, "", {}, {"ファイル：C:\\Velatra\\tmp.rng$1の文字コードが正しくありません（9バイト目）\r\nerror:GetRange\r\n"}, "異常", {"classes=0", "pixel 25201=255 255 255", "pixel 26101=255 255 255"}},
    // Result files the map is drawn from.
    {"a clean result file", Road::Result, "result_good.SMR", 0, "", {}, {}, "正常", kGoodMap + QStringList{"entries=7"}},
    // A line shorter than the report's fullest is read by its words, as the cluster reports need:
    // the value cut to "7." reads as 7; the areas after the cut are not drawn.
    {"a result file cut in a value", Road::Result, "result_cut.SMR", 0, "", {}, {}, "正常",
     {"pixel 25201=0 0 255", "pixel 25202=255 0 0", "pixel 25203=0 0 255", "pixel 25204=" + kCanvas, "pixel 26101=" + kCanvas}},
    {"a result file cut in its header", Road::Result, "result_cut_in_block.SMR", 0, "", {}, {}, "正常", {"entries=0", "pixel 25201=" + kCanvas, "pixel 26101=" + kCanvas}},
    {"letters for a value", Road::Result, "result_letters.SMR", 0, "", {}, {}, "正常", {"entry 25202=0 0 255/0 0 0/1", "pixel 25202=0 0 255", "pixel 25203=255 0 0,0 255 0"}},
    {"letters in a value", Road::Result, "result_letters_after.SMR", 0, "", {}, {}, "正常", kGoodMap},
    // The library as the map paints it.
    {"the library cut in a ring, map", Road::LibraryMap, "library_map_cut_in_ring.dat", 0, "", {}, {NoBoundary("25204,25206")}, "異常",
     {"pixel 25201=0 0 255", "pixel 25202=255 0 0", "pixel 25203=" + kCanvas, "pixel 26101=0 0 255"}},
    {"the library cut in a name, map", Road::LibraryMap, "library_map_cut_in_name.dat", 0, "", {}, {NoBoundary("25201,25202,25203,25204,25206,25002")}, "異常",
     {"pixel 25201=" + kCanvas, "pixel 25202=" + kCanvas, "pixel 26101=0 0 255"}},
    {"the prefecture outline cut in a ring, map", Road::LibraryMap, "library_outline_cut_in_ring.dat", 0, "", {}, {}, "正常",
     {"pixel 25201=0 0 255", "pixel 25203=255 0 0,0 255 0", "pixel 26101=0 0 255", "edge 25201=10 20 30", "edge 25202=10 20 30", "edge 25203=192 192 192", "edge 26101=10 20 30"}},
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
    QStringList read;  // what the panel or the map read (the road functions say what)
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

    // The data root's default legends and template, as the program's start puts them there.
    void placeDefaults()
    {
        for (const char* name :
             {"default_SMR.RNG", "default_EBR.RNG", "default_WXL.RNG", "default_BRK.RNG", "NoName.vlt"}) {
            QFile f(QStringLiteral(VELATRA_SOURCE_DIR "/installers/defaults/") + QLatin1String(name));
            f.open(QIODevice::ReadOnly);
            box.write(QLatin1String(name), f.readAll());
        }
    }

    // The user's files (and the library) are as they were; new files are named.
    static void expectUnchanged(const std::map<QString, QByteArray>& before, const std::map<QString, QByteArray>& after,
                                QStringList& read)
    {
        for (const auto& [name, bytes] : before) {
            auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == bytes) << "changed: " << name.toStdString();
        }
        for (const auto& [name, bytes] : after)
            if (!before.count(name)) read << "new " + QFileInfo(name).fileName();
    }

    static QStringList lines(const QString& winPath)
    {
        const text::LinesResult r = text::readLines(winPath);
        return r.ok() ? r.lines : QStringList{"<" + r.error + ">"};
    }

    // The panel's fields as its window shows them.
    static QStringList panelFields(frmCtrlPanel& p)
    {
        QStringList f{"method=" + QString::number(p.SelectedMethod()),
                      "TxtDat=" + p.TxtDat->text(),
                      "TxtOut=" + p.TxtOut->text(),
                      "type=" + QString::number(p.OptSbu->isChecked()   ? 1
                                                : p.OptJnk->isChecked() ? 2
                                                                        : 0),
                      "seed=" + p.TxtRndSeed->text(),
                      "nloop=" + p.TxtRndNloop->text(),
                      "FnmObject=" + p.FnmObject,
                      "areas=" + p.Areas.CodeList(),
                      "TxtRNG=" + p.TxtRNG->text(),
                      "TxtGeo=" + p.TxtGeo->text(),
                      "TxtMgr=" + p.TxtMgr->text(),
                      "ChkMgr=" + QString::number(p.ChkMgr->isChecked() ? 1 : 0),
                      "title=" + p.TxtTitle->text()};
        const QList<LegendRow> rows = p.LegendRows();
        for (int i = 0; i < rows.size(); ++i) {
            f << QStringLiteral("row%1=").arg(i + 1) + LegendRowLine(rows[i]);
            f << QStringLiteral("swatch%1=%2").arg(i + 1).arg(p.PicCol1[i]->fillStyle());
        }
        return f;
    }

    // The control panel of window 1 opened through the links on the user's
    // control file (Road::Control) or legend file (Road::LegendPanel), the
    // other one clean, and OK pressed. Seen.read: the panel's fields as its
    // window showed them ("method=1", "TxtDat=bad.dat", "areas=01,02",
    // "title=...", "row3=<class line as the panel writes it>", "swatch3=<fill
    // style>" ...), then what OK wrote ("tmp.vlt$1=<lines joined by |>",
    // "tmp.rng$1=<its line count> lines") and "new <name>" for each file that
    // appeared beside the user's.
    Seen openPanel(const Row& row)
    {
        placeDefaults();
        const bool control = row.road == Road::Control;
        box.write("Data/Source/bad.vlt", Fixture(control ? row.fixture : "control_good.vlt"));
        box.write("Data/Source/bad_SMR.rng", Fixture(control ? "legend_good.rng" : row.fixture));
        box.state().FldVLT = kFolder;
        box.state().ChatLevel = 1;
        frmCtrlPanel panel;
        panel.FileMaster = kFolder + "bad.vlt";
        // The link as the program registers it, on a panel of this row's own.
        AppLinks().controlPanel.showModal = [&panel] { panel.ShowModal(); };

        Seen seen;
        bool shown = false;
        // Every message is answered with OK; the panel is read, then OK pressed.
        const Reply act = Reply::window([&](QDialog&) {
            if (shown) return;
            shown = true;
            seen.read = panelFields(panel);
            panel.cmdOK->click();
        });
        ScriptedResponder responder;
        for (int i = 0; i < 10; ++i) responder.push(act);
        const auto before = Snapshot(box.host("Data/Source"));
        CallLink(AppLinks().controlPanel.showModal);
        for (const Shown& s : responder.shown())
            seen.messages << (s.kind == DialogKind::Window ? "［" + s.caption + "］" : s.text);
        seen.outcome = responder.shown().size() == 1 ? "正常" : "異常";
        seen.read << "tmp.vlt$1=" + lines("C:\\Velatra\\tmp.vlt$1").join('|');
        seen.read << "tmp.rng$1=" + QString::number(lines("C:\\Velatra\\tmp.rng$1").size()) + " lines";
        expectUnchanged(before, Snapshot(box.host("Data/Source")), seen.read);
        EXPECT_FALSE(panel.isVisible());
        return seen;
    }

    // The map of window 1 drawn (MapDrawing::Draw, its messages shown, then
    // Paint on a surface) over the small library of prefectures 25 and 26,
    // from the user's control file (Road::ControlMap), result file (Road::Result), the working legend
    // (Road::LegendMap) or the library's 25.dat (Road::LibraryMap), the
    // others clean. Seen.read: "title=...", "class<i>=<used>,<name>,<lower>,
    // <upper>,<fill r g b>,<pattern>,<hatch r g b>", "entry <code>=<fill r g
    // b>/<hatch r g b>/<pattern>", "pixel <code>=<the colours inside the
    // area, r g b, sorted>", "edge <code>=<r g b at the middle of its bottom
    // edge>" and "labels=<texts>"; "classes=<n>" and
    // "entries=<n>" count the class table and the drawing list.
    Seen drawMap(const Row& row)
    {
        velatra::testing::writeLibrary();
        placeDefaults();
        if (row.road == Road::LibraryMap) {
            const bool outline = QByteArray(row.fixture).contains("outline");
            box.write(outline ? "SysData/Coord/25sk.dat" : "SysData/Coord/25.dat", Fixture(QLatin1String(row.fixture)));
            BuildLabelLists(DataRoot());  // as the program's start does from the library
        }
        box.write("Data/Source/bad.SMR", Fixture(row.road == Road::Result ? row.fixture : "result_good.SMR"));
        box.write("tmp.rng$1", Fixture(row.road == Road::LegendMap ? row.fixture : "legend_good.rng"));
        box.write("Data/Source/bad.vlt", Fixture(row.road == Road::ControlMap ? row.fixture : "control_good.vlt"));
        // Read as the window loads its text: one it cannot read leaves a new window's text empty.
        const text::TextResult control = text::readAll(kFolder + "bad.vlt");
        DrawInputs in;
        in.controlText = control.ok() ? control.text : QString();
        in.controlText.replace("DrawArea<01,02>", "DrawArea<25,26>");  // the prefectures of the small library
        in.dataPath = DataRoot();
        in.fldDat = kFolder;
        in.fldOut = kFolder;
        in.windowNumber = 1;
        in.objKen = "25,26";
        const auto user = Snapshot(box.host("Data/Source"));
        const auto library = Snapshot(box.host("SysData"));

        MapDrawing drawing;
        ScriptedResponder responder;
        const DrawOutcome outcome = drawing.Draw(in);
        ShowDrawMessages(outcome.messages);
        PictureSurface surface;
        surface.resize(500, 300);
        surface.setBackColor(packBgr(128, 0, 128));
        surface.Scale(950, 1250, 1450, 950);  // map (x, y) is pixel (x - 950, 1250 - y)
        PaintSettings paint;
        paint.BColLakeRed = 160, paint.BColLakeGre = 200, paint.BColLakeBlu = 255;
        paint.BColAreaRed = paint.BColAreaGre = paint.BColAreaBlu = 192;
        paint.BColMKenRed = 10, paint.BColMKenGre = 20, paint.BColMKenBlu = 30;  // target prefecture outlines
        drawing.Paint(surface, paint);

        Seen seen;
        for (const Shown& s : responder.shown()) seen.messages << s.text;
        seen.outcome = seen.messages.isEmpty() ? "正常" : "異常";
        auto rgb = [](int r, int g, int b) { return QStringLiteral("%1 %2 %3").arg(r).arg(g).arg(b); };
        seen.read << "title=" + drawing.RangeTitle << QStringLiteral("classes=%1").arg(drawing.classes.size())
                  << QStringLiteral("entries=%1").arg(drawing.DrawCount());
        for (size_t i = 0; i < drawing.classes.size(); ++i) {
            const LegendClass& c = drawing.classes[i];
            seen.read << QStringLiteral("class%1=%2,%3,%4,%5,%6,%7,%8")
                             .arg(i + 1)
                             .arg(c.used)
                             .arg(c.name)
                             .arg(c.lower)
                             .arg(c.upper)
                             .arg(rgb(c.fillRed, c.fillGreen, c.fillBlue))
                             .arg(c.pattern)
                             .arg(rgb(c.hatchRed, c.hatchGreen, c.hatchBlue));
        }
        for (const DrawEntry& e : drawing.entries)
            seen.read << "entry " + e.code + "=" + rgb(e.fillRed, e.fillGreen, e.fillBlue) + "/" +
                             rgb(e.hatchRed, e.hatchGreen, e.hatchBlue) + "/" + QString::number(e.pattern);
        const struct {
            const char* code;
            int x, y;  // the lower left corner of its square
        } areas[] = {{"25201", 1000, 1000}, {"25202", 1100, 1000}, {"25203", 1200, 1000},
                     {"25204", 1000, 1100}, {"25206", 1100, 1100}, {"26101", 1300, 1000}};
        for (const auto& a : areas) {
            std::set<uint32_t> colours;
            for (int x = a.x + 5; x < a.x + 25; ++x)
                for (int y = a.y + 5; y < a.y + 25; ++y)
                    colours.insert(bgrFromColor(surface.image().pixelColor(x - 950, 1250 - y)));
            QStringList names;
            for (uint32_t c : colours) names << rgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            seen.read << "pixel " + QLatin1String(a.code) + "=" + names.join(',');
        }
        // The bottom edge of each area: a prefecture outline over it, or the area boundary.
        for (const auto& a : areas) {
            const uint32_t c = bgrFromColor(surface.image().pixelColor(a.x + 50 - 950, 1250 - a.y));
            seen.read << "edge " + QLatin1String(a.code) + "=" + rgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
        QStringList labels;
        for (const MapLabel& l : drawing.Labels()) labels << l.text;
        seen.read << "labels=" + labels.join(',');

        const auto userAfter = Snapshot(box.host("Data/Source"));
        expectUnchanged(user, userAfter, seen.read);
        expectUnchanged(library, Snapshot(box.host("SysData")), seen.read);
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
        case Road::Control:
        case Road::LegendPanel: return openPanel(row);
        case Road::ControlMap:
        case Road::LegendMap:
        case Road::Result:
        case Road::LibraryMap: return drawMap(row);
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
    // A file that appears beside the user's is one the row names.
    for (const QString& item : seen.read) {
        if (item.startsWith("new ")) {
            EXPECT_TRUE(row.read.contains(item)) << item.toStdString();
        }
    }
    for (const QString& item : row.read)
        EXPECT_TRUE(seen.read.contains(item)) << item.toStdString() << "\nnot in:\n"
                                              << seen.read.join('\n').toStdString();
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
