/*
 * Checks that control text is read and written consistently. ReadControlTags pulls each key's
 * value from the text, and SplitControlPath splits a path into folder and name. ControlFileLines
 * writes ControlFileFields as fixed-order key lines, and CheckControlFields refuses any value that
 * would read back differently. Most tests start from sample(), change a field or two, and check
 * the written lines or the refusal.
 */
#include "ControlFile.h"

#include "Common.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(ControlFile, TagsAreFoundAnywhereAndAbsentOnesAreNullopt)
{
    // The leading "xx " shows that a key need not start a line. A GeoFile with no closing ">"
    // still counts as present, not as nullopt.
    const ControlFileTags tags = ReadControlTags("xx CalcData<1,a,b,1,2,3>\r\nDrawArea<>\r\nGeoFile<g.dat");
    ASSERT_TRUE(tags.calcData);
    EXPECT_EQ(*tags.calcData, "1,a,b,1,2,3");
    ASSERT_TRUE(tags.drawArea);
    EXPECT_EQ(*tags.drawArea, "");
    ASSERT_TRUE(tags.geoFile);
    EXPECT_EQ(*tags.geoFile, "");  // no ">" follows
    EXPECT_FALSE(tags.drawObject);
    EXPECT_FALSE(tags.mergerFile);
}

TEST(ControlFile, BareNamesGetTheSourceFolder)
{
    // A name without a backslash gets the data root plus "\data\source\". A full path splits at
    // its last backslash, so "D:\x\kenA.dat" gives folder "D:\x\".
    const SplitPath bare = SplitControlPath("kenA.dat", "C:\\Velatra");
    EXPECT_EQ(bare.name, "kenA.dat");
    EXPECT_EQ(bare.folder, "C:\\Velatra\\data\\source\\");
    const SplitPath full = SplitControlPath("D:\\x\\kenA.dat", "C:\\Velatra");
    EXPECT_EQ(full.folder, "D:\\x\\");
    const SplitPath empty = SplitControlPath("", "C:\\Velatra");
    EXPECT_EQ(empty.name, "");
}

// Every field is filled, so every line is written. The padding on txtDat "kenA.dat " and seed "
// 123 " is trimmed by the writer, giving "kenA.dat" and "123" in CalcData.
ControlFileFields sample()
{
    ControlFileFields f;
    f.method = 3;
    f.pathDat = "C:\\d\\";
    f.txtDat = "kenA.dat ";
    f.pathOut = "C:\\o\\";
    f.txtOut = "kenA.WXL";
    f.dataType = 2;
    f.seed = " 123 ";
    f.nloop = "999";
    f.fnmObject = "DrawObj.dat";
    f.areaList = "13,14";
    f.drawCol1 = "2";
    f.drawCol2 = "5";
    f.pathRng = "C:\\r\\";
    f.txtRng = "kenA_WXL.rng";
    f.pathGeo = "C:\\Velatra\\";
    f.txtGeo = "geo.dat";
    f.merger = true;
    f.pathMgr = "C:\\Velatra\\";
    f.txtMgr = "Merger.dat";
    return f;
}

TEST(ControlFile, WriterPutsEveryKeyInOrder)
{
    // With merger true, MergerFile starts with 1. The result path pathOut plus txtOut appears in
    // both CalcData and DrawData.
    EXPECT_EQ(ControlFileLines(sample()), QStringList({
                                              "CalcData<3,C:\\d\\kenA.dat,C:\\o\\kenA.WXL,2,123,999>",
                                              "DrawObject<DrawObj.dat>",
                                              "DrawArea<13,14>",
                                              "DrawData<C:\\o\\kenA.WXL,2,0,5,0,2>",
                                              "RangeFile<C:\\r\\kenA_WXL.rng>",
                                              "GeoFile<C:\\Velatra\\geo.dat>",
                                              "MergerFile<1,C:\\Velatra\\Merger.dat>",
                                          }));
}

// A txtOut of only spaces counts as blank and drops both CalcData and DrawData, even though txtDat
// is set. DrawObject and DrawArea stay, the latter with an empty list.
TEST(ControlFile, BlankBoxesLeaveTheirLinesOut)
{
    ControlFileFields f = sample();
    f.txtOut = "  ";
    f.txtRng.clear();
    f.txtGeo.clear();
    f.txtMgr.clear();
    f.areaList.clear();
    EXPECT_EQ(ControlFileLines(f), QStringList({"DrawObject<DrawObj.dat>", "DrawArea<>"}));
}

// A zero method or data type writes an empty item instead of dropping it. The value therefore
// still splits into six items, so later items keep their positions.
TEST(ControlFile, NoMethodOrTypeKeepsTheFieldInPlace)
{
    ControlFileFields f = sample();
    f.method = 0;
    f.dataType = 0;
    const QString line = ControlFileLines(f).first();
    EXPECT_EQ(line, "CalcData<,C:\\d\\kenA.dat,C:\\o\\kenA.WXL,,123,999>");
    const QString value = *ReadControlTags(line).calcData;
    EXPECT_EQ(value.split(',').size(), 6);
}

TEST(ControlFile, ValuesThatCannotBeReadBackAreRefusedByField)
{
    // Each case breaks one field of the sample and gives the label the refusal must begin with.
    const struct {
        void (*change)(ControlFileFields&);
        const char* field;
    } cases[] = {
        {[](ControlFileFields& f) { f.txtDat = "a,b.dat"; }, "死亡数等"},
        {[](ControlFileFields& f) { f.pathOut = "C:\\<x>\\"; }, "計算結果"},
        {[](ControlFileFields& f) { f.seed = "1,2"; }, "初期値"},
        {[](ControlFileFields& f) { f.nloop = "9>"; }, "繰返数"},
        {[](ControlFileFields& f) { f.txtRng = "x\u00e9.rng"; }, "凡例ファイル名"},
        {[](ControlFileFields& f) { f.txtGeo = "g,1.dat"; }, "緯度・経度"},
        {[](ControlFileFields& f) { f.pathMgr = "C:\\<\\"; }, "市区町村合併"},
        {[](ControlFileFields& f) { f.fnmObject = "a>b"; }, "作図ファイル"},
        // A key name before its own line is found there first by every reader.
        {[](ControlFileFields& f) { f.pathDat = "C:\\GeoFile\\"; }, "死亡数等"},
        {[](ControlFileFields& f) { f.pathOut = "C:\\RangeFile\\"; }, "計算結果"},
        {[](ControlFileFields& f) { f.seed = "DrawArea"; }, "初期値"},
        {[](ControlFileFields& f) { f.nloop = "MergerFile"; }, "繰返数"},
        {[](ControlFileFields& f) { f.fnmObject = "DrawData.dat"; }, "作図ファイル"},
        {[](ControlFileFields& f) { f.txtRng = "GeoFile.rng"; }, "凡例ファイル名"},
        {[](ControlFileFields& f) { f.pathGeo = "C:\\MergerFile\\"; }, "緯度・経度"},
        // A key the writer leaves out must not be found in a value either.
        {[](ControlFileFields& f) {
             // With GeoFile's line left out, "GeoFile" in the merger path would be the first
             // GeoFile a reader meets.
             f.txtGeo.clear();
             f.pathMgr = "C:\\GeoFile\\";
         },
         "市区町村合併"},
        {[](ControlFileFields& f) {
             // Clearing txtOut drops CalcData, so a "CalcData" inside DrawObject's value would be
             // taken for that key.
             f.txtOut.clear();
             f.fnmObject = "CalcData";
         },
         "作図ファイル"},
        // Without CalcData the result path stands only in DrawData, after
        // DrawObject's value that holds the key first.
        {[](ControlFileFields& f) {
             f.txtDat.clear();
             f.fnmObject = "DrawArea";
             f.pathOut = "C:\\DrawArea\\";
         },
         "作図ファイル"},
    };
    // The untouched sample passes, so each refusal below comes from its own change alone.
    EXPECT_FALSE(CheckControlFields(sample()));
    for (const auto& c : cases) {
        ControlFileFields f = sample();
        c.change(f);
        const auto problem = CheckControlFields(f);
        ASSERT_TRUE(problem) << c.field;
        // The check names the first failing field at the start of its message.
        EXPECT_TRUE(problem->startsWith(QString::fromUtf8(c.field))) << problem->toStdString();
    }
    // A value the writer leaves out is not checked.
    ControlFileFields f = sample();
    // Only GeoFile holds pathGeo, and an empty txtGeo drops that line, so a comma in pathGeo is
    // never written.
    f.txtGeo.clear();
    f.pathGeo = "C:\\,\\";
    EXPECT_FALSE(CheckControlFields(f));
}

TEST(ControlFile, KeyNamesThatCannotMisleadAReaderAreAccepted)
{
    // After its own line, or in other letter case, a key name reads back as written.
    void (*const changes[])(ControlFileFields&) = {
        [](ControlFileFields& f) { f.pathDat = "C:\\CalcData\\"; },
        [](ControlFileFields& f) { f.pathMgr = "C:\\GeoFile\\"; },
        [](ControlFileFields& f) { f.txtGeo = "DrawArea.dat"; },
        [](ControlFileFields& f) { f.pathDat = "C:\\geofile\\"; },
    };
    // Each change is accepted, and the value also reads back unchanged through the real reader.
    for (auto change : changes) {
        ControlFileFields f = sample();
        change(f);
        const auto problem = CheckControlFields(f);
        EXPECT_FALSE(problem) << problem->toStdString();
        const ControlFileTags tags = ReadControlTags(ControlFileLines(f).join("\r\n"));
        // Item 2 of CalcData is the data file, for example "C:\d\kenA.dat" in the sample.
        EXPECT_EQ(GetItemComma(*tags.calcData, 2), (f.pathDat + f.txtDat).trimmed());
        EXPECT_EQ(*tags.geoFile, (f.pathGeo + f.txtGeo).trimmed());
    }
}

}  // namespace
}  // namespace velatra
