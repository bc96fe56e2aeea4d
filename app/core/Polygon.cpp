/*
 * Device fixes an origin and a factor per axis from the surface's user scale and its pixel size.
 * Point converts each vertex with them, and Draw1 or Draw hand the points to the surface.
 */
#include "Polygon.h"

#include "platform/numtext.h"

namespace velatra {

void polygon::Device(velatra::platform::PictureSurface* objDevice)
{
    surface_ = objDevice;
    if (!surface_) return;
    const velatra::platform::ScaleMode mode = surface_->scaleMode();
    originX_ = surface_->scaleLeft();
    originY_ = surface_->scaleTop();
    const float right = surface_->scaleLeft() + surface_->scaleWidth();
    const float bottom = surface_->scaleTop() + surface_->scaleHeight();

    // Pixel mode gives the surface's size in pixels; the user extents were read first so Scale can
    // restore them.
    surface_->setScaleMode(velatra::platform::ScaleMode::Pixels);
    const float pixelWidth = surface_->scaleWidth();
    const float pixelHeight = surface_->scaleHeight();

    if (mode == velatra::platform::ScaleMode::User) {
        surface_->Scale(originX_, originY_, right, bottom);
    } else {
        surface_->setScaleMode(mode);
    }
    // For example, a user width of 200 over 400 pixels gives factorX_ 2, so x = originX_ + 10 maps
    // to pixel 20.
    factorX_ = pixelWidth / (right - originX_);
    factorY_ = pixelHeight / (bottom - originY_);
}

int32_t polygon::ToPixelX(float x) const
{
    return velatra::platform::num::roundHalfEven((static_cast<double>(x) - originX_) * static_cast<double>(factorX_));
}

int32_t polygon::ToPixelY(float y) const
{
    return velatra::platform::num::roundHalfEven((static_cast<double>(y) - originY_) * static_cast<double>(factorY_));
}

void polygon::Point(float fX, float fY)
{
    points_.append(QPoint(ToPixelX(fX), ToPixelY(fY)));
}

void polygon::paint()
{
    // Without a surface or points nothing is painted and nothing is reported.
    if (surface_ && !points_.isEmpty()) surface_->Polygon(points_);
}

void polygon::Draw1()
{
    paint();
}

void polygon::Draw()
{
    paint();
    points_.clear();
}

}  // namespace velatra
