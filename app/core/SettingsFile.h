#pragma once
// Reading and writing the lines of the settings file vlt.ini, without any window:
// the options dialog feeds the file's lines in and writes the lines made here.

#include <QString>
#include <QStringList>
#include <functional>

#include "SettingsState.h"

// The value of a settings line: the text after its first "=", blanks trimmed;
// the whole trimmed line when it holds no "=".

namespace velatra {

QString GetIniValue(const QString& line);

// What the editor line needs from the machine: the operating-system family
// (bit 0 the 95/98 family, bit 1 the NT family) and a test for an existing file.
struct EditorLookupContext {
    int platformId = 0;
    std::function<bool(const QString&)> fileExists;
};

// The editor path that an `Editor` value stands for.
QString LookUpEditor(const QString& value, const EditorLookupContext& context);

// Applies the settings lines in order to the controls and the state. Stops at
// the first value that cannot be applied (a colour component beyond 16 bits,
// a number beyond single precision) and returns false; what was applied before
// stays applied.
bool ApplySettingsLines(const QStringList& lines, OptionsControlValues& controls, SettingsState& state,
                        const EditorLookupContext& context);

// The eleven lines of the settings file, in their fixed order, for the controls.
QStringList SettingsFileLines(const OptionsControlValues& controls);

}  // namespace velatra
