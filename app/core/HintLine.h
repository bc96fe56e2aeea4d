#pragma once
// The hint line: panel 1 of the main window's status bar, which the small
// windows write when they open and clear when they close.

#include <QString>

namespace velatra {

void SetHintLine(const QString& text);

}  // namespace velatra
