// One run of Quillon: Meridex.RND, Meridex.GEO and Meridex.DAT in `folder`
// become the per-area table MeridexK.OUT. Run mode 1 keeps each level's
// expected counts; any other mode rescales them to the level's observed total.
// The console line and the notices "S=0" and "NCAS=0" go to `console`.
// Input failures throw EngineError.
#pragma once

#include <cstddef>
#include <filesystem>

#include "common/line_sink.h"

namespace velatra::quillon {

inline constexpr std::size_t kMaxTableRegions = 3400;     // MAX_TABLE_REGIONS
inline constexpr std::size_t kMaxStratumRecords = 61200;  // MAX_STRATUM_RECORDS

void runQuillon(const std::filesystem::path& folder, engines::LineSink& console);

}  // namespace velatra::quillon
