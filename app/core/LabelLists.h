// The per-prefecture municipality label lists tmp\<pp>ctv.tmp, built at load
// from the header lines of the coordinate library's <pp>.dat.
#pragma once

#include <QString>
#include <QStringList>

// The list lines of one coordinate file's lines: every line whose characters
// 7 to 14 are "99999999", without those eight characters.

namespace velatra {

QStringList LabelListLines(const QStringList& coordinateLines);

// Builds the 47 lists under dataPath + "\tmp\". For a missing coordinate file
// the list stays empty and the returned texts name that file, one message
// each, in prefecture order.
QStringList BuildLabelLists(const QString& dataPath);

}  // namespace velatra
