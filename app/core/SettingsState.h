#pragma once
// The options of vlt.ini as the application state holds them, and the values of
// the options dialog's controls that the file is read into and written from.
// Both are plain records so the file logic can be tested without any window.

#include "platform/picture_surface.h"

#include <QString>
#include <cstdint>

// The application-wide fields that reading vlt.ini sets (the main window owns
// the real ones; the options dialog copies them in and out around a read).

namespace velatra {

struct SettingsState {
    float LevelW = 0;
    float LevelB = 0;
    float ChatLevel = 0;
    float DrawYohaku = 0;
    float DrawMulti = 0;
    int16_t BColMKenRed = 0, BColMKenGre = 0, BColMKenBlu = 0;
    int16_t BColSKenRed = 0, BColSKenGre = 0, BColSKenBlu = 0;
    int16_t BColAreaRed = 0, BColAreaGre = 0, BColAreaBlu = 0;
    int16_t BColCanvasRed = 0, BColCanvasGre = 0, BColCanvasBlu = 0;
    int16_t BColLakeRed = 0, BColLakeGre = 0, BColLakeBlu = 0;
    QString EditorName;
};

// Colours are kept as the dialog's boxes keep them: red + 256 * green + 65536 * blue.
constexpr int32_t ColourValue(int red, int green, int blue)
{
    return static_cast<int32_t>(platform::packBgr(red, green, blue));
}

// What the options dialog's controls show; the defaults are its design values.
struct OptionsControlValues {
    bool OptW1 = false;     // Wexley 0.01 selected (else OptW5, 0.05)
    bool OptB1 = false;     // Brannock 0.01 selected (else OptB5, 0.05)
    bool optChatL1 = true;  // simplified messages (else optChatL2, detailed)
    QString TxtYohaku = QStringLiteral("10");
    QString txtMapBy = QStringLiteral("10");
    int32_t PicMKenBCol = ColourValue(0, 0, 0);
    int32_t PicSKenBCol = ColourValue(128, 128, 128);
    int32_t PicAreaBCol = ColourValue(192, 192, 192);
    int32_t PicCanvasCol = ColourValue(255, 255, 255);
    int32_t PicLakeCol = ColourValue(160, 200, 255);
    QString TxtEditorName = QStringLiteral("wordpad.exe");
};

}  // namespace velatra
