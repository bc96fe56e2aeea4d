// A map window's repaint when its view could not be computed with the map:
// the real panel and map window, the calculation driver replaced by the
// stand-in of PanelRoadFixture.h.
#include "PanelRoadFixture.h"

namespace velatra {
namespace {

using namespace velatra::road;

// A margin of -100 % leaves the map of prefecture 25 without a view. With a
// margin of 10 % set in the options, the main window's repaint request
// computes the view (the box 1000-1300 by 1000-1200 and its margin) and the
// target prefecture's outline lies where that view puts it.
TEST_F(PanelRoad, ARepaintComputesTheViewTheDrawingCouldNot)
{
    state.DrawYohaku = -1;
    drawn(kAnalyses[0]);
    ASSERT_EQ(doc->View.MapW, 0);
    ASSERT_EQ(doc->View.MapH, 0);

    state.DrawYohaku = 0.1f;
    state.BColMKenRed = 10, state.BColMKenGre = 20, state.BColMKenBlu = 30;
    state.flgReDraw = true;
    doc->Timer1_Timer();
    EXPECT_EQ(doc->View.MapW, 330);
    EXPECT_EQ(doc->View.MapH, 220);

    // The right side of 25's outline, x = 1200, halfway up (y = 1150).
    const QImage picture = doc->PictureImage();
    const int x = qRound(doc->View.CanvasX(1200) / platform::kTwipsPerPixel);
    const int y = qRound(doc->View.CanvasY(1150) / platform::kTwipsPerPixel);
    int target = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) target += picture.pixel(x + dx, y + dy) == qRgb(10, 20, 30);
    EXPECT_GT(target, 0) << x << "," << y;
}

}  // namespace
}  // namespace velatra
