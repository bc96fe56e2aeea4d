/*
 * Parses and writes the settings file's lines. ApplySettingsLines matches each line against known
 * key names and sets both the options controls and the settings state. SettingsFileLines writes
 * the controls back as eleven key = value lines. The five colours go through one table of member
 * pointers, so each is read and written alike, and a value that cannot fit its target stops the
 * reading with false.
 */
#include "SettingsFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "Common.h"
#include "RGB.h"
#include "platform/numtext.h"

namespace velatra {

namespace {

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

double NumberOf(const QString& text)
{
    return velatra::platform::num::Val(text);
}

// A number that a single-precision state field can hold; none for overflow.
std::optional<float> AsSingle(double value)
{
    // Infinity, NaN or a magnitude beyond float's largest, such as 1e39, gives none.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

// A colour field rounded half to even into 16 bits; none when it does not fit.
std::optional<int> ColourField(const QString& value, int n)
{
    // nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2 and 255.5
    // gives 256. The negated range test also rejects NaN.
    const double rounded = std::nearbyint(NumberOf(GetItemComma(value, n)));
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

// Components outside a byte would wrap into another colour when the box
// packs them and the file is written back; they are held at 0 and 255.
int16_t ToByteRange(int component)
{
    // For example, -5 becomes 0 and 300 becomes 255.
    return static_cast<int16_t>(std::clamp(component, 0, 255));
}

// One colour line: its key, the options box that holds the packed colour, and the three state
// fields that hold its components.
struct ColourKey {
    const char* key;
    int32_t OptionsControlValues::*box;
    int16_t SettingsState::*red;
    int16_t SettingsState::*green;
    int16_t SettingsState::*blue;
};

const std::array<ColourKey, 5> kColourKeys{{
    {"ObjectPrefBound_Color", &OptionsControlValues::PicMKenBCol, &SettingsState::BColMKenRed,
     &SettingsState::BColMKenGre, &SettingsState::BColMKenBlu},
    {"AroundPrefBound_Color", &OptionsControlValues::PicSKenBCol, &SettingsState::BColSKenRed,
     &SettingsState::BColSKenGre, &SettingsState::BColSKenBlu},
    {"ObjectAreaBound_Color", &OptionsControlValues::PicAreaBCol, &SettingsState::BColAreaRed,
     &SettingsState::BColAreaGre, &SettingsState::BColAreaBlu},
    {"Canvas_Color", &OptionsControlValues::PicCanvasCol, &SettingsState::BColCanvasRed, &SettingsState::BColCanvasGre,
     &SettingsState::BColCanvasBlu},
    {"Lake_Color", &OptionsControlValues::PicLakeCol, &SettingsState::BColLakeRed, &SettingsState::BColLakeGre,
     &SettingsState::BColLakeBlu},
}};

// All three fields are checked before any is stored, so a bad colour line leaves that colour's
// state and box untouched.
bool ApplyColour(const ColourKey& key, const QString& value, OptionsControlValues& controls, SettingsState& state)
{
    const auto red = ColourField(value, 1);
    const auto green = ColourField(value, 2);
    const auto blue = ColourField(value, 3);
    if (!red || !green || !blue) return false;
    state.*key.red = ToByteRange(*red);
    state.*key.green = ToByteRange(*green);
    state.*key.blue = ToByteRange(*blue);
    controls.*key.box = ColourValue(state.*key.red, state.*key.green, state.*key.blue);
    return true;
}

QString ColourText(int32_t colour)
{
    RGB split;
    split.Color(colour);
    // Unpacks the box value the way RGB splits it, so 0x00FF8040 is written as "64,128,255".
    return QStringLiteral("%1,%2,%3").arg(split.Red()).arg(split.Green()).arg(split.Blue());
}

}  // namespace

QString GetIniValue(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    // "Chat_Level = 1" gives "1"; with no "=" the whole line is the value.
    return TrimBlanks(equals < 0 ? line : line.mid(equals + 1));
}

QString LookUpEditor(const QString& value, const EditorLookupContext& context)
{
    QString program = GetFileName(value);
    if (program.isEmpty()) program = QStringLiteral("wordpad.exe");
    // An empty value or an existing file is kept as given; without a fileExists test no value
    // counts as existing.
    if (value.isEmpty() || (context.fileExists && context.fileExists(value))) return value;
    // Bit 1 is tested before bit 0, so a value with both set takes the NT folder; with neither,
    // the value is kept.
    if (context.platformId & 2) return QStringLiteral("C:\\Program Files\\Windows NT\\Accessories\\") + program;
    if (context.platformId & 1) return QStringLiteral("C:\\Program Files\\Accessories\\") + program;
    return value;
}

bool ApplySettingsLines(const QStringList& lines, OptionsControlValues& controls, SettingsState& state,
                        const EditorLookupContext& context)
{
    for (const QString& line : lines) {
        const QString value = GetIniValue(line);
        // Keys match by substring, and every line is tested against every key, so a line
        // containing several names applies each of them.
        if (line.contains(QLatin1String("Wexley_significantLevel"))) {
            // Exactly 0.01 selects the first option; any other value selects 0.05.
            controls.OptW1 = NumberOf(value) == 0.01;
            state.LevelW = controls.OptW1 ? 0.01f : 0.05f;
        }
        if (line.contains(QLatin1String("Sorvin_significantLevel"))) {
            controls.OptB1 = NumberOf(value) == 0.01;
            state.LevelB = controls.OptB1 ? 0.01f : 0.05f;
        }
        if (line.contains(QLatin1String("Chat_Level"))) {
            controls.optChatL1 = NumberOf(value) == 1.0;
            state.ChatLevel = controls.optChatL1 ? 1.0f : 2.0f;
        }
        if (line.contains(QLatin1String("Frame_Blank"))) {
            controls.TxtYohaku = value;
            // Frame_Blank is a percentage: 5 gives a margin of 0.05. The control already holds the
            // text when an overflow returns false here.
            const auto margin = AsSingle(NumberOf(value) / 100.0);
            if (!margin) return false;
            state.DrawYohaku = *margin;
        }
        if (line.contains(QLatin1String("Map_Edit_Multi"))) {
            controls.txtMapBy = value;
            // Map_Edit_Multi is a percentage added to 1: 20 gives a zoom of 1.2.
            const auto zoom = AsSingle(NumberOf(value) / 100.0 + 1.0);
            if (!zoom) return false;
            state.DrawMulti = *zoom;
        }
        for (const ColourKey& key : kColourKeys) {
            // A colour line that fails stops the whole reading, leaving the lines before it
            // applied.
            if (line.contains(QLatin1String(key.key)) && !ApplyColour(key, value, controls, state)) return false;
        }
        if (line.contains(QLatin1String("Editor"))) {
            controls.TxtEditorName = LookUpEditor(value, context);
            // The state takes the looked-up path, not the raw value from the file.
            state.EditorName = controls.TxtEditorName;
        }
    }
    return true;
}

QStringList SettingsFileLines(const OptionsControlValues& controls)
{
    const auto level = [](bool one) { return one ? QStringLiteral("0.01") : QStringLiteral("0.05"); };
    // The two percentages are written as the controls' text, unchanged, so they come back as
    // typed; only the editor name is trimmed.
    return {
        QStringLiteral("Wexley_significantLevel = ") + level(controls.OptW1),
        QStringLiteral("Sorvin_significantLevel = ") + level(controls.OptB1),
        QStringLiteral("Chat_Level = ") + (controls.optChatL1 ? QStringLiteral("1") : QStringLiteral("2")),
        QStringLiteral("Frame_Blank = ") + controls.TxtYohaku,
        QStringLiteral("Map_Edit_Multi = ") + controls.txtMapBy,
        QStringLiteral("ObjectPrefBound_Color = ") + ColourText(controls.PicMKenBCol),
        QStringLiteral("AroundPrefBound_Color = ") + ColourText(controls.PicSKenBCol),
        QStringLiteral("ObjectAreaBound_Color = ") + ColourText(controls.PicAreaBCol),
        QStringLiteral("Canvas_Color = ") + ColourText(controls.PicCanvasCol),
        QStringLiteral("Lake_Color = ") + ColourText(controls.PicLakeCol),
        QStringLiteral("Editor = ") + TrimBlanks(controls.TxtEditorName),
    };
}

}  // namespace velatra
