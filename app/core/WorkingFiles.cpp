/*
 * Builds the names of a map window's working files, undo copies and legend caches in the data
 * root, and deletes by wildcard what map windows leave in the data root and the file-kind folders.
 * Each name is the data root, a fixed stem and the window number, so the files of two windows
 * differ by their number. A legend cache also carries a key made from the legend file's folder and
 * the legend file's own name, so one window keeps a separate cache for each legend file it uses.
 */
#include "WorkingFiles.h"

#include "Common.h"
#include "platform/fs.h"

#include <QCryptographicHash>

namespace velatra {

namespace {

// The stem and the number are joined with no separator: data root C:\Velatra, stem \tmp.vlt$ and n
// 3 give C:\Velatra\tmp.vlt$3.
QString numbered(const QString& dataPath, const char* stem, int32_t n)
{
    return dataPath + QLatin1String(stem) + QString::number(n);
}

}  // namespace

QString WorkingControlPath(const QString& dataPath, int32_t n)
{
    return numbered(dataPath, "\\tmp.vlt$", n);
}
QString UndoControlPath(const QString& dataPath, int32_t n)
{
    return numbered(dataPath, "\\tmp.vlt$U", n);
}
QString WorkingLegendPath(const QString& dataPath, int32_t n)
{
    return numbered(dataPath, "\\tmp.rng$", n);
}
QString UndoLegendPath(const QString& dataPath, int32_t n)
{
    return numbered(dataPath, "\\tmp.rng$U", n);
}

void DeleteLeftoverWorkingFiles(const QString& fldVLT, const QString& fldDat, const QString& dataPath)
{
    velatra::platform::fs::DeleteFiles(fldVLT + QStringLiteral("*.???$*"));
    velatra::platform::fs::DeleteFiles(fldDat + QStringLiteral("*.???$*"));
    velatra::platform::fs::DeleteFiles(dataPath + QStringLiteral("\\*.???tmp"));
    velatra::platform::fs::DeleteFiles(dataPath + QStringLiteral("\\tmp.*"));
}

void DeleteWorkingFilesAtExit(const QString& fldVLT, const QString& fldDat, const QString& dataPath)
{
    velatra::platform::fs::DeleteFiles(fldVLT + QStringLiteral("*.???$*"));
    velatra::platform::fs::DeleteFiles(fldDat + QStringLiteral("*.???$*"));
    velatra::platform::fs::DeleteFiles(dataPath + QStringLiteral("\\*.???$*"));
    velatra::platform::fs::DeleteFiles(dataPath + QStringLiteral("\\*.???tmp"));
    velatra::platform::fs::DeleteFiles(dataPath + QStringLiteral("\\tmp.*"));
    // The label lists inside tmp are deleted first, because the folder itself can only be removed
    // once it is empty.
    velatra::platform::fs::DeleteFiles(dataPath + QStringLiteral("\\tmp\\??ctv.tmp"));
    velatra::platform::fs::RmDir(dataPath + QStringLiteral("\\tmp"));
}

QString LegendCachePath(const QString& dataPath, int32_t n, const QString& legendFile)
{
    // The full path resolves "..", "." and "/" (the platform's other
    // separator), so only a plain file name is left for the cache's name.
    const QString full = velatra::platform::fs::fullPath(legendFile);
    // Lower-casing the folder gives the same key for folders whose names differ only in case.
    const QByteArray folder = GetFolderPath(full).toLower().toUtf8();
    // Only the first 12 of the digest's 64 hex digits form the key.
    const QString folderKey =
        QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(12));
    // For window 2 and the legend D:\Maps\a.rng the result is <root>\2_<key>_a.rngtmp, with the
    // key taken from d:\maps\.
    return dataPath + QLatin1Char('\\') + QString::number(n) + QLatin1Char('_') + folderKey + QLatin1Char('_') +
           GetFileName(full) + QStringLiteral("tmp");
}

}  // namespace velatra
