#include "WorkingFiles.h"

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

}  // namespace velatra
