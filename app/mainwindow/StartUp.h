// Start-up of the map application: the data root, the first-run data
// installation, the default files copied at every start, the splash window
// and the main window.
#pragma once

#include <QString>
#include <QStringList>

// The default files copied from the program folder at every start, in order:
// file name and target folder below the data root ("" = the data root).

namespace velatra {

struct DefaultFile {
    QString name;
    QString target;
};
const QList<DefaultFile>& DefaultFiles();

// The installation marker below the data root.
QString InstallationMarker();

// Runs the start-up. True when the main window is up and the program goes on;
// false when a step failed: its message has been shown and the program ends.
bool Main();

}  // namespace velatra
