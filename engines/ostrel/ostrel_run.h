// One run of Ostrel: the per-area table ostrel.dat in `folder` becomes the
// report ostrel.out. Nothing goes to the console. Input failures (a
// malformed value, more than kMaxEbRegions areas, an observed count that no
// 32-bit integer holds) throw EngineError before the report is written.
#pragma once

#include <cstddef>
#include <filesystem>

namespace velatra::ostrel {

inline constexpr std::size_t kMaxEbRegions = 3400;  // MAX_EB_REGIONS

void runOstrel(const std::filesystem::path& folder);

}  // namespace velatra::ostrel
