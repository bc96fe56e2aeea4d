#pragma once
// The program's version, taken from the build (the CMake project version).

#include <QString>

namespace velatra {

struct ProgramVersion {
    int major;
    int minor;
    int revision;
};

ProgramVersion CurrentVersion();

// "major.minor.revision" in decimal without leading zeros.
QString VersionText(const ProgramVersion& version);

}  // namespace velatra
