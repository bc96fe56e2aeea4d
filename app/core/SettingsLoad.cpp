// Links to the windows of the settings and text-window module.
// TO BE WIRED: until that module lands, these fall back to doing nothing.
#include "SettingsLoad.h"

#include <QPrinter>

void ReadSettingsAtLoad() {}
void ShowOptionsDialog(QWidget*) {}
void ShowAboutDialog(QWidget*) {}
void ShowResultText() {}
QString ResultTextForCopy() { return QString(); }
void PrintResultText(QPrinter&) {}
bool ResultTextHasSelection() { return false; }
void ShowSplash() {}
void UnloadSplash() {}
void UnloadSettingsWindows() {}
