/*
 * Installs an unpacked payload below a root folder and writes the marker file only when every
 * manifest file there matches. RunInstaller unpacks the embedded archive, parses the embedded
 * manifest and calls Install on the current folder. Install creates the folders, writes each file
 * through WriteWhole, then asks SetComplete, which checks each manifest file's size and CRC
 * through FileMatches. Each write goes to a per-process temporary name and is renamed over the
 * target, so another process checking the files sees only old or whole content. Work stops at the
 * first problem, which comes back as a message that RunInstaller prints with exit status 1 or 2.
 */
#include "installer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "crc32.h"

namespace velatra::installers {
namespace fs = std::filesystem;

namespace {

// Writes the bytes under a name private to this process, then renames it over
// the target, so a reader sees either the old file or the whole new one.
bool WriteWhole(const fs::path& target, const char* data, std::size_t size, std::string& error)
{
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = target.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The process id keeps the temporary names of the two concurrently running installers apart
    // when both write the same target.
    const fs::path temporary = target.string() + ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = temporary.string() + ": " + std::strerror(errno);
            return false;
        }
        out.write(data, static_cast<std::streamsize>(size));
        // Closing before the check flushes the buffer, so a failed write of the last bytes is
        // still reported.
        out.close();
        if (!out) {
            error = temporary.string() + ": " + std::strerror(errno);
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The rename replaces an existing target, such as a damaged file left by an earlier run.
    fs::rename(temporary, target, ec);
    if (ec) {
        error = target.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool FileMatches(const fs::path& file, const ManifestEntry& entry)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() == entry.size &&
           Crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == entry.crc;
}

}  // namespace

bool SetComplete(const fs::path& root, const std::vector<ManifestEntry>& manifest, std::string* firstProblem)
{
    for (const auto& entry : manifest) {
        if (!FileMatches(root / entry.path, entry)) {
            if (firstProblem) *firstProblem = entry.path;
            return false;
        }
    }
    return true;
}

InstallOutcome Install(const fs::path& root, const std::vector<ArchiveEntry>& files,
                       const std::vector<std::string>& folders, const std::vector<ManifestEntry>& manifest)
{
    InstallOutcome outcome;
    for (const auto& folder : folders) {
        std::error_code ec;
        fs::create_directories(root / folder, ec);
        // is_directory catches a path that already exists as something other than a folder.
        if (ec || !fs::is_directory(root / folder)) {
            outcome.message = (root / folder).string() + ": " + (ec ? ec.message() : std::string("not a folder"));
            return outcome;
        }
    }
    for (const auto& file : files) {
        if (!WriteWhole(root / file.path, reinterpret_cast<const char*>(file.data), file.size, outcome.message))
            return outcome;
    }
    // ok means this installer's own files are down; an incomplete set is not a failure, it only
    // leaves the marker to the other installer.
    outcome.ok = true;
    if (SetComplete(root, manifest)) {
        // sizeof minus one leaves the closing NUL out of the written file.
        static constexpr char kMarker[] = "[Velatra]\r\nVersion=200\r\n";
        if (!WriteWhole(root / kMarkerPath, kMarker, sizeof kMarker - 1, outcome.message)) {
            outcome.ok = false;
            return outcome;
        }
        outcome.wroteMarker = true;
    }
    return outcome;
}

int RunInstaller(const char* programName, const unsigned char* archiveBegin, const unsigned char* archiveEnd,
                 const unsigned char* manifestBegin, const unsigned char* manifestEnd,
                 const std::vector<std::string>& folders)
{
    std::vector<ArchiveEntry> files;
    std::string error;
    if (!ReadArchive(archiveBegin, archiveEnd, files, error)) {
        std::cerr << ' ' << programName << ": データが壊れています（" << error << "）\n";
        return 2;
    }
    const auto manifest = ReadManifest(std::string_view(reinterpret_cast<const char*>(manifestBegin),
                                                        static_cast<std::size_t>(manifestEnd - manifestBegin)));
    std::cout << ' ' << programName << ": データをセットしています...\n";
    const auto outcome = Install(fs::current_path(), files, folders, manifest);
    if (!outcome.ok) {
        std::cerr << ' ' << programName << ": データのセットができませんでした（" << outcome.message << "）\n";
        return 1;
    }
    std::cout << ' ' << programName << ": " << files.size() << " 個のファイルをセットしました\n";
    return 0;
}

}  // namespace velatra::installers
