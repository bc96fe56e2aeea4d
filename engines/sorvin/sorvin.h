// SORVIN: the circular scan statistic, one run in a data folder.
//
// Usage:
//   ConsoleSink console;
//   SORVIN(".", console);   // reads sorvin.RND, sorvin.GEO, sorvin.dat;
//                           // writes sorvin.OUT
// Bad input throws EngineError (runEngine turns it into a message and a
// non-zero exit status); sorvin.OUT then holds its opening line " /*".
//
// The computation alone, for callers that hold the data in memory:
//   ScanOutcome outcome = scanForCluster(input, console);
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/engine_records.h"
#include "common/line_sink.h"
#include "most_likely_cluster.h"
#include "scan_windows.h"

namespace velatra::engines {

inline constexpr std::size_t kMaxScanRegions = 3342;  // MAX_SCAN_REGIONS

struct ScanInput {
    SimulationSettings settings;
    std::int32_t startState = 0;                  // generator state after RAN_INI and NSKIP draws
    std::vector<RegionCoordinateRecord> regions;  // sorvin.GEO
    std::vector<std::int32_t> codes;              // sorvin.dat, by position
    std::vector<float> observed;                  // OBS(i)
    std::vector<float> expected;                  // EXP(i)
};

struct ScanOutcome {
    std::vector<float> llrsim;  // LLRSIM(1..NSIM)
    WindowScanResult best;      // LLR0, BESTK, BESTW
    MostLikelyCluster cluster;
};

// Replications, the scan of the observed data, the cluster and its P-value;
// writes the console lines of both phases.
ScanOutcome scanForCluster(const ScanInput& input, LineSink& console);

void SORVIN(const std::filesystem::path& folder, LineSink& console);

}  // namespace velatra::engines
