/*
 * Keeps all drawing in an off-screen QImage the size of the widget and converts scale coordinates
 * to pixels before each QPainter call. The scale is either a standard mode, with a fixed
 * units-per-pixel ratio and origin 0, or the user mode, whose four floats are spread over the
 * widget's present pixel size. switchToUser fixes a standard mode's values before any single user
 * field changes. Each drawing method first calls ensureImage, paints without antialiasing and then
 * calls update; paintEvent only copies the exposed part of the image to the screen.
 */
#include "platform/picture_surface.h"

#include "platform/numtext.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>

#include <cmath>

namespace velatra::platform {
namespace {

// Screen pixels are 1/96 inch; a twip is 1/1440 inch.
constexpr double kTwips = PictureSurface::kTwipsPerPixel;

// Scale units per pixel of a standard mode, in x and in y.
double standardUnitsPerPixel(ScaleMode mode, bool yAxis)
{
    // Every unit follows from 15 twips per pixel and 1440 twips per inch: Points gives 15 / 20 =
    // 0.75 per pixel, Millimeters 15 / 1440 * 25.4 ≈ 0.2646, Characters 0.125 in x and 0.0625 in
    // y.
    switch (mode) {
    case ScaleMode::Twips: return kTwips;
    case ScaleMode::Points: return kTwips / 20.0;
    case ScaleMode::Pixels: return 1.0;
    case ScaleMode::Characters: return yAxis ? kTwips / 240.0 : kTwips / 120.0;
    case ScaleMode::Inches: return kTwips / 1440.0;
    case ScaleMode::Millimeters: return kTwips / 1440.0 * 25.4;
    case ScaleMode::Centimeters: return kTwips / 1440.0 * 2.54;
    // Callers here pass only standard modes, so the 1.0 below just gives User a value.
    case ScaleMode::User: break;
    }
    return 1.0;
}

// With the painters in transparent background mode, the gaps between hatch lines are left
// untouched, so an earlier fill shows through.
Qt::BrushStyle hatchStyle(int fillStyle)
{
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;  // lines rising from left to right
    case 5: return Qt::FDiagPattern;  // lines falling from left to right
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;  // 1 transparent, and anything else
    }
}

// Matches the two Japanese font names by their Japanese text or by their Latin spelling in any
// case; any other name is passed on trimmed.
QString fallbackFamily(const QString& name)
{
    const QString n = name.trimmed();
    if (n == QString::fromUtf8("ＭＳ ゴシック") || n.compare("MS Gothic", Qt::CaseInsensitive) == 0) {
        return "Noto Sans Mono CJK JP";
    }
    if (n == QString::fromUtf8("ＭＳ Ｐゴシック") || n.compare("MS PGothic", Qt::CaseInsensitive) == 0) {
        return "Noto Sans CJK JP";
    }
    return n;
}

}  // namespace

// Red is the low byte and blue the third: 0x0000FF gives pure red. The masks drop the top byte.
QColor colorFromBgr(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

uint32_t bgrFromColor(const QColor& color)
{
    return packBgr(color.red(), color.green(), color.blue());
}

PictureSurface::PictureSurface(QWidget* parent)
    : QWidget(parent)
{
    // The widget paints every pixel from the image itself, so Qt need not clear the background
    // first. Text antialiasing is off to match the pixel-exact lines.
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_.setStyleStrategy(QFont::NoAntialias);
    setFontName(QString::fromUtf8("ＭＳ ゴシック"));
    setFontSize(9);
}

// --- scale ---

void PictureSurface::setScaleMode(ScaleMode mode)
{
    // Entering User goes through switchToUser, so the present scale's values carry over and the
    // older user fields are not used.
    if (mode == ScaleMode::User) {
        switchToUser();
        return;
    }
    mode_ = mode;
}

QSize PictureSurface::pixelSize() const
{
    return size();
}

double PictureSurface::unitsPerPixelX() const
{
    if (mode_ != ScaleMode::User) return standardUnitsPerPixel(mode_, false);
    // userWidth_ 1000 on a 500-pixel widget gives 2 units per pixel. A widget of zero width gives
    // 0, which toPixelX treats as no mapping.
    const int w = pixelSize().width();
    return w > 0 ? static_cast<double>(userWidth_) / w : 0.0;
}

double PictureSurface::unitsPerPixelY() const
{
    if (mode_ != ScaleMode::User) return standardUnitsPerPixel(mode_, true);
    // A negative userHeight_ gives a negative ratio, which makes y grow upwards.
    const int h = pixelSize().height();
    return h > 0 ? static_cast<double>(userHeight_) / h : 0.0;
}

float PictureSurface::scaleLeft() const
{
    return mode_ == ScaleMode::User ? userLeft_ : 0.0f;
}
float PictureSurface::scaleTop() const
{
    return mode_ == ScaleMode::User ? userTop_ : 0.0f;
}
float PictureSurface::scaleWidth() const
{
    // In a standard mode the width comes from the widget: 400 pixels in Twips gives 6000.
    return mode_ == ScaleMode::User ? userWidth_ : static_cast<float>(pixelSize().width() * unitsPerPixelX());
}
float PictureSurface::scaleHeight() const
{
    return mode_ == ScaleMode::User ? userHeight_ : static_cast<float>(pixelSize().height() * unitsPerPixelY());
}

void PictureSurface::switchToUser()
{
    if (mode_ == ScaleMode::User) return;
    // The getters still answer for the old mode here, so the other three fields keep their look:
    // from Twips on 400x300 pixels, setScaleLeft(10) leaves width 6000 and height 4500.
    userLeft_ = scaleLeft();
    userTop_ = scaleTop();
    userWidth_ = scaleWidth();
    userHeight_ = scaleHeight();
    mode_ = ScaleMode::User;
}

void PictureSurface::setScaleLeft(float v)
{
    switchToUser();
    userLeft_ = v;
}
void PictureSurface::setScaleTop(float v)
{
    switchToUser();
    userTop_ = v;
}
void PictureSurface::setScaleWidth(float v)
{
    switchToUser();
    // A zero width would make every x map to pixel 0, so it is ignored; the switch to user mode
    // still happens.
    if (v != 0) userWidth_ = v;
}
void PictureSurface::setScaleHeight(float v)
{
    switchToUser();
    if (v != 0) userHeight_ = v;
}

void PictureSurface::Scale(float x1, float y1, float x2, float y2)
{
    if (x2 == x1 || y2 == y1) return;  // an empty scale has no meaning; keep the present one
    mode_ = ScaleMode::User;
    userLeft_ = x1;
    userTop_ = y1;
    // The signs are kept: Scale(0, 100, 100, 0) gives height -100, so y grows upwards.
    userWidth_ = x2 - x1;
    userHeight_ = y2 - y1;
}

double PictureSurface::toPixelX(double x) const
{
    const double u = unitsPerPixelX();
    // With a ratio of 2 and left 0, x 250 maps to pixel 125. A zero ratio gives pixel 0 and no
    // division.
    return u != 0 ? (x - scaleLeft()) / u : 0.0;
}

double PictureSurface::toPixelY(double y) const
{
    const double u = unitsPerPixelY();
    return u != 0 ? (y - scaleTop()) / u : 0.0;
}

double PictureSurface::fromPixelX(double px) const
{
    return scaleLeft() + px * unitsPerPixelX();
}

double PictureSurface::fromPixelY(double py) const
{
    return scaleTop() + py * unitsPerPixelY();
}

QPoint PictureSurface::pixelPoint(double x, double y) const
{
    // Halves go to the even pixel: 12.5 gives 12, 13.5 gives 14.
    return QPoint(num::roundHalfEven(toPixelX(x)), num::roundHalfEven(toPixelY(y)));
}

// --- drawing state ---

void PictureSurface::setBackColor(uint32_t bgr)
{
    backColor_ = bgr;
    // Cls also sets currentX and currentY back to 0.
    Cls();
}

void PictureSurface::setFontName(const QString& name)
{
    fontName_ = name;
    font_.setFamily(fallbackFamily(name));
}

void PictureSurface::setFontSize(double points)
{
    // Sizes of zero or less are ignored. 9 points is 180 twips, that is 12 pixels, and at least 1
    // pixel is kept.
    if (points <= 0) return;
    fontSize_ = points;
    // 1 point = 20 twips; pixels at 15 twips each.
    font_.setPixelSize(std::max(1, num::roundHalfEven(points * 20.0 / kTwips)));
}

// --- drawing ---

void PictureSurface::ensureImage() const
{
    // A widget of no size still gets a 1x1 image, so painters always have a target. The image is
    // rebuilt only when the size changed.
    const QSize wanted = pixelSize().expandedTo(QSize(1, 1));
    if (image_.size() == wanted) return;
    // The old picture is copied to the top left of a new image filled with backColor: growing
    // shows background at the new edges, and shrinking crops the right and bottom.
    QImage grown(wanted, QImage::Format_RGB32);
    grown.fill(colorFromBgr(backColor_));
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;
}

const QImage& PictureSurface::image() const
{
    ensureImage();
    return image_;
}

QPen PictureSurface::pen(uint32_t bgr) const
{
    QPen p(colorFromBgr(bgr));
    p.setWidth(drawWidth_);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

QBrush PictureSurface::fillBrush() const
{
    return QBrush(colorFromBgr(fillColor_), hatchStyle(fillStyle_));
}

void PictureSurface::Cls()
{
    // ensureImage comes first so the fill covers the widget's present size.
    ensureImage();
    image_.fill(colorFromBgr(backColor_));
    currentX_ = 0;
    currentY_ = 0;
    update();
}

void PictureSurface::Line(double x1, double y1, double x2, double y2, std::optional<uint32_t> color, LineKind kind)
{
    ensureImage();
    const uint32_t c = color.value_or(foreColor_);
    const QPoint a = pixelPoint(x1, y1);
    const QPoint b = pixelPoint(x2, y2);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(pen(c));
    if (kind == LineKind::Line) {
        p.drawLine(a, b);
    } else {
        // The box is a four-corner polygon built from the two rounded end points, so it works
        // whichever corner comes first and with a flipped y scale.
        const QList<QPoint> corners{a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())};
        // FilledBox fills with the line colour. Box uses fillStyle and fillColor, and style 1
        // gives NoBrush, so only the outline shows.
        p.setBrush(kind == LineKind::FilledBox ? QBrush(colorFromBgr(c)) : fillBrush());
        p.drawPolygon(corners.constData(), static_cast<int>(corners.size()));
    }
    // The current point is the unrounded end point in scale units.
    currentX_ = x2;
    currentY_ = y2;
    update();
}

void PictureSurface::Print(const QString& text, bool newLine)
{
    ensureImage();
    const QFontMetricsF metrics(font_);
    const double px = toPixelX(currentX_);
    const double py = toPixelY(currentY_);
    {
        QPainter p(&image_);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font_);
        p.setPen(colorFromBgr(foreColor_));
        // drawText places the baseline, so the ascent is added to put the top of the text at
        // currentY.
        p.drawText(QPointF(num::roundHalfEven(px), num::roundHalfEven(py) + metrics.ascent()), text);
    }
    if (newLine) {
        currentX_ = scaleLeft();
        // One line down is the font height in pixels, converted back to scale units, so it also
        // works on a flipped y scale.
        currentY_ = fromPixelY(py + metrics.height());
    } else {
        // In Twips, text 40 pixels wide moves currentX by 600.
        currentX_ = fromPixelX(px + metrics.horizontalAdvance(text));
    }
    update();
}

double PictureSurface::TextWidth(const QString& text) const
{
    // fabs because a negative user width or height gives a negative ratio.
    return std::fabs(QFontMetricsF(font_).horizontalAdvance(text) * unitsPerPixelX());
}

double PictureSurface::TextHeight(const QString& text) const
{
    // Each newline adds one font height: "a\nb" counts two lines.
    const int lines = static_cast<int>(text.count('\n')) + 1;
    return std::fabs(QFontMetricsF(font_).height() * lines * unitsPerPixelY());
}

void PictureSurface::Polygon(const QList<QPoint>& pixelPoints)
{
    // The points are pixels already, so they are used without scaling or rounding.
    if (pixelPoints.size() < 2) return;
    ensureImage();
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(pen(foreColor_));
    p.setBrush(fillBrush());
    p.drawPolygon(pixelPoints.constData(), static_cast<int>(pixelPoints.size()), Qt::OddEvenFill);
    update();
}

void PictureSurface::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // image() first fits the picture to the widget, then only the exposed rectangle is copied.
    p.drawImage(event->rect(), image(), event->rect());
}

void PictureSurface::resizeEvent(QResizeEvent* event)
{
    // The image takes the new size at once, so drawing done after a resize and before the next
    // paint covers the whole area.
    ensureImage();
    QWidget::resizeEvent(event);
}

}  // namespace velatra::platform
