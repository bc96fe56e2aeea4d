// The result file must never overwrite what the calculation reads or runs:
// the count, coordinate or merger file, an engine, or a working or settings
// file of the data root. Checked before anything is written.
#pragma once

#include "CalcRequest.h"

#include <QString>

namespace velatra {

// Empty when the result file may be written; otherwise the message that
// refuses it (names the file and what it would overwrite).
QString ResultFileConflict(const CalcRequest& request, const QString& dataRoot);

}  // namespace velatra
