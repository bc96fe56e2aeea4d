// The names of a map window's working files in the data root, and clearing
// the data root of the working files, undo copies, legend caches, work files
// and label lists that map windows leave there. Errors of the clearing are
// ignored: a file that cannot be deleted stays, and start-up and exit go on.
#pragma once

#include <QString>

#include <cstdint>

namespace velatra {

// The working files of map window n in the data root.
QString WorkingControlPath(const QString& dataPath, int32_t n);  // <root>\tmp.vlt$<n>
QString UndoControlPath(const QString& dataPath, int32_t n);     // <root>\tmp.vlt$U<n>
QString WorkingLegendPath(const QString& dataPath, int32_t n);   // <root>\tmp.rng$<n>
QString UndoLegendPath(const QString& dataPath, int32_t n);      // <root>\tmp.rng$U<n>
// The legend cache <root>\<n><name>tmp. Only the last component of the
// legend name counts ("\", "/" and ".." never lead out of the data root).
QString LegendCachePath(const QString& dataPath, int32_t n, const QString& legendName);

// At load: removes what an earlier run left behind.

void DeleteLeftoverWorkingFiles(const QString& fldVLT, const QString& fldDat, const QString& dataPath);

// At exit: removes the working files and label lists, then the tmp folder
// when nothing else is in it.
void DeleteWorkingFilesAtExit(const QString& fldVLT, const QString& fldDat, const QString& dataPath);

}  // namespace velatra
