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
// The legend cache of the legend file `legendFile` in window n: the legend
// as last confirmed with OK for that file. One cache for each legend file, so
// that legend files of one name in two folders never share one:
// <root>\<n>_<folder key>_<name>tmp, the key being 12 hex digits of the
// SHA-256 of the file's folder in lower case (names match without regard to
// case). A relative name is taken against the current folder; "\", "/" and
// ".." never lead the cache out of the data root.
QString LegendCachePath(const QString& dataPath, int32_t n, const QString& legendFile);

// At load: removes what an earlier run left behind.

void DeleteLeftoverWorkingFiles(const QString& fldVLT, const QString& fldDat, const QString& dataPath);

// At exit: removes the working files and label lists, then the tmp folder
// when nothing else is in it.
void DeleteWorkingFilesAtExit(const QString& fldVLT, const QString& fldDat, const QString& dataPath);

}  // namespace velatra
