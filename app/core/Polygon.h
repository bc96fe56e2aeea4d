// polygon: collects the vertices of one outline in the user scale of a
// picture surface, converts them to the surface's pixels and paints them as
// one filled polygon with the surface's fill style, fill colour, line colour
// and line width.
//
//   polygon pg;
//   pg.Device(&surface);            // after every resize or scale change
//   surface.setFillStyle(0); ...
//   pg.Point(x, y); ...; pg.Draw1();  // paint, keep the points
//   surface.setFillStyle(4); ...; pg.Draw();  // paint again, forget them
#pragma once

#include "platform/picture_surface.h"

#include <QList>
#include <QPoint>

#include <cstdint>

namespace velatra {

class polygon {
public:
    // Binds the drawer to the surface and fixes the user-to-pixel conversion
    // from the surface's present scale; the surface's scale is left as it was.
    void Device(velatra::platform::PictureSurface* objDevice);
    // Appends the pixel point of user point (fX, fY).
    void Point(float fX, float fY);
    // Paints the points as one polygon and keeps them.
    void Draw1();
    // Paints the points as one polygon, then empties the list.
    void Draw();

    // The pixel points added since creation or the last Draw.
    const QList<QPoint>& points() const { return points_; }

private:
    int32_t ToPixelX(float x) const;
    int32_t ToPixelY(float y) const;
    void paint();

    velatra::platform::PictureSurface* surface_ = nullptr;
    float originX_ = 0, originY_ = 0;
    float factorX_ = 0, factorY_ = 0;
    QList<QPoint> points_;
};

}  // namespace velatra
