// The main window's rectangle in twips, kept in the per-user settings store
// under "MainLeft", "MainTop", "MainWidth" and "MainHeight".
#pragma once

#include "platform/picture_surface.h"

#include <QRect>

// Twips per pixel on this platform.

namespace velatra {

using platform::kTwipsPerPixel;

struct TwipsRect {
    float Left = 1000;
    float Top = 1000;
    float Width = 6500;
    float Height = 6500;
};

// The stored rectangle; each absent key takes its default (1000, 1000, 6500, 6500).
TwipsRect LoadMainRect();
void SaveMainRect(const TwipsRect& rect);

// Conversions between a window's frame rectangle in pixels and twips.
TwipsRect ToTwips(const QRect& pixels);
QRect ToPixels(const TwipsRect& twips);

}  // namespace velatra
