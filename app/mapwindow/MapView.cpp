/*
 * Keeps a map window's view as integer map rectangles and converts between map and canvas units.
 * SetBoxes fills the prefecture boxes, and SetMapExtent derives the view and the drawing size from
 * the flagged boxes. After that, the conversions and ScaleFor read these fields, and MouseDown,
 * MouseUp, Click and DragMap shift or zoom the view. Every step that cannot keep its result within
 * 32-bit integers returns false or Nothing before it writes any field, so a failed step leaves the
 * previous view intact.
 */
#include "MapView.h"

#include "CoordLibrary.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velatra {

namespace {

// The nearest 32-bit integer (halves to even); false when there is none.
bool ToInt32(double value, int32_t& out)
{
    // NaN and infinities have no integer, so they fail before any range test.
    if (!std::isfinite(value)) return false;
    const double rounded = std::nearbyint(value);  // the default rounding mode rounds halves to even
    // The range is checked on the rounded value, so a value such as 2147483647.4 still passes
    // because it rounds into range.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) return false;
    out = velatra::platform::num::roundHalfEven(value);
    return true;
}

// The exact size when it still rounds to the integer field, else the field:
// whoever set the field last (an extent, a test) decides.
double ExactSize(double exact, int32_t field)
{
    int32_t rounded = 0;
    // For example, with an exact width of 333.33 and a field of 333, the result is 333.33. If a
    // later extent sets the field to 1100, the result becomes 1100.
    return ToInt32(exact, rounded) && rounded == field ? exact : field;
}

}  // namespace

void MapView::SetBoxes(const std::vector<CoordBox>& boxes)
{
    // Extra boxes beyond kBoxes are ignored. Fewer boxes leave the remaining entries as they were.
    for (size_t k = 0; k < boxes.size() && k < static_cast<size_t>(kBoxes); ++k) {
        KenXMax[k] = boxes[k].xMax;
        KenXMin[k] = boxes[k].xMin;
        KenYMax[k] = boxes[k].yMax;
        KenYMin[k] = boxes[k].yMin;
    }
}

bool MapView::SetMapExtent(float yohaku, double innerWidth, double innerHeight)
{
    double xMax = 0, xMin = 0, yMax = 0, yMin = 0;
    // When the country is flagged, its box alone decides the view, whatever else is flagged.
    if (KenDraw[0]) {
        xMax = KenXMax[0];
        xMin = KenXMin[0];
        yMax = KenYMax[0];
        yMin = KenYMin[0];
    } else {
        bool any = false;
        // The minima start at 32767 and the maxima at 0, so flagged boxes are expected to lie
        // within that range.
        xMin = yMin = 32767;
        for (int k = 1; k < kBoxes; ++k) {
            if (!KenDraw[k]) continue;
            any = true;
            xMax = std::max<double>(xMax, KenXMax[k]);
            yMax = std::max<double>(yMax, KenYMax[k]);
            xMin = std::min<double>(xMin, KenXMin[k]);
            yMin = std::min<double>(yMin, KenYMin[k]);
        }
        if (!any) return false;  // an empty target list has no box
    }
    if (!(innerWidth > 0 && innerHeight > 0)) return false;

    const double y = yohaku;
    int32_t w = 0, h = 0, x0 = 0, y0 = 0;
    if (!ToInt32((xMax - xMin) * (y + 1), w) || !ToInt32((yMax - yMin) * (y + 1), h)) return false;
    if (w <= 0 || h <= 0) return false;  // an empty box, or a margin of -100 % or less
    if (!ToInt32(xMin - w * y / 2, x0) || !ToInt32(yMin - h * y / 2, y0)) return false;

    MapW = w;
    MapH = h;
    MapX0 = x0;
    MapY0 = y0;
    // The shape decides which side fills the canvas. With MapW = MapH = 1000, 1000 < 1250, so the
    // height is filled and DrawWidth = 1.25 × innerHeight.
    if (MapW < MapH / 0.8) {
        DrawHeight = innerHeight;
        DrawWidth = MapW * DrawHeight / MapH / 0.8;
    } else {
        DrawWidth = innerWidth;
        DrawHeight = MapH * DrawWidth * 0.8 / MapW;
    }
    return true;
}

double MapView::CanvasX(double x) const
{
    if (MapW == 0) return 0;
    // The absolute value maps nodes, which are stored negative, onto the same place as ordinary
    // points.
    return (std::abs(x) - MapX0) / MapW * DrawWidth;
}

double MapView::CanvasY(double y) const
{
    if (MapH == 0) return 0;
    // Canvas y grows downwards, so map y is measured down from the drawing's top edge.
    return DrawHeight - DrawHeight * (std::abs(y) - MapY0) / MapH;
}

double MapView::MapX(double canvasX) const
{
    if (DrawWidth == 0) return 0;
    return canvasX * MapW / DrawWidth + MapX0;
}

double MapView::MapY(double canvasY) const
{
    if (DrawHeight == 0) return 0;
    return (DrawHeight - canvasY) * MapH / DrawHeight + MapY0;
}

bool MapView::ScaleFor(double canvasWidth, double canvasHeight, UserScale& scale) const
{
    if (!(DrawWidth > 0 && DrawHeight > 0 && MapW > 0 && MapH > 0)) return false;
    scale.x1 = MapX0;
    // The top edge of the view is MapY0 + MapH, because the user scale's y grows upwards.
    scale.y1 = static_cast<double>(MapY0) + MapH;
    scale.x2 = MapX0 + MapW * canvasWidth / DrawWidth;
    scale.y2 = scale.y1 - MapH * canvasHeight / DrawHeight;
    return true;
}

void MapView::MouseDown(int16_t button, float x, float y)
{
    DownButton = button;
    DownX = x;
    DownY = y;
}

MapView::Dragged MapView::MouseUp(float x, float y)
{
    UpX = x;
    UpY = y;
    if (PanMode && (std::abs(DownX - UpX) > kClickSlack || std::abs(DownY - UpY) > kClickSlack)) return DragMap();
    return Dragged::Nothing;
}

bool MapView::Click(float drawMulti)
{
    if (!PanMode) return false;
    // Before the first drawing the drawing size is 0: no point to zoom about.
    if (DrawWidth == 0 || DrawHeight == 0) return false;
    int32_t cx = 0, cy = 0;
    // The press point is converted before the slack test, so it becomes the new centre in map
    // units.
    if (!ToInt32(MapX(DownX), cx) || !ToInt32(MapY(DownY), cy)) return false;
    if (!(std::abs(UpX - DownX) < kClickSlack && std::abs(UpY - DownY) < kClickSlack)) return false;

    // For example, after zooming in by 3 the exact width is 1000 / 3 = 333.33 while MapW is 333.
    // Zooming out by 3 then gives back exactly 1000, not 999.
    double exactW = ExactSize(exactW_, MapW), exactH = ExactSize(exactH_, MapH);
    int32_t w = MapW, h = MapH;
    // Any other button, such as the middle one (4), keeps the size and only recentres the view on
    // the pressed point.
    if (DownButton == 1 || DownButton == 2) {
        if (!(drawMulti > 0)) return false;
        const double factor = DownButton == 1 ? 1.0 / drawMulti : static_cast<double>(drawMulti);
        if (!ToInt32(exactW * factor, w) || !ToInt32(exactH * factor, h)) return false;
        if (factor < 1 && std::min(w, h) < kMinViewSize) return false;
        exactW *= factor;
        exactH *= factor;
    }
    // A view shrunk to nothing has no transform.
    if (w <= 0 || h <= 0) return false;
    int32_t x0 = 0, y0 = 0;
    // For example, with cx = 5000 and w = 500, x0 = 4750, so the pressed point becomes the centre.
    if (!ToInt32(cx - w / 2.0, x0) || !ToInt32(cy - h / 2.0, y0)) return false;
    exactW_ = exactW;
    exactH_ = exactH;
    MapW = w;
    MapH = h;
    MapX0 = x0;
    MapY0 = y0;
    return true;
}

MapView::Dragged MapView::DragMap()
{
    const double dx = static_cast<double>(UpX) - DownX;
    const double dy = static_cast<double>(UpY) - DownY;
    // The strict bounds exclude a press exactly on the edge of the legend's square.
    if (LegendX < DownX && DownX < LegendX + kLegendSquare && LegendY < DownY && DownY < LegendY + kLegendSquare) {
        int32_t lx = 0, ly = 0;
        if (!ToInt32(LegendX + dx, lx) || !ToInt32(LegendY + dy, ly)) return Dragged::Nothing;
        LegendX = lx;
        LegendY = ly;
        return Dragged::Legend;
    }
    if (DrawWidth == 0 || DrawHeight == 0) return Dragged::Nothing;
    // The map moves twice the distance of the drag, as it always has.
    int32_t x0 = 0, y0 = 0;
    // The view moves against the drag in x. The map follows the mouse, and map y grows upwards
    // while canvas y grows downwards, so the signs differ.
    if (!ToInt32(MapX0 - 2.0 * MapW * dx / DrawWidth, x0) || !ToInt32(MapY0 + 2.0 * MapH * dy / DrawHeight, y0))
        return Dragged::Nothing;
    MapX0 = x0;
    MapY0 = y0;
    return Dragged::Map;
}

}  // namespace velatra
