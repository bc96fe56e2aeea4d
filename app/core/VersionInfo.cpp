/*
 * Builds the program version from the build's version macros and writes it as dotted decimal text.
 */
#include "VersionInfo.h"

namespace velatra {

ProgramVersion CurrentVersion()
{
    return {VELATRA_VERSION_MAJOR, VELATRA_VERSION_MINOR, VELATRA_VERSION_PATCH};
}

QString VersionText(const ProgramVersion& version)
{
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision);
}

}  // namespace velatra
