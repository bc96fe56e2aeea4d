// CRC-32 (the zlib polynomial) of a byte range; the installers use it to tell
// a complete file from a partly written one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velatra::installers {

std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace velatra::installers
