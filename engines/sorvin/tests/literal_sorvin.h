// The scan statistic done the straightforward way, one step after the
// other: the whole distance matrix, the full exchange
// procedure for every centre, cumulative shares summed afresh, every
// replication stored before any is scanned, a linear search for each case and
// every window sum made afresh, and its own rate test, ratio and report
// lines. Slow; it is the yardstick the engine must match digit for digit.
//
// Usage:
//   LiteralSorvinRun run = literalSorvin(folder);   // reads sorvin.RND/.GEO/.dat
//   run.reportLines                                  // sorvin.OUT as it must be
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "most_likely_cluster.h"

namespace velatra::engines {

struct LiteralSorvinRun {
    std::vector<float> llrsim;     // LLRSIM(1..NSIM)
    std::int32_t bestCentre = -1;  // BESTK, 0-based
    std::int32_t bestSize = 0;     // BESTW
    MostLikelyCluster cluster;
    std::vector<std::string> reportLines;  // " /*" and the report
};

LiteralSorvinRun literalSorvin(const std::filesystem::path& folder);

// The full exchange procedure on one row of distances (NB(k, 1..N)).
std::vector<std::int32_t> literalNeighbourOrder(std::vector<float> distances);

}  // namespace velatra::engines
