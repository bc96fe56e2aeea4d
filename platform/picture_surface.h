// Picture surface: the drawing target of the map, the legend and the
// pictures. A widget that paints a QImage; all drawing goes into the image
// and stays there until it is cleared, so a repaint of the widget never needs
// the drawing code again, and the image is also what printing and the
// clipboard take.
//
// Coordinates are in the surface's scale:
//   standard modes  Twips (15 per pixel, the default), Points, Pixels,
//                   Characters, Inches, Millimeters, Centimeters: origin at
//                   the top left, y downwards;
//   User            Scale(x1, y1, x2, y2) maps (x1, y1) to the top left and
//                   (x2, y2) to the bottom right corner; a negative height
//                   (y1 > y2) makes y grow upwards. Setting scaleLeft/Top/
//                   Width/Height also switches to the user scale.
// Scale values are kept in single precision: a scale read back is exactly
// the float that was set.
//
// Drawing state: fillStyle 0-7 (0 solid, 1 transparent, 2 horizontal,
// 3 vertical, 4 upward diagonal, 5 downward diagonal, 6 cross, 7 diagonal
// cross; the spaces between hatch lines stay transparent so a fill beneath
// shows through), fillColor, foreColor (lines, outlines and text), drawWidth
// (pixels), backColor, currentX/currentY, the font. Colours are 0x00BBGGRR.
// Antialiasing is off: every pixel is one of the colours drawn.
//
//   surface.setScaleMode(velatra::platform::ScaleMode::Twips);
//   surface.setFillStyle(0); surface.setFillColor(0x0000FF);  // red
//   surface.Line(0, 0, 300, 200, 0x000000, velatra::platform::LineKind::Box);
//   surface.setCurrentX(350); surface.setCurrentY(0); surface.Print("凡例");
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace velatra::platform {

enum class ScaleMode {
    User = 0,
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Characters = 4,
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7
};

enum class LineKind { Line, Box, FilledBox };

// The standard scale of windows and canvases: 15 twips to a pixel.
inline constexpr int kTwipsPerPixel = 15;

// Colours as the application keeps them: 0x00BBGGRR, that is
// red + 256 * green + 65536 * blue.
constexpr uint32_t packBgr(int red, int green, int blue)
{
    return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
           static_cast<uint32_t>(blue & 0xFF) << 16;
}

// 0x00BBGGRR to QColor (the high byte is ignored).
QColor colorFromBgr(uint32_t bgr);
uint32_t bgrFromColor(const QColor& color);

class PictureSurface : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTwipsPerPixel = platform::kTwipsPerPixel;

    explicit PictureSurface(QWidget* parent = nullptr);

    // --- scale ---
    ScaleMode scaleMode() const { return mode_; }
    void setScaleMode(ScaleMode mode);  // a standard mode; User keeps the present values
    float scaleLeft() const;
    float scaleTop() const;
    float scaleWidth() const;
    float scaleHeight() const;
    void setScaleLeft(float v);
    void setScaleTop(float v);
    void setScaleWidth(float v);
    void setScaleHeight(float v);
    void Scale(float x1, float y1, float x2, float y2);  // user scale
    // Size of the drawing area in pixels (the widget's size).
    QSize pixelSize() const;

    // Scale units <-> pixels (exact, not rounded).
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;

    // --- drawing state ---
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    uint32_t fillColor() const { return fillColor_; }
    void setFillColor(uint32_t bgr) { fillColor_ = bgr; }
    uint32_t foreColor() const { return foreColor_; }
    void setForeColor(uint32_t bgr) { foreColor_ = bgr; }
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t bgr);  // also clears the picture to the new colour
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // Font by the names the application uses: "ＭＳ ゴシック" and "ＭＳ Ｐゴシック"
    // fall back to Noto Sans Mono CJK JP and Noto Sans CJK JP.
    QString fontName() const { return fontName_; }
    void setFontName(const QString& name);
    double fontSize() const { return fontSize_; }  // points
    void setFontSize(double points);
    bool fontBold() const { return font_.bold(); }
    void setFontBold(bool bold) { font_.setBold(bold); }
    QFont drawingFont() const { return font_; }

    // --- drawing ---
    // Clears the picture to backColor; currentX and currentY become 0.
    void Cls();
    // A line from (x1, y1) to (x2, y2) in `color` (foreColor when none) and
    // drawWidth; Box: the rectangle's outline in that colour, its inside by
    // fillStyle and fillColor; FilledBox: the rectangle filled with that
    // colour. currentX/currentY move to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<uint32_t> color = std::nullopt,
              LineKind kind = LineKind::Line);
    // Text with its top left corner at (currentX, currentY) in foreColor, on a
    // transparent background. With newLine, currentX returns to scaleLeft and
    // currentY moves one text height down; otherwise currentX moves past the text.
    void Print(const QString& text, bool newLine = true);
    // Size of the text in the font, in scale units (never negative).
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QString("A")) const;
    // One polygon in pixel coordinates, closed, filled odd-even by fillStyle
    // and fillColor and outlined in foreColor and drawWidth (the GDI Polygon
    // call). Fewer than two points draw nothing.
    void Polygon(const QList<QPoint>& pixelPoints);
    // Repaints the widget from the picture.
    void Refresh() { update(); }

    // The picture as drawn so far (printing, clipboard, tests).
    const QImage& image() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ensureImage() const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    void switchToUser();
    QPen pen(uint32_t bgr) const;
    QBrush fillBrush() const;
    QPoint pixelPoint(double x, double y) const;

    ScaleMode mode_ = ScaleMode::Twips;
    float userLeft_ = 0, userTop_ = 0, userWidth_ = 1, userHeight_ = 1;
    int fillStyle_ = 1;
    uint32_t fillColor_ = 0;
    uint32_t foreColor_ = 0;
    uint32_t backColor_ = 0xFFFFFF;
    int drawWidth_ = 1;
    double currentX_ = 0, currentY_ = 0;
    QString fontName_;
    double fontSize_ = 9;
    QFont font_;
    mutable QImage image_;
};

}  // namespace velatra::platform
