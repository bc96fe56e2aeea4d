// The data check of the calculation road: the count data file is copied to
// the data work file, its lines sorted by padded area code (then by their
// whole text), the lines that are not area lines dropped and, after the
// duplicate question, every repeated code after its first line removed.
#pragma once

#include <QString>
#include <QStringList>

namespace velatra {

struct CalcRun;

// Data root + "\" + file name of the count data file + "tmp".
QString DataWorkFilePath(const QString& dataRoot, const QString& fDAT);

struct SortedData {
    QStringList lines;       // one area line per code, in code order
    QStringList duplicates;  // padded code of each dropped line, in sort order
};

// Sorts and de-duplicates by the padded code of the area level; lines that
// do not begin with a digit are dropped. The first line of a code in sort
// order is kept, so 1101 and 01101 are one code.
SortedData SortAndDropDuplicates(const QStringList& lines, int areaMode);

// The whole check; municipal shows the progress window and tests Cancel,
// and names municipality codes in the duplicate question. Sets run.workFile;
// false (flgAbort set) when the road must not go on.
bool RunDataCheck(CalcRun& run, bool municipal);

}  // namespace velatra
