#include "WorkingFiles.h"

#include "platform/fs.h"

void DeleteLeftoverWorkingFiles(const QString& fldVLT, const QString& fldDat, const QString& dataPath)
{
    platform::fs::DeleteFiles(fldVLT + QStringLiteral("*.???$*"));
    platform::fs::DeleteFiles(fldDat + QStringLiteral("*.???$*"));
    platform::fs::DeleteFiles(dataPath + QStringLiteral("\\*.???tmp"));
    platform::fs::DeleteFiles(dataPath + QStringLiteral("\\tmp.*"));
}

void DeleteWorkingFilesAtExit(const QString& fldVLT, const QString& fldDat, const QString& dataPath)
{
    platform::fs::DeleteFiles(fldVLT + QStringLiteral("*.???$*"));
    platform::fs::DeleteFiles(fldDat + QStringLiteral("*.???$*"));
    platform::fs::DeleteFiles(dataPath + QStringLiteral("\\*.???$*"));
    platform::fs::DeleteFiles(dataPath + QStringLiteral("\\*.???tmp"));
    platform::fs::DeleteFiles(dataPath + QStringLiteral("\\tmp.*"));
    platform::fs::DeleteFiles(dataPath + QStringLiteral("\\tmp\\??ctv.tmp"));
    platform::fs::RmDir(dataPath + QStringLiteral("\\tmp"));
}
