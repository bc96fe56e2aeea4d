#pragma once
// The result text of a map window as the result text window shows it.

#include <QString>

// "<dataPath>\tmp.out$<n>": the result text that the calculation leaves for window n.

namespace velatra {

QString ResultTextPath(const QString& dataPath, int windowNumber);

// "<n>:計算結果": the caption of the result text window for window n.
QString ResultTextCaption(int windowNumber);

// The text to show: the two cluster reports (they name "Wexley's" or
// "Brannock's") end right after their comment block's first "*/"; any other
// report is shown whole.
QString ShownResultText(const QString& report);

}  // namespace velatra
