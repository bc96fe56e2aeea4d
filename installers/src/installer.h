// What SysData.exe and Data.exe do: put their files below the current folder
// and leave the marker Data/Ver200.ini once the files of both installers are
// complete. The two run at the same time. Each file is written to a private
// temporary name and renamed into place, so every file on disk is always
// whole; after its own files each installer checks the complete set against
// the shared manifest and writes the marker (again by rename) only when the
// set is whole. Whichever finishes second therefore writes the marker, and a
// marker never announces a half-installed library.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "payload_archive.h"

namespace velatra::installers {

inline constexpr const char* kMarkerPath = "Data/Ver200.ini";

struct InstallOutcome {
    bool ok = false;           // every file of this installer is in place
    bool wroteMarker = false;  // this run completed the set and wrote the marker
    std::string message;       // why it could not finish
};

// Installs `files` (paths relative to `root`) and creates `folders` even when empty.
InstallOutcome Install(const std::filesystem::path& root, const std::vector<ArchiveEntry>& files,
                       const std::vector<std::string>& folders, const std::vector<ManifestEntry>& manifest);

// True when every manifest file exists below `root` with its size and checksum.
bool SetComplete(const std::filesystem::path& root, const std::vector<ManifestEntry>& manifest,
                 std::string* firstProblem = nullptr);

// The whole program: unpacks the embedded images, installs into the current
// folder, reports on the console and returns the exit status.
int RunInstaller(const char* programName, const unsigned char* archiveBegin, const unsigned char* archiveEnd,
                 const unsigned char* manifestBegin, const unsigned char* manifestEnd,
                 const std::vector<std::string>& folders);

}  // namespace velatra::installers
