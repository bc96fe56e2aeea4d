#include "CoordLibrary.h"
#include "MapView.h"

#include <gtest/gtest.h>

#include <limits>

namespace velatra {
namespace {

// A view of 1000 by 1000 map units from (0, 0) drawn on 1000 by 1000 canvas units.
MapView SquareView()
{
    MapView view;
    view.MapX0 = 0;
    view.MapY0 = 0;
    view.MapW = 1000;
    view.MapH = 1000;
    view.DrawWidth = 1000;
    view.DrawHeight = 1000;
    view.PanMode = true;
    view.LegendX = 10;
    view.LegendY = 10;
    return view;
}

TEST(MapView, TheMarginIsTakenFromTheEnlargedSize)
{
    MapView view;
    view.KenXMin[13] = 20000;
    view.KenXMax[13] = 30000;
    view.KenYMin[13] = 5000;
    view.KenYMax[13] = 15000;
    view.KenDraw[13] = true;
    ASSERT_TRUE(view.SetMapExtent(0.1f, 15000, 15000));
    EXPECT_EQ(view.MapW, 11000);
    EXPECT_EQ(view.MapX0, 20000 - 550);
    EXPECT_EQ(view.MapX0 + view.MapW - 30000, 450);  // left 550, right 450
    EXPECT_EQ(view.MapH, 11000);
    EXPECT_EQ(view.MapY0, 5000 - 550);
}

TEST(MapView, TheBoxSpansTheFlaggedPrefecturesOrTheCountry)
{
    MapView view;
    const int32_t boxes[4][4] = {
        {9000, 100, 8000, 200}, {3000, 1000, 4000, 2000}, {0, 0, 0, 0}, {6000, 2500, 5000, 1500}};
    for (int k = 0; k < 4; ++k) {
        view.KenXMax[k] = boxes[k][0];
        view.KenXMin[k] = boxes[k][1];
        view.KenYMax[k] = boxes[k][2];
        view.KenYMin[k] = boxes[k][3];
    }
    view.KenDraw[1] = view.KenDraw[3] = true;
    ASSERT_TRUE(view.SetMapExtent(0, 100, 100));
    EXPECT_EQ(view.MapX0, 1000);
    EXPECT_EQ(view.MapW, 5000);
    EXPECT_EQ(view.MapY0, 1500);
    EXPECT_EQ(view.MapH, 3500);

    view.KenDraw[0] = true;  // the country wins over the prefectures
    ASSERT_TRUE(view.SetMapExtent(0, 100, 100));
    EXPECT_EQ(view.MapX0, 100);
    EXPECT_EQ(view.MapW, 8900);
}

TEST(MapView, TheDrawingTakesTheFullHeightOrTheFullWidth)
{
    struct Case {
        int32_t width, height;
        double drawWidth, drawHeight;
    };
    // Canvas 3000 by 2000: a square view takes the full height and is drawn 1.25 times as wide;
    // a view twice as wide as high takes the full width and is drawn 2.5 times as wide.
    const Case cases[] = {{100, 100, 2500, 2000}, {200, 100, 3000, 1200}, {125, 100, 3000, 1920}};
    for (const Case& c : cases) {
        MapView view;
        view.KenXMax[1] = c.width;
        view.KenYMax[1] = c.height;
        view.KenDraw[1] = true;
        ASSERT_TRUE(view.SetMapExtent(0, 3000, 2000));
        EXPECT_DOUBLE_EQ(view.DrawWidth, c.drawWidth) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(view.DrawHeight, c.drawHeight) << c.width << "x" << c.height;
    }
}

TEST(MapView, AnExtentWithoutASoundBoxChangesNothing)
{
    struct Case {
        const char* what;
        bool flag;
        int32_t xMax, yMax;
        double innerWidth, innerHeight;
        float yohaku;
    };
    const Case cases[] = {
        {"no prefecture flagged", false, 100, 100, 1000, 1000, 0.1f},
        {"an empty box (no box file)", true, 0, 0, 1000, 1000, 0.1f},
        {"a zero canvas", true, 100, 100, 0, 1000, 0.1f},
        {"a negative canvas", true, 100, 100, 1000, -15, 0.1f},
        {"a margin of -100 %", true, 100, 100, 1000, 1000, -1.0f},
        {"a size past the 32-bit range", true, 30000, 30000, 1000, 1000, 1e6f},
    };
    for (const Case& c : cases) {
        MapView view = SquareView();
        view.KenXMax[5] = c.xMax;
        view.KenYMax[5] = c.yMax;
        view.KenDraw[5] = c.flag;
        EXPECT_FALSE(view.SetMapExtent(c.yohaku, c.innerWidth, c.innerHeight)) << c.what;
        EXPECT_EQ(view.MapW, 1000) << c.what;
        EXPECT_EQ(view.MapX0, 0) << c.what;
        EXPECT_EQ(view.DrawWidth, 1000) << c.what;
    }
}

TEST(MapView, TheTransformAndItsInverse)
{
    MapView view;
    view.MapX0 = 1000;
    view.MapY0 = 2000;
    view.MapW = 4000;
    view.MapH = 2000;
    view.DrawWidth = 8000;
    view.DrawHeight = 3200;
    EXPECT_DOUBLE_EQ(view.CanvasX(3000), 4000);
    EXPECT_DOUBLE_EQ(view.CanvasX(-3000), 4000);  // coordinates are taken without their sign
    EXPECT_DOUBLE_EQ(view.CanvasY(2000), 3200);   // the bottom of the view is the bottom of the drawing
    EXPECT_DOUBLE_EQ(view.CanvasY(4000), 0);
    EXPECT_DOUBLE_EQ(view.MapX(view.CanvasX(3500)), 3500);
    EXPECT_DOUBLE_EQ(view.MapY(view.CanvasY(2500)), 2500);

    MapView::UserScale scale;
    ASSERT_TRUE(view.ScaleFor(16000, 6400, scale));  // a canvas twice the drawing
    EXPECT_DOUBLE_EQ(scale.x1, 1000);
    EXPECT_DOUBLE_EQ(scale.x2, 9000);
    EXPECT_DOUBLE_EQ(scale.y1, 4000);
    EXPECT_DOUBLE_EQ(scale.y2, 0);
    EXPECT_FALSE(MapView().ScaleFor(100, 100, scale));
}

TEST(MapView, AClickZoomsAboutItsPoint)
{
    struct Case {
        int16_t button;
        float multi;
        int32_t width;
    };
    // A left click divides the size by the factor, a right click multiplies it, another
    // button or a factor of 1 only centres the view on the clicked point.
    const Case cases[] = {{1, 1.1f, 909}, {2, 1.1f, 1100}, {4, 1.1f, 1000}, {1, 1.0f, 1000}};
    for (const Case& c : cases) {
        MapView view = SquareView();
        view.MouseDown(c.button, 300, 800);  // map point (300, 200)
        EXPECT_EQ(view.MouseUp(310, 790), MapView::Dragged::Nothing);
        ASSERT_TRUE(view.Click(c.multi));
        EXPECT_EQ(view.MapW, c.width) << c.button;
        EXPECT_EQ(view.MapH, c.width) << c.button;
        EXPECT_NEAR(view.MapX0 + view.MapW / 2.0, 300, 0.5) << c.button;
        EXPECT_NEAR(view.MapY0 + view.MapH / 2.0, 200, 0.5) << c.button;
    }
}

TEST(MapView, ADragMovesTheMapTwiceItsDistanceAndTheLegendOnce)
{
    MapView view = SquareView();
    const double before = view.CanvasX(500);
    view.MouseDown(1, 1500, 400);  // right of the legend square (10 .. 1010)
    EXPECT_EQ(view.MouseUp(1560, 400), MapView::Dragged::Map);
    EXPECT_DOUBLE_EQ(view.CanvasX(500) - before, 120);
    EXPECT_FALSE(view.Click(1.1f));  // the release after a drag zooms nothing
    EXPECT_EQ(view.LegendX, 10);

    view.MouseDown(1, 500, 500);  // inside the legend square
    EXPECT_EQ(view.MouseUp(560, 500), MapView::Dragged::Legend);
    EXPECT_EQ(view.LegendX, 70);
    EXPECT_EQ(view.LegendY, 10);
    EXPECT_DOUBLE_EQ(view.CanvasX(500) - before, 120);  // the map stayed

    // The square's edges belong to the map.
    view.MouseDown(1, 70, 500);
    EXPECT_EQ(view.MouseUp(130, 500), MapView::Dragged::Map);
    EXPECT_EQ(view.LegendX, 70);
}

TEST(MapView, AMoveOfExactlyFiftyNeitherZoomsNorDrags)
{
    MapView view = SquareView();
    view.MouseDown(1, 1500, 1500);
    EXPECT_EQ(view.MouseUp(1550, 1500), MapView::Dragged::Nothing);
    EXPECT_FALSE(view.Click(1.1f));
    EXPECT_EQ(view.MapX0, 0);
    EXPECT_EQ(view.MapW, 1000);
}

TEST(MapView, OutsideMapAdjustModeTheMouseChangesNothing)
{
    MapView view = SquareView();
    view.PanMode = false;
    view.MouseDown(1, 100, 100);
    EXPECT_EQ(view.MouseUp(400, 100), MapView::Dragged::Nothing);
    view.MouseDown(1, 100, 100);
    view.MouseUp(100, 100);
    EXPECT_FALSE(view.Click(2));
    EXPECT_EQ(view.MapX0, 0);
    EXPECT_EQ(view.MapW, 1000);
    EXPECT_EQ(view.LegendX, 10);
}

TEST(MapView, ZoomAndDragOnAnEmptyOrExtremeViewChangeNothing)
{
    // Nothing drawn yet: no drawing size.
    MapView empty;
    empty.PanMode = true;
    empty.MouseDown(1, 2000, 2000);
    empty.MouseUp(2000, 2000);
    EXPECT_FALSE(empty.Click(1.1f));
    empty.MouseDown(1, 2000, 2000);
    EXPECT_EQ(empty.MouseUp(2100, 2100), MapView::Dragged::Nothing);
    EXPECT_EQ(empty.MapW, 0);
    // A drag from the legend square still moves the legend.
    empty.MouseDown(1, 20, 20);
    EXPECT_EQ(empty.MouseUp(120, 20), MapView::Dragged::Legend);
    EXPECT_EQ(empty.LegendX, 110);

    struct Case {
        const char* what;
        int32_t mapW;
        int16_t button;
        float multi;
    };
    const Case cases[] = {
        {"zoomed in to nothing", 1000, 1, 1e6f},
        {"a zero factor", 1000, 1, 0},
        {"a negative factor", 1000, 2, -2},
        {"zoomed out past the 32-bit range", 2000000000, 2, 4},
    };
    for (const Case& c : cases) {
        MapView view = SquareView();
        view.MapW = view.MapH = c.mapW;
        view.MouseDown(c.button, 500, 500);
        view.MouseUp(500, 500);
        EXPECT_FALSE(view.Click(c.multi)) << c.what;
        EXPECT_EQ(view.MapW, c.mapW) << c.what;
        EXPECT_EQ(view.MapX0, 0) << c.what;
    }

    MapView far = SquareView();
    far.MapW = std::numeric_limits<int32_t>::max();
    far.MouseDown(1, 1500, 1500);
    EXPECT_EQ(far.MouseUp(900, 1500), MapView::Dragged::Nothing);  // the move would leave the range
    EXPECT_EQ(far.MapX0, 0);
}

// The whole country's view of the coordinate library, with Tokyo's box, as
// the first map shows it on a canvas of 1500 by 880 pixels.
MapView CountryView()
{
    MapView view;
    view.SetBoxes(
        {{18583, 732, 30624, 5108}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {14462, 13200, 19055, 14929}});
    view.KenDraw[0] = true;
    EXPECT_TRUE(view.SetMapExtent(0.1f, 1500 * 15, 880 * 15));
    view.PanMode = true;
    return view;
}

// A click at canvas point (x, y) with the given button; true when the view changed.
bool ClickAt(MapView& view, int16_t button, double x, double y, float multi = 1.1f)
{
    view.MouseDown(button, static_cast<float>(x), static_cast<float>(y));
    view.MouseUp(static_cast<float>(x), static_cast<float>(y));
    return view.Click(multi);
}

// Zooms in about the centre, as many as `ins` asks for while the view keeps
// its sound size, then as many zooms out as were made: the view comes back to
// the same scale.
TEST(MapView, ZoomsInAndAsManyOutAboutOnePointReturnToTheSameScale)
{
    for (const int ins : {15, 100}) {
        SCOPED_TRACE(ins);
        MapView view = CountryView();
        const MapView start = view;
        const double ratio = static_cast<double>(start.MapW) / start.MapH;
        const double centreX = view.DrawWidth / 2, centreY = view.DrawHeight / 2;
        int zoomedIn = 0;
        for (int i = 0; i < ins; ++i) {
            zoomedIn += ClickAt(view, 1, centreX, centreY) ? 1 : 0;
            // The map keeps its proportions and never shrinks below the sound size.
            ASSERT_GE(std::min(view.MapW, view.MapH), MapView::kMinViewSize) << i;
            ASSERT_NEAR(static_cast<double>(view.MapW) / view.MapH, ratio, ratio * 0.01) << i;
        }
        if (ins == 15) {
            EXPECT_EQ(zoomedIn, 15);
        } else {
            EXPECT_GT(zoomedIn, 40);   // deep into a town
            EXPECT_LT(zoomedIn, 100);  // the rest would have distorted it
        }
        for (int i = 0; i < zoomedIn; ++i) {
            ASSERT_TRUE(ClickAt(view, 2, centreX, centreY)) << i;
            ASSERT_NEAR(static_cast<double>(view.MapW) / view.MapH, ratio, ratio * 0.01) << i;
        }
        EXPECT_EQ(view.MapW, start.MapW);
        EXPECT_EQ(view.MapH, start.MapH);
        EXPECT_NEAR(view.MapX0, start.MapX0, start.MapW * 0.01);
        EXPECT_NEAR(view.MapY0, start.MapY0, start.MapH * 0.01);
    }
}

TEST(MapView, ZoomingInStopsAtTheSoundSize)
{
    // The last zoom that keeps both sides at 100 units or more is the last one made.
    MapView small = SquareView();
    small.MapW = small.MapH = 105;
    EXPECT_FALSE(ClickAt(small, 1, 500, 500));
    EXPECT_EQ(small.MapW, 105);
    EXPECT_EQ(small.MapX0, 0);
    small.MapW = small.MapH = 110;
    EXPECT_TRUE(ClickAt(small, 1, 500, 500));
    EXPECT_EQ(small.MapW, 100);
}

// A right click widens the view 1.1 times and centres it on the clicked
// point, on the whole country's map (every prefecture-level map) as on any
// other, and again and again, far past the country's size.
TEST(MapView, ARightClickAlwaysZoomsOutAndCentresOnThePoint)
{
    const struct {
        const char* what;
        bool wholeCountry;
        int clicksBefore;  // right clicks already made at the centre
        double x, y;       // canvas point clicked
    } cases[] = {
        {"the whole country, at its centre", true, 0, -1, -1},
        {"the whole country, near a corner", true, 0, 300, 200},
        {"the whole country, already zoomed out 30 times", true, 30, 1000, 4000},
        {"Tokyo, zoomed out past the country", false, 40, 5000, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapView view = CountryView();
        if (!c.wholeCountry) {
            view.KenDraw[0] = false;
            view.KenDraw[13] = true;
            ASSERT_TRUE(view.SetMapExtent(0.1f, 1500 * 15, 880 * 15));
        }
        const double centreX = view.DrawWidth / 2, centreY = view.DrawHeight / 2;
        for (int i = 0; i < c.clicksBefore; ++i) ASSERT_TRUE(ClickAt(view, 2, centreX, centreY)) << i;
        const double x = c.x < 0 ? centreX : c.x, y = c.y < 0 ? centreY : c.y;
        const double pointX = view.MapX(x), pointY = view.MapY(y);
        const int32_t w = view.MapW, h = view.MapH;

        ASSERT_TRUE(ClickAt(view, 2, x, y));
        EXPECT_NEAR(view.MapW, w * 1.1, 1);
        EXPECT_NEAR(view.MapH, h * 1.1, 1);
        EXPECT_NEAR(view.MapX0 + view.MapW / 2.0, pointX, 1);
        EXPECT_NEAR(view.MapY0 + view.MapH / 2.0, pointY, 1);
    }
}

// Only where the view's numbers would leave the 32-bit range does a zoom-out
// stop: far beyond any map.
TEST(MapView, ZoomingOutStopsOnlyWhereTheViewWouldOverflow)
{
    MapView view = CountryView();
    const double centreX = view.DrawWidth / 2, centreY = view.DrawHeight / 2;
    int zoomedOut = 0;
    while (ClickAt(view, 2, centreX, centreY)) ASSERT_LT(++zoomedOut, 1000);
    EXPECT_GT(zoomedOut, 100);
    // The next view would be wider than a 32-bit integer holds.
    EXPECT_GT(std::max(view.MapW, view.MapH) * 1.1, std::numeric_limits<int32_t>::max());
    const MapView last = view;
    EXPECT_FALSE(ClickAt(view, 2, centreX, centreY));
    EXPECT_EQ(view.MapW, last.MapW);
    EXPECT_EQ(view.MapX0, last.MapX0);
    // Zooming in again comes back.
    EXPECT_TRUE(ClickAt(view, 1, centreX, centreY));
    EXPECT_LT(view.MapW, last.MapW);
}

TEST(MapView, BoxesComeFromTheRecordsInOrder)
{
    MapView view;
    std::vector<CoordBox> boxes(3);
    boxes[0] = {9000, 100, 8000, 200};
    boxes[2] = {300, 10, 400, 20};
    view.SetBoxes(boxes);
    EXPECT_EQ(view.KenXMax[0], 9000);
    EXPECT_EQ(view.KenYMin[2], 20);
    EXPECT_EQ(view.KenXMax[3], 0);
}

}  // namespace
}  // namespace velatra
