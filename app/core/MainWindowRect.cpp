/*
 * Loads and saves the main window's rectangle in twips through the settings store, with a default
 * for each absent key. It also converts a rectangle between pixels and twips by kTwipsPerPixel.
 */
#include "MainWindowRect.h"

#include "platform/numtext.h"
#include "platform/settings.h"

#include <cmath>

namespace velatra {

namespace {
float readTwips(const char* key, float fallback)
{
    const QString text = velatra::platform::settings::GetSetting(QString::fromLatin1(key));
    // Only a null text counts as absent; any present text, even an empty one, is parsed by Val
    // instead of taking the default.
    if (text.isNull()) return fallback;
    return static_cast<float>(velatra::platform::num::Val(text));
}

int toPixels(float twips)
{
    // Rounds to the nearest pixel with halves away from zero; at 15 twips per pixel, for example,
    // 1000 twips is 66.67 and becomes 67.
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
}  // namespace

TwipsRect LoadMainRect()
{
    TwipsRect rect;
    rect.Left = readTwips("MainLeft", 1000);
    rect.Top = readTwips("MainTop", 1000);
    rect.Width = readTwips("MainWidth", 6500);
    rect.Height = readTwips("MainHeight", 6500);
    return rect;
}

void SaveMainRect(const TwipsRect& rect)
{
    velatra::platform::settings::SaveSetting(QStringLiteral("MainLeft"),
                                             velatra::platform::num::numberDigits(rect.Left));
    velatra::platform::settings::SaveSetting(QStringLiteral("MainTop"), velatra::platform::num::numberDigits(rect.Top));
    velatra::platform::settings::SaveSetting(QStringLiteral("MainWidth"),
                                             velatra::platform::num::numberDigits(rect.Width));
    velatra::platform::settings::SaveSetting(QStringLiteral("MainHeight"),
                                             velatra::platform::num::numberDigits(rect.Height));
}

TwipsRect ToTwips(const QRect& pixels)
{
    TwipsRect rect;
    rect.Left = static_cast<float>(pixels.x() * kTwipsPerPixel);
    rect.Top = static_cast<float>(pixels.y() * kTwipsPerPixel);
    rect.Width = static_cast<float>(pixels.width() * kTwipsPerPixel);
    rect.Height = static_cast<float>(pixels.height() * kTwipsPerPixel);
    return rect;
}

QRect ToPixels(const TwipsRect& twips)
{
    // Each of the four values is rounded on its own, so width and height are not derived from
    // rounded right and bottom edges.
    return QRect(toPixels(twips.Left), toPixels(twips.Top), toPixels(twips.Width), toPixels(twips.Height));
}

}  // namespace velatra
