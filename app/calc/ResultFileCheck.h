// The checks of the result file: before the run, that it never overwrites
// what the calculation reads or runs (the count, coordinate or merger file,
// an engine, or a working or settings file of the data root) nor the
// analysis's own control or legend file; after an engine, that its report
// holds only values that fitted their fields.
#pragma once

#include "CalcRequest.h"

#include <QString>

namespace velatra {

// Empty when the result file may be written; otherwise the message that
// refuses it (names the file and what it would overwrite).
QString ResultFileConflict(const CalcRequest& request, const QString& dataRoot);

// Empty when every value of the engine report fitted its field; otherwise
// the message naming the report and its first line with an overflowed field
// (a field the engine filled with asterisks), or why it could not be read.
QString ReportOverflow(const QString& reportPath);

}  // namespace velatra
