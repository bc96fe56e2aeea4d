/*
 * Builds the application icon and the printer icon from embedded PNG files, one file per pixel
 * size. Each icon is cached in a function-local static, and the first iconOf call registers the
 * library's resources.
 */
#include "AppIcons.h"

#include <QString>

// Keeps the resources of this static library linked into the program.
static void initIconResources()
{
    Q_INIT_RESOURCE(MainWindowIcons);
}

namespace velatra {

namespace {
QIcon iconOf(const char* name, std::initializer_list<int> sizes)
{
    // The static initialiser calls initIconResources exactly once, before the first resource file
    // is read.
    static const bool initialised = (initIconResources(), true);
    (void)initialised;
    QIcon icon;
    for (int size : sizes)
        icon.addFile(QStringLiteral(":/velatra/%1-%2.png").arg(QString::fromLatin1(name)).arg(size), QSize(size, size));
    return icon;
}
}  // namespace

QIcon AppIcon()
{
    static const QIcon icon = iconOf("velatra", {16, 32, 48, 64});
    return icon;
}

QIcon PrinterIcon()
{
    static const QIcon icon = iconOf("printer", {16, 32});
    return icon;
}

}  // namespace velatra
