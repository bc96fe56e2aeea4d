#include "WorkingFiles.h"

#include "Common.h"
#include "platform/fs.h"

namespace velatra {

namespace {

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
    velatra::platform::fs::DeleteFiles(dataPath + QStringLiteral("\\tmp\\??ctv.tmp"));
    velatra::platform::fs::RmDir(dataPath + QStringLiteral("\\tmp"));
}

QString LegendCachePath(const QString& dataPath, int32_t n, const QString& legendName)
{
    // The platform takes "/" as a separator too: cut at either, so a name
    // from a file never moves the cache out of the data root.
    QString name = GetFileName(legendName);
    name = name.mid(name.lastIndexOf('/') + 1);
    return dataPath + QLatin1Char('\\') + QString::number(n) + name + QStringLiteral("tmp");
}

}  // namespace velatra
