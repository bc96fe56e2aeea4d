/*
 * Reads and writes the payload archive and the manifest text laid out in the header.
 * AppendToArchive builds an image one file at a time, with Put writing the integers little-endian.
 * ReadArchive walks the same image with Take, checking before each field that enough bytes remain,
 * and stops at the first shortfall with a message naming the file it cut. ReadManifest and
 * ManifestLine are the two sides of the tab-separated line format.
 */
#include "payload_archive.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace velatra::installers {
namespace {

// Reads sizeof(T) bytes little-endian, so 34 12 00 00 gives the uint32 0x1234; when fewer remain
// it returns false and leaves p unmoved.
template <typename T>
bool Take(const unsigned char*& p, const unsigned char* end, T& value)
{
    if (static_cast<std::size_t>(end - p) < sizeof(T)) return false;
    value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(p[i]) << (8 * i));
    p += sizeof(T);
    return true;
}

template <typename T>
void Put(std::string& image, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i) image.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool ReadArchive(const unsigned char* begin, const unsigned char* end, std::vector<ArchiveEntry>& entries,
                 std::string& error)
{
    entries.clear();
    const unsigned char* p = begin;
    if (static_cast<std::size_t>(end - p) < kArchiveMagic.size() ||
        std::memcmp(p, kArchiveMagic.data(), kArchiveMagic.size()) != 0) {
        error = "the payload does not begin with the archive mark";
        return false;
    }
    p += kArchiveMagic.size();
    // The loop ends only when p lands exactly on end; an image holding just the mark yields no
    // entries.
    while (p < end) {
        std::uint32_t pathLength = 0;
        std::uint64_t size = 0;
        if (!Take(p, end, pathLength) || static_cast<std::size_t>(end - p) < pathLength) {
            // The name is cut: say where, and as much of it as there is.
            const std::string partial(reinterpret_cast<const char*>(p),
                                      std::min(static_cast<std::size_t>(end - p), std::size_t{pathLength}));
            error = "the payload ends inside the name of " +
                    (entries.empty() ? std::string("its first file") : "the file after " + entries.back().path) +
                    (partial.empty() ? std::string() : " (\"" + partial + "\")");
            return false;
        }
        ArchiveEntry entry;
        entry.path.assign(reinterpret_cast<const char*>(p), pathLength);
        p += pathLength;
        // The size is compared as 64 bits before it is narrowed to size_t.
        if (!Take(p, end, size) || static_cast<std::uint64_t>(end - p) < size) {
            error = "the payload ends inside " + entry.path;
            return false;
        }
        // Entries point into the image rather than copying it, so they stay valid only while those
        // bytes are alive.
        entry.data = p;
        entry.size = static_cast<std::size_t>(size);
        p += size;
        entries.push_back(std::move(entry));
    }
    return true;
}

void AppendToArchive(std::string& image, const std::string& path, std::string_view bytes)
{
    // The mark goes in only when the image is empty, so the first call starts a new archive.
    if (image.empty()) image.assign(kArchiveMagic);
    Put(image, static_cast<std::uint32_t>(path.size()));
    image += path;
    Put(image, static_cast<std::uint64_t>(bytes.size()));
    image.append(bytes);
}

std::vector<ManifestEntry> ReadManifest(std::string_view text)
{
    std::vector<ManifestEntry> entries;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        const auto tab1 = line.find('\t');
        // When there is no first tab, npos is passed on and the second search fails as well.
        const auto tab2 = line.find('\t', tab1 == std::string::npos ? tab1 : tab1 + 1);
        // Lines with fewer than two tabs, blank ones included, are skipped.
        if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
        ManifestEntry entry;
        entry.path = line.substr(0, tab1);
        entry.size = std::stoull(line.substr(tab1 + 1, tab2 - tab1 - 1));
        entry.crc = static_cast<std::uint32_t>(std::stoul(line.substr(tab2 + 1)));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ManifestLine(const ManifestEntry& entry)
{
    // Writes the form ReadManifest parses back: path "a/b.dat", size 12 and crc 305 give
    // "a/b.dat", 12 and 305 joined by tabs and ended by a newline.
    return entry.path + "\t" + std::to_string(entry.size) + "\t" + std::to_string(entry.crc) + "\n";
}

}  // namespace velatra::installers
