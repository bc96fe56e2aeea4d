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
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/engine_records.h"
#include "common/line_sink.h"
#include "common/random_generator.h"
#include "distance_scales.h"
#include "replication_table.h"
#include "report_clock.h"
#include "square_matrix.h"

namespace velatra::meridex {

inline constexpr std::size_t kMaxRegions = 2064;          // MAX_INDEX_REGIONS
inline constexpr std::size_t kMaxStratumRecords = 37152;  // MAX_STRATUM_RECORDS

// What the first half hands to the second.
struct PreparedData {
    engines::SimulationSettings settings;
    std::vector<std::int32_t> codes;
    std::int32_t ncas = 0;
    std::vector<std::int32_t> observed;  // NOBS
    std::vector<float> expectedShares;   // PEXP, divided by NCAS
    SquareMatrix dist;
    SquareMatrix vcov;  // divided by NCAS
    DistanceScales scales;
    ReplicationTable simcnt;  // NSIM + 1 rows, observed last
};

// Steps 9 to 13 of the first half, from the records read: distances,
// scales, levels with their notices (to `report`), covariance, replications
// with their progress lines (to `console`), and the observed row.
PreparedData prepareData(const engines::SimulationSettings& settings,
                         const std::vector<engines::RegionCoordinateRecord>& regions,
                         const std::vector<engines::StratumCountRecord>& records, engines::RandomGenerator& generator,
                         engines::LineSink& report, engines::LineSink& console);

void runMeridex(const std::filesystem::path& folder, engines::LineSink& console,
                const std::function<ReportTime()>& clock = reportTimeNow);

}  // namespace velatra::meridex
