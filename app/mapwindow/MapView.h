// The map view of a map window: which part of the map the window shows and
// where it lies on the canvas. Plain arithmetic, no widgets.
//
// Map units are the coordinate library's integers, x to the east and y to
// the north; canvas units are twips from the canvas's top left corner, y
// downwards. One map unit in x is drawn 1.25 times as long as one in y
// (the y:x factor 0.8).
//
// Contract:
// - SetMapExtent fits the view to the boxes of the flagged prefectures with
//   a margin; the margin is taken from the already enlarged size, so the view
//   reaches further beyond the box's left and bottom sides than beyond its
//   right and top sides (y(1+y)/2 against y(1-y)/2 of the box).
// - Every conversion to an integer rounds to the nearest, halves to even.
// - An operation that cannot give a sound view changes nothing and answers
//   false: no prefecture flagged, an empty box, a zero or negative canvas or
//   factor, a view not drawn yet (zero drawing size), a view that would
//   shrink to nothing or whose size or corner would leave the 32-bit range.
// - Zooming is reversible: the view's size is kept exactly beside its integer
//   fields, so zooming in and out again returns to the same view. A zoom-in
//   stops before either side falls below kMinViewSize map units, where the
//   rounding to integers would distort the map's proportions by more than 1 %.
//   A zoom-out has no other limit than the 32-bit range, tens of thousands
//   of times the whole country's size: it always widens the view and centres
//   it on the clicked point, also on a map of the whole country.
//
//   MapView view;
//   view.SetBoxes(readMaxMin(path).boxes);
//   view.KenDraw[13] = true;
//   view.SetMapExtent(0.1f, canvasWidthTwips, canvasHeightTwips);
//   double x = view.CanvasX(mapX), y = view.CanvasY(mapY);
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velatra {

struct CoordBox;

class MapView {
public:
    static constexpr int kBoxes = 48;              // 0 the whole country, 1-47 the prefectures
    static constexpr float kYxFactor = 0.8f;       // map y drawn 0.8 times as long as map x
    static constexpr double kClickSlack = 50;      // canvas units a click may move
    static constexpr double kLegendSquare = 1000;  // the legend's drag handle, whatever its drawn size
    // Rounding moves each side by at most half a unit, so the ratio of the
    // sides changes by at most 1/side: at 100 units, 1 %.
    static constexpr int32_t kMinViewSize = 100;

    // Prefecture boxes, index 0 the country.
    std::array<int32_t, kBoxes> KenXMax{}, KenXMin{}, KenYMax{}, KenYMin{};
    // Prefectures whose boxes make up the view (set by the drawing); 0 the country.
    std::array<bool, kBoxes> KenDraw{};

    // The view: lower left corner and size in map units.
    int32_t MapX0 = 0, MapY0 = 0, MapW = 0, MapH = 0;
    // The rectangle at the canvas's top left corner that the view fills (canvas units).
    double DrawWidth = 0, DrawHeight = 0;
    // Top left corner of the legend (canvas units).
    int32_t LegendX = 10, LegendY = 10;

    // Map-adjust mode as seen at the last mouse move, and the mouse state.
    bool PanMode = false;
    int16_t DownButton = 0;  // 1 left, 2 right, 4 middle
    float DownX = 0, DownY = 0, UpX = 0, UpY = 0;

    // Boxes from the records of the library's box file; record k fills box k,
    // boxes without a record stay 0.
    void SetBoxes(const std::vector<CoordBox>& boxes);

    // Computes the view and the drawing size from KenDraw and the boxes, with
    // `yohaku` the margin fraction and the canvas's inner size.
    bool SetMapExtent(float yohaku, double innerWidth, double innerHeight);

    // Map to canvas, on the absolute values of the coordinates, and back.
    double CanvasX(double x) const;
    double CanvasY(double y) const;
    double MapX(double canvasX) const;
    double MapY(double canvasY) const;

    // The user scale (left, top, right, bottom, y growing upwards) that puts
    // map units onto a canvas of the given size as CanvasX/CanvasY do; false
    // before a view exists.
    struct UserScale {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    bool ScaleFor(double canvasWidth, double canvasHeight, UserScale& scale) const;

    // The drag of the last press and release: moves the legend when the press
    // was inside its square, else the map by twice the drag.
    enum class Dragged { Nothing, Legend, Map };

    // Mouse press and release on the canvas. A release in map-adjust mode more
    // than kClickSlack away in one direction is a drag: DragMap runs.
    void MouseDown(int16_t button, float x, float y);
    Dragged MouseUp(float x, float y);

    // The click after a release: in map-adjust mode and when the mouse moved
    // less than kClickSlack both ways, zooms by `drawMulti` (left divides,
    // right multiplies the view's size) about the pressed point, which becomes
    // the centre. True when the view changed and the map is to be repainted.
    bool Click(float drawMulti);

    Dragged DragMap();

private:
    // The view's size before rounding, while it still rounds to MapW and MapH.
    double exactW_ = 0, exactH_ = 0;
};

}  // namespace velatra
