// The view arithmetic along y: boxes far from square and drags and clicks that move in y,
// so that a y computed from x (or with the wrong sign) shows. The numbers are worked by hand.
#include "MapView.h"

#include <gtest/gtest.h>

namespace velatra {
namespace {

TEST(MapViewAxes, ABoxFarFromSquareKeepsEachAxisToItself)
{
    struct Case {
        const char* what;
        int32_t xMin, xMax, yMin, yMax;
        int32_t mapX0, mapW, mapY0, mapH;
        double drawWidth, drawHeight;
    };
    // Margin 0.1 on a canvas 3000 by 2000. Width 20000, height 2000: MapW 22000, MapH 2200,
    // X0 10000 - 22000 * 0.05 = 8900, Y0 5000 - 2200 * 0.05 = 4890; 22000 >= 2200 / 0.8, so the
    // drawing takes the full width 3000 and is 2200 * 3000 * 0.8 / 22000 = 240 high.
    // Width 1000, height 20000: MapW 1100, MapH 22000, X0 1000 - 55 = 945, Y0 4000 - 1100 = 2900;
    // 1100 < 27500, so the full height 2000 and a width of 1100 * 2000 / 22000 / 0.8 = 125.
    const Case cases[] = {
        {"wide", 10000, 30000, 5000, 7000, 8900, 22000, 4890, 2200, 3000, 240},
        {"tall", 1000, 2000, 4000, 24000, 945, 1100, 2900, 22000, 125, 2000},
    };
    for (const Case& c : cases) {
        MapView view;
        view.KenXMin[20] = c.xMin;
        view.KenXMax[20] = c.xMax;
        view.KenYMin[20] = c.yMin;
        view.KenYMax[20] = c.yMax;
        view.KenDraw[20] = true;
        ASSERT_TRUE(view.SetMapExtent(0.1f, 3000, 2000)) << c.what;
        EXPECT_EQ(view.MapX0, c.mapX0) << c.what;
        EXPECT_EQ(view.MapW, c.mapW) << c.what;
        EXPECT_EQ(view.MapY0, c.mapY0) << c.what;
        EXPECT_EQ(view.MapH, c.mapH) << c.what;
        EXPECT_DOUBLE_EQ(view.DrawWidth, c.drawWidth) << c.what;
        EXPECT_DOUBLE_EQ(view.DrawHeight, c.drawHeight) << c.what;
    }
}

// A view 1000 by 500 map units drawn 1000 by 400 canvas units: one canvas unit is 1 map unit
// in x and 1.25 in y, so a y taken from the x axis gives other numbers.
MapView OblongView()
{
    MapView view;
    view.MapX0 = 0;
    view.MapY0 = 0;
    view.MapW = 1000;
    view.MapH = 500;
    view.DrawWidth = 1000;
    view.DrawHeight = 400;
    view.PanMode = true;
    view.LegendX = 10;
    view.LegendY = 10;
    return view;
}

TEST(MapViewAxes, AVerticalDragMovesTheMapDownTwiceItsDistance)
{
    MapView view = OblongView();
    // Down by 60: MapY0 = 0 + 2 * 500 * 60 / 400 = 150, and the map moves 120 canvas units down.
    view.MouseDown(1, 1500, 100);
    EXPECT_EQ(view.MouseUp(1500, 160), MapView::Dragged::Map);
    EXPECT_EQ(view.MapY0, 150);
    EXPECT_EQ(view.MapX0, 0);
    EXPECT_DOUBLE_EQ(view.CanvasY(250), 400 - 400 * (250 - 150) / 500.0);  // 320, was 200

    // Up by 60 from inside the legend square moves only the legend, up by 60.
    view.MouseDown(1, 500, 500);
    EXPECT_EQ(view.MouseUp(500, 440), MapView::Dragged::Legend);
    EXPECT_EQ(view.LegendY, -50);
    EXPECT_EQ(view.LegendX, 10);
    EXPECT_EQ(view.MapY0, 150);
}

TEST(MapViewAxes, AClickInAnOblongViewCentresOnItsPoint)
{
    MapView view = OblongView();
    // Canvas (300, 100) is map (300, (400 - 100) * 500 / 400) = (300, 375). Halved: 500 by 250,
    // X0 300 - 250 = 50, Y0 375 - 125 = 250.
    view.MouseDown(1, 300, 100);
    EXPECT_EQ(view.MouseUp(300, 130), MapView::Dragged::Nothing);
    ASSERT_TRUE(view.Click(2));
    EXPECT_EQ(view.MapW, 500);
    EXPECT_EQ(view.MapH, 250);
    EXPECT_EQ(view.MapX0, 50);
    EXPECT_EQ(view.MapY0, 250);
}

}  // namespace
}  // namespace velatra
