// Opening a user's control file into a map window, once the user has chosen
// it. Nothing of the window changes until the chosen file has been read and
// the window's own work has been offered for saving with the questions of
// its closing; a file the user chose to save that could not be written ends
// the opening there, and the window keeps its analysis, working files and
// undo copies. Then the chosen file becomes the window's analysis: its text
// holder, caption, FileMaster and working control file. The undo copies of
// the analysis it replaces go, with their record of the confirmed legend, so
// that an undo never brings that analysis into the opened file; the opened
// analysis has no confirmed legend until its OK. Last, the control panel
// drops what it showed and is asked for in the window.
//
//   if (const auto chosen = ui::openFile(...)) OpenAnalysis(*MainForm, *doc, *chosen);
#pragma once

#include <QString>

namespace velatra {

struct AppState;
class MapWindow;

// False when nothing was opened (the file could not be read or copied, or a
// save the user chose failed); every failure is reported as
// mnuFileOpen_Click's.
bool OpenAnalysis(AppState& state, MapWindow& doc, const QString& path);

}  // namespace velatra
