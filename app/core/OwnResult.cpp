/*
 * Fingerprints result files. FileDigest hashes a file's bytes with SHA-256, StampOf pairs a path
 * with its digest, and HoldsOwnResult compares a window's stored stamp with the file now.
 */
#include "OwnResult.h"

#include "AppState.h"
#include "Common.h"
#include "platform/text.h"

#include <QCryptographicHash>

namespace velatra {

QByteArray FileDigest(const QString& path)
{
    const platform::text::BytesResult read = platform::text::readBytes(path);
    if (!read.ok()) return QByteArray();
    return QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256);
}

ResultStamp StampOf(const QString& resultFile)
{
    return {resultFile, FileDigest(resultFile)};
}

QString DrawnResultFile(const QString& controlText, const QString& fldOut)
{
    if (!controlText.contains(QStringLiteral("DrawData"))) return QString();
    return AbsoluteName(GetItemComma(GetTagValue(controlText, QStringLiteral("DrawData")), 1), fldOut);
}

bool HoldsOwnResult(const AppState& state, int32_t window, const QString& resultFile)
{
    const auto own = state.ownResults.find(window);
    // An empty stored digest means the file was unreadable when stamped, so it never counts as the
    // window's own.
    if (own == state.ownResults.end() || own->second.digest.isEmpty()) return false;
    return SameFile(own->second.path, resultFile) && FileDigest(resultFile) == own->second.digest;
}

}  // namespace velatra
