/*
 * Checks PictureSurface by reading pixels back through bgrFromColor. Helpers build a white surface
 * in pixel scale, paint a solid red square and then the same square in a chosen fill style, and
 * test whether blue hatch pixels run on in a direction. The tests cover twip, point, pixel and
 * user scales, fill and hatch styles, odd-even filling without antialiasing, lines and boxes,
 * clearing, printed text with the position it moves, and keeping the drawing when the surface
 * grows.
 */
#include "platform/picture_surface.h"

#include <gtest/gtest.h>

#include <set>

using velatra::platform::LineKind;
using velatra::platform::PictureSurface;
using velatra::platform::ScaleMode;

namespace {

// These are compared with what bgrFromColor returns, so each constant must use that function's
// byte order.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

uint32_t at(const PictureSurface& s, int x, int y)
{
    return velatra::platform::bgrFromColor(s.image().pixelColor(x, y));
}

// A surface of w x h pixels in pixel scale on white.
std::unique_ptr<PictureSurface> makeSurface(int w, int h)
{
    auto s = std::make_unique<PictureSurface>();
    s->resize(w, h);
    s->setScaleMode(ScaleMode::Pixels);
    s->setBackColor(kWhite);
    return s;
}

QList<QPoint> square(int x0, int y0, int x1, int y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Paints a solid red square, then the same square with `style` in blue,
// and returns the colours found strictly inside it.
std::set<uint32_t> hatchOverRed(PictureSurface& s, int style)
{
    // The first square's black outline is covered by the second's, so the green outline is what
    // stays at the edge.
    s.setForeColor(kBlack);
    s.setFillStyle(0);
    s.setFillColor(kRed);
    s.Polygon(square(2, 2, 61, 61));
    s.setFillStyle(style);
    s.setFillColor(kBlue);
    s.setForeColor(kGreen);
    s.Polygon(square(2, 2, 61, 61));
    // Rows and columns 4..59 stay clear of the outline at 2 and 61, so only fill pixels are
    // collected.
    std::set<uint32_t> colours;
    for (int y = 4; y < 60; ++y)
        for (int x = 4; x < 60; ++x) colours.insert(at(s, x, y));
    return colours;
}

// Whether every blue pixel inside continues in direction (dx, dy).
bool linesRun(const PictureSurface& s, int dx, int dy)
{
    // Sampling 10..49 keeps the neighbour at (x+dx, y+dy) inside the square; with no blue pixel at
    // all the result is false, so an empty hatch fails.
    int blue = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 50; ++x) {
            if (at(s, x, y) != kBlue) continue;
            ++blue;
            if (at(s, x + dx, y + dy) != kBlue) return false;
        }
    }
    return blue > 0;
}

}  // namespace

TEST(PictureSurface, StandardScalesCountFromThePixelSize)
{
    // 100 pixels are 1500 twips and 75 points, so one pixel is 15 twips and 150 twips is pixel 10.
    auto s = makeSurface(100, 50);
    s->setScaleMode(ScaleMode::Twips);
    EXPECT_FLOAT_EQ(s->scaleWidth(), 1500);
    EXPECT_FLOAT_EQ(s->scaleHeight(), 750);
    EXPECT_DOUBLE_EQ(s->toPixelX(150), 10);
    s->setScaleMode(ScaleMode::Points);
    EXPECT_FLOAT_EQ(s->scaleWidth(), 75);
    s->setScaleMode(ScaleMode::Pixels);
    EXPECT_FLOAT_EQ(s->scaleWidth(), 100);
    EXPECT_FLOAT_EQ(s->scaleLeft(), 0);
}

TEST(PictureSurface, UserScaleWithNegativeHeightGrowsUpwards)
{
    auto s = makeSurface(200, 100);
    // Left 0, top 1000, width 2000, height -1000 on 200x100 pixels gives 10 units per pixel with y
    // falling downwards: y 250 maps to (250-1000)/-1000*100 = 75.
    s->Scale(0, 1000, 2000, 0);
    EXPECT_EQ(s->scaleMode(), ScaleMode::User);
    EXPECT_FLOAT_EQ(s->scaleTop(), 1000);
    EXPECT_FLOAT_EQ(s->scaleHeight(), -1000);
    EXPECT_DOUBLE_EQ(s->toPixelX(1000), 100);
    EXPECT_DOUBLE_EQ(s->toPixelY(250), 75);
    EXPECT_DOUBLE_EQ(s->fromPixelY(0), 1000);
    // y 10 maps to (10-1000)/-1000*100 = 99.
    s->Line(0, 10, 2000, 10, kRed);  // the bottom row of pixels
    EXPECT_EQ(at(*s, 50, 99), kRed);
    EXPECT_EQ(at(*s, 50, 0), kWhite);
    // Setting one scale property switches to the user scale from the present values.
    s->setScaleMode(ScaleMode::Twips);
    s->setScaleTop(100);
    EXPECT_EQ(s->scaleMode(), ScaleMode::User);
    // Twips made the width 200*15 = 3000; setting the top to 100 keeps that width and puts y 100
    // at pixel 0.
    EXPECT_FLOAT_EQ(s->scaleWidth(), 3000);
    EXPECT_DOUBLE_EQ(s->toPixelY(100), 0);
}

TEST(PictureSurface, FillStyleSolidCoversAndTransparentKeepsTheFillBeneath)
{
    auto s = makeSurface(64, 64);
    EXPECT_EQ(hatchOverRed(*s, 0), std::set<uint32_t>{kBlue});
    auto t = makeSurface(64, 64);
    EXPECT_EQ(hatchOverRed(*t, 1), std::set<uint32_t>{kRed});
    EXPECT_EQ(at(*t, 2, 30), kGreen);  // outline in the line colour
}

TEST(PictureSurface, HatchesLeaveTheFillBeneathVisible)
{
    const struct {
        int style;
        int dx, dy;  // a direction every hatch line runs in
    } cases[] = {{2, 1, 0}, {3, 0, 1}, {4, 1, -1}, {5, 1, 1}};
    for (const auto& c : cases) {
        auto s = makeSurface(64, 64);
        EXPECT_EQ(hatchOverRed(*s, c.style), (std::set<uint32_t>{kRed, kBlue})) << c.style;
        EXPECT_TRUE(linesRun(*s, c.dx, c.dy)) << c.style;
        // The step across the hatch must fail (vertical for horizontal lines, horizontal for all
        // others), so the hatch is lines, not a solid fill.
        EXPECT_FALSE(linesRun(*s, c.dy == 0 ? 0 : 1, c.dy == 0 ? 1 : 0)) << c.style;
    }
}

TEST(PictureSurface, CrossHatchesRunBothWays)
{
    auto cross = makeSurface(64, 64);
    EXPECT_EQ(hatchOverRed(*cross, 6), (std::set<uint32_t>{kRed, kBlue}));
    // A row or column counts only when all 40 sampled pixels are blue, which only a horizontal or
    // vertical line gives.
    int fullRows = 0, fullColumns = 0;
    for (int i = 10; i < 50; ++i) {
        bool row = true, column = true;
        for (int j = 10; j < 50; ++j) {
            row = row && at(*cross, j, i) == kBlue;
            column = column && at(*cross, i, j) == kBlue;
        }
        fullRows += row;
        fullColumns += column;
    }
    EXPECT_GT(fullRows, 0);
    EXPECT_GT(fullColumns, 0);

    auto diagonal = makeSurface(64, 64);
    EXPECT_EQ(hatchOverRed(*diagonal, 7), (std::set<uint32_t>{kRed, kBlue}));
    int rising = 0, falling = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 50; ++x) {
            if (at(*diagonal, x, y) != kBlue) continue;
            // Blue pixels with a blue neighbour up-right and down-right; more than 20 of each show
            // both diagonal families.
            rising += at(*diagonal, x + 1, y - 1) == kBlue;
            falling += at(*diagonal, x + 1, y + 1) == kBlue;
        }
    }
    EXPECT_GT(rising, 20);
    EXPECT_GT(falling, 20);
}

TEST(PictureSurface, PolygonsFillOddEvenWithoutAntialiasing)
{
    auto s = makeSurface(100, 100);
    s->setFillStyle(0);
    s->setFillColor(kBlue);
    s->setForeColor(kBlue);
    // A five-pointed star drawn in one stroke: its centre is covered twice.
    s->Polygon({{50, 5}, {79, 95}, {2, 40}, {98, 40}, {21, 95}});
    EXPECT_EQ(at(*s, 50, 55), kWhite);  // centre: even crossings
    EXPECT_EQ(at(*s, 50, 20), kBlue);   // top arm
    std::set<uint32_t> colours;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) colours.insert(at(*s, x, y));
    // Only white and blue anywhere means no blended edge pixels.
    EXPECT_EQ(colours, (std::set<uint32_t>{kWhite, kBlue}));
}

TEST(PictureSurface, TooFewPointsDrawNothing)
{
    auto s = makeSurface(10, 10);
    s->setFillStyle(0);
    s->Polygon({});
    // Neither an empty list nor a single point leaves any mark, not even a dot.
    s->Polygon({{5, 5}});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(at(*s, x, y), kWhite);
}

TEST(PictureSurface, LinesAndBoxes)
{
    auto s = makeSurface(60, 40);
    s->setScaleMode(ScaleMode::Twips);
    s->setDrawWidth(3);
    // On 60x40 pixels in twips, y 300 is pixel 20; width 3 covers rows 19..21, so row 23 stays
    // white; the line end becomes the current position.
    s->Line(0, 300, 900, 300, kRed);
    EXPECT_EQ(at(*s, 30, 19), kRed);
    EXPECT_EQ(at(*s, 30, 21), kRed);
    EXPECT_EQ(at(*s, 30, 23), kWhite);
    EXPECT_DOUBLE_EQ(s->currentX(), 900);
    EXPECT_DOUBLE_EQ(s->currentY(), 300);

    s->Cls();
    s->setDrawWidth(1);
    s->setFillStyle(1);
    // 150..450 twips are pixels 10..30, so (10,20) lies on the left edge and (20,20) inside.
    s->Line(150, 150, 450, 450, kBlue, LineKind::Box);  // outline only
    EXPECT_EQ(at(*s, 10, 20), kBlue);
    EXPECT_EQ(at(*s, 20, 20), kWhite);
    s->setFillStyle(0);
    s->setFillColor(kRed);
    s->Line(150, 150, 450, 450, kBlue, LineKind::Box);  // inside by the fill style
    EXPECT_EQ(at(*s, 20, 20), kRed);
    EXPECT_EQ(at(*s, 30, 20), kBlue);
    // 600..750 by 150..300 twips is pixels 40..50 by 10..20, which holds (45,15).
    s->Line(600, 150, 750, 300, kGreen, LineKind::FilledBox);  // filled in the line colour
    EXPECT_EQ(at(*s, 45, 15), kGreen);
}

TEST(PictureSurface, ClsPaintsTheBackColourAndResetsThePosition)
{
    auto s = makeSurface(20, 20);
    s->setCurrentX(100);
    s->setCurrentY(100);
    // In pixel scale the line crosses (5,5); green there after setBackColor shows the whole
    // surface is repainted, line included.
    s->Line(0, 0, 300, 300, kRed);
    s->setBackColor(kGreen);
    EXPECT_EQ(at(*s, 5, 5), kGreen);
    s->Line(0, 0, 300, 300, kRed);
    s->Cls();
    EXPECT_EQ(at(*s, 5, 5), kGreen);
    EXPECT_DOUBLE_EQ(s->currentX(), 0);
    EXPECT_DOUBLE_EQ(s->currentY(), 0);
}

TEST(PictureSurface, PrintsTextAtTheCurrentPosition)
{
    auto s = makeSurface(200, 100);
    s->setScaleMode(ScaleMode::Twips);
    s->setFontName(QString::fromUtf8("ＭＳ ゴシック"));
    s->setFontSize(9);
    EXPECT_DOUBLE_EQ(s->fontSize(), 9);
    s->setForeColor(kRed);
    // 600 and 300 twips are pixels 40 and 20, the top-left bound the checks below use.
    s->setCurrentX(600);
    s->setCurrentY(300);
    s->Print(QString::fromUtf8("凡例ABC"));
    int minX = 1000, minY = 1000, maxX = -1, maxY = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const uint32_t c = at(*s, x, y);
            if (c == kWhite) continue;
            EXPECT_EQ(c, kRed) << x << "," << y;  // no antialiasing, no background box
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    ASSERT_GE(maxX, 0) << "nothing printed";
    EXPECT_GE(minX, 40);
    EXPECT_GE(minY, 20);
    // TextWidth and TextHeight are in twips, so dividing by 15 gives pixels; one pixel of slack is
    // allowed on the right.
    EXPECT_LE(maxX, 40 + s->TextWidth(QString::fromUtf8("凡例ABC")) / 15 + 1);
    EXPECT_LE(maxY, 20 + s->TextHeight() / 15);
    // The position moves to the start of the next line.
    EXPECT_DOUBLE_EQ(s->currentX(), 0);
    EXPECT_NEAR(s->currentY(), 300 + s->TextHeight(), 1e-9);
    // Full-width characters are wider than half-width ones; sizes are positive.
    EXPECT_GT(s->TextWidth(QString::fromUtf8("計算")), s->TextWidth("ab"));
    s->Scale(0, 1000, 2000, 0);
    // The user scale has a negative height, yet TextHeight stays positive.
    EXPECT_GT(s->TextHeight(), 0);
}

TEST(PictureSurface, PrintWithoutNewLineMovesPastTheText)
{
    auto s = makeSurface(200, 50);
    s->setScaleMode(ScaleMode::Twips);
    s->Print("ab", false);
    EXPECT_NEAR(s->currentX(), s->TextWidth("ab"), 1e-9);
    EXPECT_DOUBLE_EQ(s->currentY(), 0);
}

TEST(PictureSurface, GrowingKeepsTheDrawing)
{
    auto s = makeSurface(20, 20);
    s->setFillStyle(0);
    s->setFillColor(kRed);
    s->Polygon(square(0, 0, 5, 5));
    // The red square at 0..5 survives and the new area beyond the old 20x20 comes out in the back
    // colour.
    s->resize(40, 30);
    EXPECT_EQ(s->image().size(), QSize(40, 30));
    EXPECT_EQ(at(*s, 2, 2), kRed);
    EXPECT_EQ(at(*s, 35, 25), kWhite);
}
