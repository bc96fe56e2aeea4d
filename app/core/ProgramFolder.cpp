/*
 * Gives the program folder as a Windows path, or the override when one is set.
 */
#include "ProgramFolder.h"

#include "platform/fs.h"

#include <QCoreApplication>

namespace velatra {

namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder()
{
    if (!overridden().isEmpty()) return overridden();
    QString folder = velatra::platform::fs::fromHost(QCoreApplication::applicationDirPath().toStdString());
    while (folder.endsWith(QLatin1Char('\\')) && folder.size() > 3) folder.chop(1);
    return folder;
}

void SetProgramFolder(const QString& winPath)
{
    overridden() = winPath;
}

}  // namespace velatra
