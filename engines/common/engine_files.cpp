/*
 * Finds engine files by their exact name or, failing that, by a name that differs only in letter
 * case, and moves their bytes through POSIX descriptors. openInputFile and OutputFile both resolve
 * names through resolveEngineFile, so a read and a later write of the same name reach the same
 * file. Input is read whole into a string. Output is written line by line, and each line is
 * written out fully before writeLine returns. Every failure becomes an EngineError carrying the
 * system message.
 */
#include "common/engine_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/engine_error.h"

namespace velatra::engines {

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // Only ASCII 'A' to 'Z' are folded to lower case; every other byte, including non-ASCII ones,
    // must match exactly.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string systemMessage(int error)
{
    return std::strerror(error);
}

}  // namespace

std::filesystem::path resolveEngineFile(const std::string& name, const std::filesystem::path& folder)
{
    std::filesystem::path exact = folder / name;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing: exists() reports
    // false and the directory scan below yields no entries.
    if (std::filesystem::exists(exact, ec)) return exact;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // With several names that match regardless of case, the first one in directory order is
        // taken.
        if (equalIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    }
    return exact;
}

std::string openInputFile(const std::string& name, const std::filesystem::path& folder)
{
    const std::filesystem::path path = resolveEngineFile(name, folder);
    // O_CREAT turns a missing input into an empty file, which then reads as an empty string.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT, 0644);
    if (fd < 0) {
        throw EngineError("ファイル " + name + " を開けません (" + systemMessage(errno) + ")");
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // errno is saved first because close() may change it.
            const int error = errno;
            ::close(fd);
            throw EngineError("ファイル " + name + " を読めません (" + systemMessage(error) + ")");
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

OutputFile::OutputFile(const std::string& name, const std::filesystem::path& folder)
    : path_(resolveEngineFile(name, folder))
{
    // No O_TRUNC: the old content stays until this run writes its first line.
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT, 0644);
    if (descriptor_ < 0) {
        throw EngineError("ファイル " + name + " を開けません (" + systemMessage(errno) + ")");
    }
}

OutputFile::~OutputFile()
{
    if (descriptor_ >= 0) ::close(descriptor_);
}

void OutputFile::writeLine(std::string_view line)
{
    // The truncation is delayed to the first line, so an output file that was opened but never
    // written keeps its old content.
    if (!emptied_) {
        if (::ftruncate(descriptor_, 0) != 0) {
            throw EngineError("ファイル " + path_.filename().string() + " に書けません (" + systemMessage(errno) + ")");
        }
        emptied_ = true;
    }
    // Each line goes to the file at once, so an error end keeps it.
    std::string text(line);
    text += "\r\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(descriptor_, text.data() + done, text.size() - done);
        if (put < 0) {
            // A write interrupted by a signal is retried; a partial write continues from the first
            // byte not yet written.
            if (errno == EINTR) continue;
            throw EngineError("ファイル " + path_.filename().string() + " に書けません (" + systemMessage(errno) + ")");
        }
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace velatra::engines
