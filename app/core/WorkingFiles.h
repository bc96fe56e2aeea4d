// Clearing the data root of the working files, undo copies, legend caches,
// work files and label lists that map windows leave there. Errors are ignored:
// a file that cannot be deleted stays, and start-up and exit go on.
#pragma once

#include <QString>

// At load: removes what an earlier run left behind.

namespace velatra {

void DeleteLeftoverWorkingFiles(const QString& fldVLT, const QString& fldDat, const QString& dataPath);

// At exit: removes the working files and label lists, then the tmp folder
// when nothing else is in it.
void DeleteWorkingFilesAtExit(const QString& fldVLT, const QString& fldDat, const QString& dataPath);

}  // namespace velatra
