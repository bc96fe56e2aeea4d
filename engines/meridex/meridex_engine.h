// MERIDEX: the clustering test engine, from its input files in `folder` to
// MeridexO.OUT and MeridexK.OUT there.
//
// Usage:
//   engines::ConsoleSink console;
//   runMeridex(".", console);                 // throws engines::EngineError on bad input
//
// First half: settings, coordinates and level counts within the capacities,
// distances, the 21 scales, per-area counts, the null covariance VCOV and the
// Monte Carlo replications level by level; the per-area table. Second half
// (unless run mode 1): for every scale the weights, MAT, the index of every
// replication and its P-value; the minimum P-values, the adjusted P-value,
// the contributions at the best scale, and the rest of the report.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "common/line_sink.h"
#include "report_clock.h"

namespace velatra::meridex {

inline constexpr std::size_t kMaxRegions = 2064;            // MAX_INDEX_REGIONS
inline constexpr std::size_t kMaxStratumRecords = 37152;    // MAX_STRATUM_RECORDS
inline constexpr std::size_t kMaxReplications = 10000;      // NSIM + 1, observed data included

void runMeridex(const std::filesystem::path& folder, engines::LineSink& console,
                const std::function<ReportTime()>& clock = reportTimeNow);

}  // namespace velatra::meridex
