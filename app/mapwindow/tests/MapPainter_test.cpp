#include "DrawingFixture.h"
#include "MapDrawing.h"
#include "MapView.h"

#include "platform/fs.h"
#include "platform/picture_surface.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace velatra {
namespace {

using namespace velatra::testing;
using platform::bgrFromColor;
using platform::packBgr;
using platform::PictureSurface;

constexpr uint32_t kCanvas = packBgr(128, 0, 128);
constexpr uint32_t kBlue = packBgr(0, 0, 255);
constexpr uint32_t kGreen = packBgr(0, 255, 0);
constexpr uint32_t kRed = packBgr(255, 0, 0);
constexpr uint32_t kWhite = packBgr(255, 255, 255);
constexpr uint32_t kLake = packBgr(160, 200, 255);
constexpr uint32_t kTarget = packBgr(10, 20, 30);
constexpr uint32_t kOther = packBgr(100, 100, 100);
constexpr uint32_t kBoundary = packBgr(192, 192, 192);

// 500 x 300 pixels showing x 950-1450, y 950-1250 at one unit a pixel:
// map (x, y) is pixel (x - 950, 1250 - y).
std::unique_ptr<PictureSurface> surface()
{
    auto s = std::make_unique<PictureSurface>();
    s->resize(500, 300);
    s->setBackColor(kCanvas);
    s->Scale(950, 1250, 1450, 950);
    return s;
}

uint32_t at(const PictureSurface& s, int mapX, int mapY)
{
    return bgrFromColor(s.image().pixelColor(mapX - 950, 1250 - mapY));
}

PaintSettings settings(bool mergers = false)
{
    PaintSettings p;
    p.mergersOn = mergers;
    p.BColLakeRed = 160, p.BColLakeGre = 200, p.BColLakeBlu = 255;
    p.BColMKenRed = 10, p.BColMKenGre = 20, p.BColMKenBlu = 30;
    p.BColSKenRed = 100, p.BColSKenGre = 100, p.BColSKenBlu = 100;
    p.BColAreaRed = 192, p.BColAreaGre = 192, p.BColAreaBlu = 192;
    return p;
}

class MapPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeLibrary();
        write(kData + "\\tmp.rng$1", legendLines());
        write(kData + "\\tmp.mgr$1", {"25900,新市,,,25201,25202"});
    }

    // Municipalities with mergers on (no check against the label lists):
    // 25201 blue, 25202 red twice, 25203 green with a red hatch (names),
    // 25204 no class, 25205 without a block, 25206 red; 26101 not drawn.
    void drawMunicipalities(MapDrawing& d, bool merged = false)
    {
        DrawInputs in = MunicipalityInputs({reportLine(1, merged ? 25900 : 25201, 1, 1, 10, 10),
                                            reportLine(2, 25202, 1, 1, 150, 150), reportLine(3, 25202, 1, 1, 150, 150),
                                            reportLine(4, 25203, 1, 1, 75, 75), reportLine(5, 25204, 1, 1, 999, 999),
                                            reportLine(6, 25205, 1, 1, 10, 10), reportLine(7, 25206, 1, 1, 120, 120)});
        in.objKen = "25";
        ASSERT_TRUE(d.Draw(in).messages.empty());
    }
};

TEST_F(MapPainterTest, ClassColoursWhiteLakeHatchAndNoBlankingAfterAMissingOrDuplicateEntry)
{
    MapDrawing d;
    drawMunicipalities(d);
    auto s = surface();
    d.Paint(*s, settings());
    EXPECT_EQ(at(*s, 1015, 1015), kBlue);    // 25201 beside the lake
    EXPECT_EQ(at(*s, 1050, 1050), kLake);    // the lake over 25201
    EXPECT_EQ(at(*s, 1150, 1050), kRed);     // 25202
    EXPECT_EQ(at(*s, 1050, 1150), kWhite);   // 25204: no class
    EXPECT_EQ(at(*s, 1150, 1150), kRed);     // 25206, after a duplicate and a code without a block
    EXPECT_EQ(at(*s, 1350, 1050), kCanvas);  // 26101: not in the result
    std::set<uint32_t> hatch;
    for (int x = 1210; x < 1290; ++x)
        for (int y = 1010; y < 1030; ++y) hatch.insert(at(*s, x, y));  // below the label
    EXPECT_EQ(hatch, (std::set<uint32_t>{kGreen, kRed}));
    EXPECT_EQ(at(*s, 1100, 1050), kBoundary);  // between 25201 and 25202
    // Prefecture outlines: the target over the other where they meet.
    EXPECT_EQ(at(*s, 1050, 1000), kTarget);
    EXPECT_EQ(at(*s, 1300, 1050), kTarget);
    EXPECT_EQ(at(*s, 1350, 1100), kOther);
}

// The prefecture outlines of a window whose view is still empty compute it
// first, from the drawing's prefectures, the margin and the canvas, and go
// where that view puts them; a view already there (a zoom) stays as it is.
TEST_F(MapPainterTest, TheOutlinesComputeAViewStillEmptyFirst)
{
    MapDrawing d;
    drawMunicipalities(d);  // prefecture 25
    ASSERT_TRUE(d.KenDraw[25]);
    MapView view;
    view.KenXMin[25] = 950, view.KenXMax[25] = 1450, view.KenYMin[25] = 950, view.KenYMax[25] = 1250;
    PaintSettings st = settings();
    st.view = &view;
    st.DrawYohaku = 0;
    auto outlines = [&](PictureSurface& s, const PaintSettings& with) {
        s.resize(500, 300);
        s.setBackColor(kCanvas);
        d.DrawKenOutline(s, with);
        return s.image();
    };

    // 500 by 300 units on 500 by 300 pixels: the width fills the canvas, the
    // height is drawn 0.8 times as long, down to y = 875 at the canvas's foot.
    PictureSurface unscaled, scaled;
    const QImage computed = outlines(unscaled, st);
    EXPECT_EQ(view.MapX0, 950);
    EXPECT_EQ(view.MapY0, 950);
    EXPECT_EQ(view.MapW, 500);
    EXPECT_EQ(view.MapH, 300);
    EXPECT_EQ(unscaled.scaleLeft(), 950.0f);
    EXPECT_EQ(unscaled.scaleTop(), 1250.0f);
    scaled.Scale(950, 1250, 1450, 875);
    EXPECT_EQ(computed, outlines(scaled, settings()));
    EXPECT_EQ(bgrFromColor(computed.pixelColor(250, 200)), kTarget);  // 25's foot, y = 1000

    // Zoomed: the view and the surface's scale stay.
    view.MapX0 = 1000, view.MapY0 = 1000, view.MapW = 250, view.MapH = 150;
    const MapView zoomed = view;
    PictureSurface zoomedSurface;
    zoomedSurface.resize(500, 300);
    ASSERT_TRUE(ScaleToView(zoomedSurface, view));
    const float left = zoomedSurface.scaleLeft(), top = zoomedSurface.scaleTop();
    outlines(zoomedSurface, st);
    EXPECT_EQ(view.MapX0, zoomed.MapX0);
    EXPECT_EQ(view.MapY0, zoomed.MapY0);
    EXPECT_EQ(view.MapW, zoomed.MapW);
    EXPECT_EQ(view.MapH, zoomed.MapH);
    EXPECT_EQ(zoomedSurface.scaleLeft(), left);
    EXPECT_EQ(zoomedSurface.scaleTop(), top);
}

TEST_F(MapPainterTest, EachEntryPaintsTheBlocksOfItsCode)
{
    // Every painted block of more than 30 points gets a label with its header
    // code, so the labels list the blocks painted, in order.
    struct Case {
        std::vector<QString> entries;
        std::vector<QString> painted;
    };
    const std::vector<Case> cases = {
        // a duplicate and a code without a block shift nothing after them
        {{"25201", "25202", "25202", "25204", "25205", "25206"}, {"25201", "25202", "25204", "25206", "25206"}},
        // two codes in a row without a block, then a block right after
        {{"25199", "25200", "25201"}, {"25201"}},
        // a code that reads as 0 is passed over
        {{"0", "25203"}, {"25203"}},
        // lakes sort last and have a pass of their own
        {{"25201", "25206", "25002"}, {"25201", "25206", "25206", "25002"}},
        // a prefecture entry paints every block of its prefecture file
        {{"25", "26"}, {"25000", "25001", "26000"}},
        // a prefecture without a file
        {{"48101", "25203"}, {"25203"}},
    };
    MapDrawing d;
    drawMunicipalities(d);
    PaintSettings codes = settings();
    codes.FlgDrawCtvCode = true;
    for (const Case& c : cases) {
        d.entries.clear();
        for (const QString& code : c.entries) d.entries.push_back(DrawEntry{code, 1, 2, 3, 4, 5, 6, 1, QString()});
        auto s = surface();
        d.PaintAreas(*s, codes);
        std::vector<QString> painted;
        for (const MapLabel& l : d.Labels()) painted.push_back(l.text);
        EXPECT_EQ(painted, c.painted) << c.entries.front().toStdString();
    }
}

TEST_F(MapPainterTest, AnEntryWithoutACodeIsSkippedNotTheEndOfPainting)
{
    MapDrawing d;
    drawMunicipalities(d);
    d.entries.insert(d.entries.begin(), DrawEntry{"0", 0, 0, 0, 255, 255, 255, 0, QString()});
    auto s = surface();
    d.Paint(*s, settings());
    EXPECT_EQ(at(*s, 1150, 1050), kRed);
    EXPECT_EQ(at(*s, 1050, 1050), kLake);
}

// A coordinate that no 32-bit integer holds as an absolute value is a fault
// of the library file: the drawing names the file, the line and the
// procedure, and the painters pass over the record.
TEST_F(MapPainterTest, CoordinatesBeyondThirtyTwoBitsAreReportedAndSkipped)
{
    const QString coord = kData + "\\SysData\\Coord\\";
    auto insertAfter = [](const QString& path, const QString& after, const QString& record) {
        QStringList lines = platform::text::readLines(path).lines;
        const qsizetype at = lines.indexOf(after) + 2;
        lines.insert(at, record);
        write(path, lines);
        return at + 1;
    };
    const qsizetype areaLine =
        insertAfter(coord + "25.dat", QString::fromUtf8("25202,99999999滋賀県彦根市"), "-2147483649,-1050");
    const qsizetype outlineLine =
        insertAfter(coord + "26sk.dat", QString::fromUtf8("26000,99999999京都府"), "2147483648,-2147483648");

    MapDrawing d;
    DrawInputs in = MunicipalityInputs({reportLine(1, 25202, 1, 1, 150, 150)});
    in.objKen = "25";
    const DrawOutcome out = d.Draw(in);
    ASSERT_EQ(out.messages.size(), 2u);
    EXPECT_EQ(out.messages[0].text, "ファイル：C:\\Velatra\\SysData\\Coord\\25.datの" + QString::number(areaLine) +
                                        "行目は座標の値が大きすぎるため、読み飛ばします\r\nerror:PaintAreas\r\n");
    EXPECT_EQ(out.messages[1].text, "ファイル：C:\\Velatra\\SysData\\Coord\\26sk.datの" + QString::number(outlineLine) +
                                        "行目は座標の値が大きすぎるため、読み飛ばします\r\nerror:DrawKenOutline\r\n");
    EXPECT_EQ(out.messages[0].icon, platform::ui::Icon::Critical);

    auto s = surface();
    d.Paint(*s, settings());
    EXPECT_EQ(at(*s, 1150, 1050), kRed);
    EXPECT_EQ(at(*s, 1100, 1050), kBoundary);
    EXPECT_EQ(at(*s, 1015, 1085), kCanvas);  // 25201 is not in the drawing list
}

TEST_F(MapPainterTest, MergedPiecesArePaintedOverWithMergersOnAndKeptWithThemOff)
{
    MapDrawing d;
    drawMunicipalities(d, true);  // 25900 = 25201 + 25202, blue
    auto on = surface();
    d.Paint(*on, settings(true));
    EXPECT_EQ(at(*on, 1150, 1050), kBlue);
    EXPECT_EQ(at(*on, 1100, 1050), kBlue);
    EXPECT_EQ(at(*on, 1150, 1100), kBoundary);  // 25202 | 25206: not merged
    auto off = surface();
    d.Paint(*off, settings(false));
    EXPECT_EQ(at(*off, 1100, 1050), kBoundary);
}

// A municipal map drawn with mergers; the next drawing, mergers still on,
// stops before it writes a work file: the map it keeps has its merged outlines.
TEST_F(MapPainterTest, ADrawingThatWritesNoWorkFileKeepsTheMergedOutlinesOfTheMapItKeeps)
{
    const struct {
        const char* stop;
        const char* deleted;
    } cases[] = {
        {"result file missing", "\\result.SMR"},
        {"merger working file missing", "\\tmp.mgr$1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        SetUp();
        MapDrawing d;
        drawMunicipalities(d, true);  // 25900 = 25201 + 25202, blue
        ASSERT_EQ(d.OutlinePieces().size(), 1u);
        DrawInputs next = MunicipalityInputs({reportLine(1, 25202, 1, 1, 150, 150)});
        next.objKen = "25";
        platform::fs::DeleteFile(kData + c.deleted);
        EXPECT_FALSE(d.Draw(next).loaded);
        EXPECT_EQ(d.OutlinePieces().size(), 1u);
        auto s = surface();
        d.Paint(*s, settings(true));
        EXPECT_EQ(at(*s, 1150, 1050), kBlue);
        EXPECT_EQ(at(*s, 1100, 1050), kBlue);  // the merged outline over the shared boundary
    }
}

TEST_F(MapPainterTest, AnotherWindowsDrawingChangesNothingThisWindowShows)
{
    MapDrawing first;
    drawMunicipalities(first, true);  // merged, targets "25"
    // The second window draws without mergers for prefecture 26: the shared
    // work file and "WOutLine.dat" are rewritten and deleted.
    write(kData + "\\count.dat", {"25201,1,2"});
    write(kData + "\\result.SMR", reportHead() + QStringList{reportLine(1, 26101, 1, 1, 150, 150)});
    DrawInputs in;
    in.controlText = "CalcData<1,C:\\Velatra\\count.dat>\r\nDrawObject<DrawObj.dat>\r\nDrawArea<26>\r\n"
                     "DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>\r\nRangeFile<C:\\Velatra\\t_SMR.rng>\r\n";
    in.dataPath = kData;
    in.windowNumber = 1;
    in.objKen = "26";
    MapDrawing second;
    second.Draw(in);
    ASSERT_FALSE(platform::fs::FileExists(kData + "\\WOutLine.dat"));

    auto s = surface();
    first.Paint(*s, settings(true));
    EXPECT_EQ(at(*s, 1150, 1050), kBlue);
    EXPECT_EQ(at(*s, 1100, 1050), kBlue);    // its merged outline
    EXPECT_EQ(at(*s, 1350, 1050), kCanvas);  // 26101 is the other window's
    EXPECT_EQ(at(*s, 1050, 1000), kTarget);  // its own target prefecture
    EXPECT_EQ(at(*s, 1350, 1100), kOther);
}

TEST_F(MapPainterTest, LegendSwatchesStackUnderTitleAndMethodForEnabledClassesOnly)
{
    MapDrawing d;
    drawMunicipalities(d);
    auto s = surface();
    s->Cls();
    d.DrawLegend(*s, settings());
    // Twips 15 to a pixel; LegendX, LegendY = 10: rows start at 410, 610, 810 twips.
    auto px = [&](int twipsX, int twipsY) { return bgrFromColor(s->image().pixelColor(twipsX / 15, twipsY / 15)); };
    EXPECT_EQ(px(160, 510), kBlue);
    EXPECT_EQ(px(160, 910), kRed);  // the disabled class takes no row
    std::set<uint32_t> hatch;
    for (int x = 60; x < 260; x += 15)
        for (int y = 640; y < 790; y += 15) hatch.insert(px(x, y));
    EXPECT_EQ(hatch, (std::set<uint32_t>{kGreen, kRed}));
    EXPECT_EQ(px(160, 1110), kCanvas);  // nothing below the last class
    EXPECT_EQ(MethodLabel("C:\\a\\x_SMR.rng"), "ＳＭＲ");
    EXPECT_EQ(MethodLabel("C:\\a\\x_EBR.rng"), "ＯＳＴＲＥＬ");
    EXPECT_EQ(MethodLabel("x_WXL.RNG"), "Wexleyの集積性");
    EXPECT_EQ(MethodLabel("x_BRK.rng"), "Brannockの集積性");
    EXPECT_EQ(MethodLabel("x_smr.rng"), "");
}

TEST_F(MapPainterTest, LabelsByBothRulesWithTextColourAndCentre)
{
    MapDrawing d;
    drawMunicipalities(d, true);
    auto s = surface();
    // Rule B: names of the class that asks for them, switches off.
    d.Paint(*s, settings());
    ASSERT_EQ(d.Labels().size(), 1u);
    EXPECT_EQ(d.Labels()[0].text, "長浜市");
    EXPECT_EQ(d.Labels()[0].red, 255);
    EXPECT_EQ(d.Labels()[0].green, 0);
    EXPECT_EQ(d.Labels()[0].blue, 255);

    // Rule A with both switches: code then name; a merged area's first source
    // by the merged-into code and name, its other sources with an empty text.
    PaintSettings both = settings();
    both.FlgDrawCtv = both.FlgDrawCtvCode = true;
    d.Paint(*s, both);
    std::vector<QString> texts;
    for (const MapLabel& l : d.Labels()) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<QString>{"25900新市", "", "25203長浜市", "25204近江八幡市", "25206守山市",
                                           "25206守山市", "25002"}));
    // 25202's 41 points: 40 round its centre (200, 200 pixels) and the
    // repeated start (150, 250), in twips.
    EXPECT_EQ(d.Labels()[1].x, 2982);
    EXPECT_EQ(d.Labels()[1].y, 3018);
}

TEST_F(MapPainterTest, PrefectureLevelPaintsEveryBlockOfThePrefectureFileAndNoOutlines)
{
    write(kData + "\\count.dat", {"25,1,2"});
    write(kData + "\\result.SMR",
          reportHead() + QStringList{reportLine(1, 25, 1, 1, 10, 10), reportLine(2, 26, 1, 1, 150, 150)});
    DrawInputs in;
    in.controlText = "CalcData<1,C:\\Velatra\\count.dat>\r\nDrawObject<DrawObj.dat>\r\nDrawArea<25,26>\r\n"
                     "DrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>\r\nRangeFile<C:\\Velatra\\t_SMR.rng>\r\n";
    in.dataPath = kData;
    in.windowNumber = 1;
    MapDrawing d;
    d.Draw(in);
    ASSERT_EQ(d.AreaMode, 1);
    auto s = surface();
    d.Paint(*s, settings());
    EXPECT_EQ(at(*s, 1050, 1050), kBlue);
    EXPECT_EQ(at(*s, 1250, 1150), kBlue);  // block 25001
    EXPECT_EQ(at(*s, 1350, 1050), kRed);
    EXPECT_EQ(at(*s, 1050, 1000), kTarget);  // boundaries in the target colour
}

TEST_F(MapPainterTest, AZoomPutsTheClickedAreaAtTheCentre)
{
    MapDrawing d;
    drawMunicipalities(d);
    auto s = surface();
    EXPECT_EQ(bgrFromColor(s->image().pixelColor(250, 150)), kCanvas);
    // The view halved and centred on 25206's centre (1150, 1150).
    s->Scale(1025, 1225, 1275, 1075);
    d.Paint(*s, settings());
    EXPECT_EQ(bgrFromColor(s->image().pixelColor(250, 150)), kRed);
    EXPECT_EQ(bgrFromColor(s->image().pixelColor(50, 150)), kWhite);  // 25204 to its left
}

TEST_F(MapPainterTest, MoreThanThreeThousandFourHundredLabelsAreAllPrinted)
{
    // 29201: 3500 small rings of 12 points each, in a class that prints names.
    QStringList p29 = header("29201", "奈良県奈良市");
    for (int i = 0; i < 3500; ++i) {
        const int x = 2000 + (i % 70) * 20, y = 2000 + (i / 70) * 20;
        for (int k = 0; k < 11; ++k) p29 << QStringLiteral("%1,%2").arg(x + k).arg(y + (k % 2) * 10);
        p29 << QStringLiteral("%1,%2").arg(x).arg(y) << "-1,-1";
    }
    write(kData + "\\SysData\\Coord\\29.dat", p29);
    MapDrawing d;
    drawMunicipalities(d);
    d.entries.push_back(DrawEntry{"29201", 0, 255, 0, 255, 0, 0, -4, QString()});
    auto s = surface();
    d.Paint(*s, settings());
    EXPECT_EQ(d.Labels().size(), 3501u);  // 長浜市 and every ring of 29201
    EXPECT_EQ(d.Labels().back().text, "奈良市");
}

}  // namespace
}  // namespace velatra

namespace velatra {
namespace {

// 29201 as one ring of `points` points on the square x 1150-1250, y 1050-1150
// (steps of 10 round its edges, no point twice), drawn alone in a blue class
// with the given pattern.
void drawOneRing(MapDrawing& d, int points, int16_t pattern)
{
    QStringList ring;
    const int cx[] = {1150, 1250, 1250, 1150}, cy[] = {1050, 1050, 1150, 1150};
    for (int i = 0; ring.size() < points; ++i) {
        const int edge = (i / 10) % 4, step = i % 10;
        const int x = cx[edge] + (cx[(edge + 1) % 4] - cx[edge]) / 10 * step;
        const int y = cy[edge] + (cy[(edge + 1) % 4] - cy[edge]) / 10 * step;
        ring << QStringLiteral("%1,%2").arg(x).arg(y);
    }
    write(kData + "\\SysData\\Coord\\29.dat", header("29201", "奈良県奈良市") + ring + QStringList{"-1,-1"});
    d.entries = {DrawEntry{"29201", 0, 0, 255, 0, 0, 0, pattern, QString()}};
}

TEST_F(MapPainterTest, LabelRulesAtTheirPointCounts)
{
    const struct {
        bool names, codes;
        int16_t pattern;
        int points;
        const char* label;  // nullptr: none
    } cases[] = {
        {true, false, 1, 30, nullptr},     // rule A needs more than 30 points
        {true, false, 1, 31, "奈良市"},    //
        {false, true, 1, 31, "29201"},     //
        {true, false, -4, 30, nullptr},    // a switch on: no rule B
        {true, false, -4, 31, "奈良市"},   //
        {false, false, -4, 10, nullptr},   // rule B needs 11 or more
        {false, false, -4, 11, "奈良市"},  //
        {false, false, 4, 11, nullptr},    // and a class that asks for names
        {false, false, -4, 40, "奈良市"},  // rule B has no upper bound
        {false, false, 1, 40, nullptr},    // both switches off, names not asked for
    };
    for (const auto& c : cases) {
        MapDrawing d;  // a fresh drawing reads the coordinate file afresh
        drawMunicipalities(d);
        drawOneRing(d, c.points, c.pattern);
        PaintSettings st = settings();
        st.FlgDrawCtv = c.names;
        st.FlgDrawCtvCode = c.codes;
        auto s = surface();
        d.PaintAreas(*s, st);
        const std::string what = std::to_string(c.points) + " points, pattern " + std::to_string(c.pattern) +
                                 ", names " + std::to_string(c.names) + ", codes " + std::to_string(c.codes);
        if (!c.label) {
            EXPECT_TRUE(d.Labels().empty()) << what;
            continue;
        }
        ASSERT_EQ(d.Labels().size(), 1u) << what;
        EXPECT_EQ(d.Labels()[0].text, c.label) << what;
    }
}

TEST_F(MapPainterTest, ALabelIsPrintedCentredOnItsPosition)
{
    // 40 points round the square, centred on map (1200, 1100): pixel (250, 150),
    // twips (3750, 2250). "奈良市" is 6 bytes in the ANSI code page and the font
    // 9 points, 180 twips high, so the text's box starts 6 * 180 / 4 = 270 twips
    // (18 pixels) left of the centre and 90 twips (6 pixels) above it: x 232 to 268.
    MapDrawing d;
    drawMunicipalities(d);
    drawOneRing(d, 40, 1);
    PaintSettings st = settings();
    st.FlgDrawCtv = true;
    auto s = surface();
    d.PaintAreas(*s, st);
    ASSERT_EQ(d.Labels().size(), 1u);
    EXPECT_EQ(d.Labels()[0].x, 3750);
    EXPECT_EQ(d.Labels()[0].y, 2250);

    // The ink: pixels inside the square that are not its blue fill.
    int left = 500, right = -1, top = 300, bottom = -1, yellow = 0;
    for (int px = 205; px < 295; ++px)
        for (int py = 105; py < 195; ++py) {
            const uint32_t c = bgrFromColor(s->image().pixelColor(px, py));
            if (c == kBlue) continue;
            left = std::min(left, px), right = std::max(right, px);
            top = std::min(top, py), bottom = std::max(bottom, py);
            if (c == packBgr(255, 255, 0)) ++yellow;  // 255 minus the fill
        }
    EXPECT_GT(yellow, 0);
    EXPECT_GE(left, 232);
    EXPECT_LE(left, 235);
    EXPECT_LE(right, 268);
    EXPECT_GE(right, 265);
    EXPECT_GE(top, 144);
    EXPECT_LE(bottom, 144 + 18);
}

}  // namespace
}  // namespace velatra
