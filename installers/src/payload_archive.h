// The payload an installer carries inside itself: a plain archive of files
// ("VLTPAK1\n", then per file a 32-bit path length, the path with '/'
// separators, a 64-bit size and the bytes; little-endian), and the manifest
// of every file both installers put down (lines "path<TAB>size<TAB>crc32").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velatra::installers {

inline constexpr std::string_view kArchiveMagic = "VLTPAK1\n";

struct ArchiveEntry {
    std::string path;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

struct ManifestEntry {
    std::string path;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

// Splits an archive image into its files; false with a reason when the image is damaged.
bool ReadArchive(const unsigned char* begin, const unsigned char* end, std::vector<ArchiveEntry>& entries,
                 std::string& error);

// Appends one file to an archive image being built.
void AppendToArchive(std::string& image, const std::string& path, std::string_view bytes);

std::vector<ManifestEntry> ReadManifest(std::string_view text);
std::string ManifestLine(const ManifestEntry& entry);

}  // namespace velatra::installers
