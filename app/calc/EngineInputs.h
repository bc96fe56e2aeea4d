// The engine inputs taken from the data work file: the area count with its
// checks and status text (ExamData), and the engines' count file
// Meridex.DAT with the per-area dump file (GetData).
//
// A selected area is an area line whose padded code names a target
// prefecture and is not on the exclusion list (the former municipalities
// of the mergers). Meridex.DAT holds, level after level, one line per
// selected area in work-file order: the padded code, then the level, the
// observed and the expected value, each as " n " with at most 15
// significant digits: "13101 1  5  3.25 ".
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velatra {

struct CalcRun;

// Largest number of areas a method runs with (cSEL 1-4); 0 for another code.
int32_t MaxAreas(int cSEL);

struct AreaCount {
    int32_t levels = 0;  // L
    int32_t areas = 0;   // N
};

// Why the counts of a selected line (2L + 1 fields, all numbers) cannot
// reach the engines of method cSEL, as a message's first line; empty when
// they can: a negative count, an area's observed or expected total beyond
// what the engines' tables print, or the observed total of all lines so far
// (observedSoFar, which grows by this line's) beyond a 32-bit integer.
QString CountFault(const QStringList& fields, int cSEL, double& observedSoFar);

// Counts the selected areas, checks their codes, the field count of their
// lines (every line must have the 2L + 1 fields of the first), their counts
// (CountFault) and their number against the method's maximum, and writes the
// status text. Sets run.flgCancel when
// the run must stop, run.flgAbort when the work file is missing.
AreaCount ExamData(CalcRun& run, const QString& workFile, const QString& exclusion);

// One line of Meridex.DAT.
QString MeridexDatLine(const QString& paddedCode, int level, double observed, double expected);

// One line of the dump file: ordinal (7), code (6), observed and standardised
// expected count (15 columns, six decimals each).
QString DumpLine(int ordinal, const QString& paddedCode, double observed, double expected);

// Writes Meridex.DAT and the dump file; returns the padded codes of the
// selected areas in work-file order. Sets run.flgAbort when the work file
// is missing or a file cannot be written; a Cancel leaves run.flgCancel set.
QStringList GetData(CalcRun& run, const QString& workFile, const QString& dumpFile, const AreaCount& count,
                    const QString& exclusion);

}  // namespace velatra
