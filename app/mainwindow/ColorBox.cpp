/*
 * A sunken, clickable frame shows a packed colour as its background. SetBackColor puts the colour
 * into the palette's Window role, which autoFillBackground paints. A left-button release inside
 * the box emits clicked.
 */
#include "ColorBox.h"

#include "platform/picture_surface.h"

#include <QMouseEvent>

namespace velatra {

ColorBox::ColorBox(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    // Pushes the initial white into the palette, which the constructor otherwise leaves unset.
    SetBackColor(backColor_);
}

QColor ColorBox::BackQColor() const
{
    return velatra::platform::colorFromBgr(static_cast<uint32_t>(backColor_));
}

void ColorBox::SetBackColor(int32_t colour)
{
    backColor_ = colour;
    QPalette shown = palette();
    shown.setColor(QPalette::Window, BackQColor());
    setPalette(shown);
}

void ColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // The click counts only when the left button is released inside the box, so dragging out
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace velatra
