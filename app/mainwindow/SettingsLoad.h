// How the main window and start-up reach the options dialog, the result text
// window, the splash window and the about window.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

// Load step 7: load the options dialog and unload it at once, which reads
// the settings file into the application state.

namespace velatra {

void ReadSettingsAtLoad();
// Tools > Options: the options dialog, modal, owned by the main window.
void ShowOptionsDialog(QWidget* owner);
// Help > About: the about window, modal, owned by the main window.
void ShowAboutDialog(QWidget* owner);

// The result text window's whole text (loading and showing it first when needed).
QString ResultTextForCopy();
// Prints its selection, or its whole text, on the printer; then hides it.
void PrintResultText(QPrinter& printer);
// Whether the result text window has a selection, for the print dialog.
bool ResultTextHasSelection();

// The splash window during start-up.
void ShowSplash();
void UnloadSplash();

// Exit step 3: unload the options dialog, result text window and the others.
void UnloadSettingsWindows();

}  // namespace velatra
