// The program folder (the folder that holds the program file) as a Windows
// path without a trailing backslash: the default files, the engines, the
// installers and the help document are found there.
#pragma once

#include <QString>

namespace velatra {

QString ProgramFolder();
// Points the program folder elsewhere (tests start the application from a
// prepared folder); an empty text returns to the program file's own folder.
void SetProgramFolder(const QString& winPath);

}  // namespace velatra
