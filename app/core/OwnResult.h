// What a map window's last successful calculation wrote into its result
// file. Windows write their results under the names their analyses give, and
// those names are shared (a new window starts from the analysis of the window
// below it), so another window's calculation may rewrite a window's result
// file. A drawing that does not directly follow the window's own
// calculation reads the result file only while it still holds, byte for
// byte, what that calculation wrote; otherwise its numbers would be another
// calculation's.
//
//   state.ownResults[n] = StampOf(resultFile);       // the calculation of window n succeeded
//   ...
//   if (HoldsOwnResult(state, n, DrawnResultFile(controlText, state.FldOut)))
//       draw();                                      // the window's own numbers
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace velatra {

struct AppState;

struct ResultStamp {
    QString path;       // the result file as the calculation named it
    QByteArray digest;  // SHA-256 of its bytes; empty when it could not be read
};

// The stamp of a result file as it stands now.
ResultStamp StampOf(const QString& resultFile);

// SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray FileDigest(const QString& path);

// The result file that a drawing of `controlText` reads: the first field of
// its DrawData line, made absolute with the result folder `fldOut`; empty
// without one.
QString DrawnResultFile(const QString& controlText, const QString& fldOut);

// Whether `resultFile` is the file that the last successful calculation of
// window `window` wrote and still holds exactly what it wrote.
bool HoldsOwnResult(const AppState& state, int32_t window, const QString& resultFile);

}  // namespace velatra
