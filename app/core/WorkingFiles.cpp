#include "WorkingFiles.h"

#include "platform/fs.h"

namespace velatra {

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
