// The prefectures that DrawArea names make up the view: the drawing raises
// their flags and the view spans their boxes in the shipped MaxMin.dat.
#include "CoordLibrary.h"
#include "DrawingFixture.h"
#include "MapDrawing.h"
#include "MapView.h"

#include "platform/fs.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velatra {
namespace {

using namespace velatra::testing;

TEST(MapDrawingExtent, DrawAreaTargetsGiveTheBoxOfTheirPrefectures)
{
    const MaxMinFile maxMin = readMaxMin(platform::fs::fromHost(std::filesystem::path(VELATRA_SOURCE_DIR) /
                                                                "installers/payload/SysData/coord/MaxMin.dat"));
    ASSERT_TRUE(maxMin.ok());
    ASSERT_TRUE(maxMin.faults.empty());

    QString all;
    for (int k = 1; k <= 47; ++k) all += QString::number(k) + ",";
    // The boxes as MaxMin.dat records them: XMax, XMin, YMax, YMin.
    const struct {
        const char* what;
        const char* countLine;  // the level: 2, 4 or 5 digits
        QString drawArea;
        CoordBox box;
    } cases[] = {
        {"Okinawa alone (record 47)", "47201,1,2", "47", {7278, 733, 9462, 4855}},
        {"Hokkaido alone (record 1)", "01101,1,2", "1", {18998, 13521, 30628, 25623}},
        {"Kagoshima and Okinawa", "46201,1,2", "46,47", {7278, 733, 14764, 4855}},
        {"Tokyo and Okinawa, an empty field between", "4701,1,2", "13,,47", {13977, 733, 19078, 4855}},
        {"the Kinki prefectures", "25201,1,2", "25,26,27,28,29,30", {11275, 9558, 18935, 16122}},
        {"all 47: the country's box (record 0)", "47201,1,2", all, {18998, 733, 30628, 4855}},
        {"prefecture level: the country", "47,1,2", "47", {18998, 733, 30628, 4855}},
    };
    // A map is drawn of each: one area in the report, a legend, the medical
    // areas of the library.
    write(kData + "\\tmp.rng$1", legendLines());
    write(kData + "\\SysData\\Coord\\Iryou.dat", {"4701,201"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString countLine = QString::fromUtf8(c.countLine);
        write(kData + "\\count.dat", {countLine});
        write(kData + "\\result.SMR", reportHead()
                                          << reportLine(1, countLine.section(',', 0, 0).toInt(), 1, 2, 10, 10));
        DrawInputs in;
        in.controlText = "CalcData<1,C:\\Velatra\\count.dat>\r\nDrawObject<DrawObj.dat>\r\nDrawArea<" + c.drawArea +
                         ">\r\nDrawData<C:\\Velatra\\result.SMR,2,0,5,0,2>\r\nRangeFile<C:\\Velatra\\t_SMR.rng>\r\n";
        in.dataPath = kData;
        in.windowNumber = 1;
        MapDrawing drawing;
        const DrawOutcome drawn = drawing.Draw(in);
        ASSERT_TRUE(drawn.loaded);
        ASSERT_TRUE(drawn.drawAreaGiven);

        MapView view;
        view.SetBoxes(maxMin.boxes);
        view.KenDraw = drawing.KenDraw;
        if (!view.SetMapExtent(0.0f, 15000, 15000)) {
            ADD_FAILURE() << "no prefecture flagged";
            continue;
        }
        EXPECT_EQ(view.MapX0, c.box.xMin);
        EXPECT_EQ(view.MapW, c.box.xMax - c.box.xMin);
        EXPECT_EQ(view.MapY0, c.box.yMin);
        EXPECT_EQ(view.MapH, c.box.yMax - c.box.yMin);
    }
}

}  // namespace
}  // namespace velatra
