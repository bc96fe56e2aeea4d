/*
 * Tests polygon, which collects points in the attached surface's current scale, converts them to
 * pixels with round-half-to-even, and fills them. It also tests RGB, which splits a colour value
 * into its three channels. The outline is painted with the surface's fore, fill colour and fill
 * style. Draw1 paints and keeps the points, while Draw paints and then empties the list. Draw
 * leaves the canvas untouched when there is no surface or no point, and the list is empty
 * afterwards.
 */
#include "Polygon.h"
#include "RGB.h"

#include "platform/picture_surface.h"

#include <gtest/gtest.h>

#include <memory>

namespace velatra {

using velatra::platform::PictureSurface;
using velatra::platform::ScaleMode;

namespace {

// Colours are BGR values, red in the low byte and blue in the high byte, matching what at()
// returns through bgrFromColor.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kBlack = 0x000000;

std::unique_ptr<PictureSurface> makeSurface(int w, int h)
{
    auto s = std::make_unique<PictureSurface>();
    s->resize(w, h);
    s->setBackColor(kWhite);
    return s;
}

uint32_t at(const PictureSurface& s, int x, int y)
{
    return velatra::platform::bgrFromColor(s.image().pixelColor(x, y));
}

}  // namespace

TEST(polygon, ConvertsUserPointsWithHalvesToEven)
{
    auto s = makeSurface(100, 50);
    // 1600 by 800 units over 100 by 50 pixels is 1/16 per unit each way, so 16,32 gives 1,2.
    s->Scale(0, 0, 1600, 800);
    polygon pg;
    pg.Device(s.get());
    pg.Point(16, 32);
    pg.Point(40, 56);  // 2.5 and 3.5
    pg.Point(-8, 8);   // -0.5 and 0.5
    EXPECT_EQ(pg.points(), (QList<QPoint>{{1, 2}, {2, 4}, {0, 0}}));
}

TEST(polygon, FlipsAYUpScaleAndLeavesTheScaleAsItWas)
{
    auto s = makeSurface(200, 100);
    // The top is 1000 and the bottom 0, so y grows upward. 1000,250 gives x 1000/10 = 100 and y
    // (1000 − 250)/10 = 75.
    s->Scale(0, 1000, 2000, 0);
    polygon pg;
    pg.Device(s.get());
    pg.Point(1000, 250);
    pg.Point(0, 1000);
    pg.Point(2000, 0);
    EXPECT_EQ(pg.points(), (QList<QPoint>{{100, 75}, {0, 0}, {200, 100}}));
    EXPECT_EQ(s->scaleMode(), ScaleMode::User);
    EXPECT_FLOAT_EQ(s->scaleLeft(), 0);
    EXPECT_FLOAT_EQ(s->scaleTop(), 1000);
    EXPECT_FLOAT_EQ(s->scaleWidth(), 2000);
    EXPECT_FLOAT_EQ(s->scaleHeight(), -1000);
}

TEST(polygon, KeepsAStandardScale)
{
    auto s = makeSurface(100, 50);
    s->setScaleMode(ScaleMode::Twips);
    polygon pg;
    pg.Device(s.get());
    EXPECT_EQ(s->scaleMode(), ScaleMode::Twips);
    // At 15 twips per pixel, 150 and 300 give 10 and 20.
    pg.Point(150, 300);
    EXPECT_EQ(pg.points(), (QList<QPoint>{{10, 20}}));
}

TEST(polygon, SingleFactorsAreNotExact)
{
    // 1/15 is not exact in single precision: the product 37.5 x (1/15) is not
    // exactly 2.5, so it does not round to the even 2.
    auto s = makeSurface(100, 100);
    s->Scale(0, 0, 1500, 1500);
    polygon pg;
    pg.Device(s.get());
    pg.Point(37.5f, 0);
    const float factor = 100.0f / 1500.0f;
    // The expectation is computed the same way with a float factor, so it follows whichever side
    // of 2.5 the single-precision product lands on.
    const int expected = static_cast<double>(37.5f) * factor > 2.5 ? 3 : 2;
    EXPECT_EQ(pg.points().front().x(), expected);
}

TEST(polygon, Draw1ThenDrawPaintsTheSameOutlineTwiceAndEmptiesTheList)
{
    auto s = makeSurface(40, 40);
    s->Scale(0, 0, 40, 40);
    polygon pg;
    pg.Device(s.get());
    s->setForeColor(kBlack);
    s->setFillStyle(0);
    s->setFillColor(kRed);
    for (auto [x, y] : {std::pair{4, 4}, {35, 4}, {35, 35}, {4, 35}}) pg.Point(x, y);
    // Fill style 0 fills solid, as the red centre pixel shows, and Draw1 leaves all four points in
    // the list.
    pg.Draw1();
    EXPECT_EQ(pg.points().size(), 4);
    EXPECT_EQ(at(*s, 20, 20), kRed);
    s->setFillStyle(2);  // horizontal hatch over the fill
    s->setFillColor(kBlue);
    // Draw paints the same four points again with a blue hatch over the red fill, so column 20
    // shows both colours.
    pg.Draw();
    EXPECT_TRUE(pg.points().isEmpty());
    int red = 0, blue = 0;
    for (int y = 6; y < 34; ++y) {
        red += at(*s, 20, y) == kRed;
        blue += at(*s, 20, y) == kBlue;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    // A new outline after Draw does not paint the old points again.
    s->Cls();
    s->setFillStyle(0);
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {3, 3}, {0, 3}}) pg.Point(x, y);
    pg.Draw();
    EXPECT_EQ(at(*s, 20, 20), kWhite);
    // The fill colour is still blue from the hatch step. The old square's centre stays white after
    // Cls, showing Draw had cleared its points.
    EXPECT_EQ(at(*s, 1, 1), kBlue);
}

TEST(polygon, DrawWithoutPointsOrSurfacePaintsNothing)
{
    auto s = makeSurface(10, 10);
    s->setFillStyle(0);
    polygon pg;
    pg.Draw();  // no surface
    pg.Point(1, 1);
    // A point added with no surface is still dropped by Draw.
    pg.Draw();
    EXPECT_TRUE(pg.points().isEmpty());
    pg.Device(s.get());
    pg.Draw();  // no points
    EXPECT_TRUE(pg.points().isEmpty());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(at(*s, x, y), kWhite);
}

TEST(RGB, SplitsTheColourValue)
{
    const struct {
        int32_t value;
        int red, green, blue;
    } cases[] = {{0x00FF8040, 64, 128, 255}, {0, 0, 0, 0}, {0x00FFFFFF, 255, 255, 255}, {0x00010203, 3, 2, 1}};
    for (const auto& c : cases) {
        RGB rgb;
        rgb.Color(c.value);
        EXPECT_EQ(rgb.Red(), c.red) << c.value;
        EXPECT_EQ(rgb.Green(), c.green) << c.value;
        EXPECT_EQ(rgb.Blue(), c.blue) << c.value;
    }
}

}  // namespace velatra
