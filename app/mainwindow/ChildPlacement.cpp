/*
 * Works out map window sizes and cascade positions from the workspace size alone. CascadeDepth
 * limits how many diagonal steps fit, and both NewChildRect and CascadeRects wrap their positions
 * by it.
 */
#include "ChildPlacement.h"

#include "platform/numtext.h"
#include "platform/picture_surface.h"

#include <algorithm>

namespace velatra {

int CascadeDepth(const QSize& area, int step)
{
    if (step <= 0) return 1;
    // For an area of 800x600 with step 30, room is 300, so the depth is 300 / 30 + 1 = 11
    // positions, at offsets 0 to 300.
    const int room = std::min(area.width(), area.height()) / 2;
    return std::max(1, room / step + 1);
}

QSize NewChildSize(const QSize& screen)
{
    const auto pixels = [](double twips) { return platform::num::roundHalfEven(twips / platform::kTwipsPerPixel); };
    return QSize(pixels(screen.width() * platform::kTwipsPerPixel - 80.0),
                 pixels(screen.height() * platform::kTwipsPerPixel - 1750.0));
}

QRect NewChildRect(const QSize& wanted, const QSize& area, int others, int step)
{
    // The count wraps by depth: with a depth of 11, the twelfth window (others = 11) starts again
    // at the corner.
    const int slot = std::max(0, others) % CascadeDepth(area, step);
    return QRect(QPoint(slot * step, slot * step), wanted);
}

QList<QRect> CascadeRects(int count, const QSize& area, int step)
{
    QList<QRect> rects;
    if (count <= 0) return rects;
    const int depth = std::min(count, CascadeDepth(area, step));
    const int span = (depth - 1) * step;
    // Shrinking by the deepest offset makes that window end at the area's edge; the size is never
    // less than 1.
    const QSize size(std::max(1, area.width() - span), std::max(1, area.height() - span));
    for (int i = 0; i < count; ++i) {
        const int slot = i % depth;
        rects.append(QRect(QPoint(slot * step, slot * step), size));
    }
    return rects;
}

}  // namespace velatra
