// The Monte Carlo replications: NTOT cases spread over the areas in
// proportion to their expected counts, then scanned like the observed data.
//
// Usage:
//   RandomGenerator generator;  seedGenerator(generator, settings);
//   std::vector<float> llrsim = scanReplications(windows, placement, totals.ntot,
//                                                generator.state(), settings.nsim);
//
// Replication s takes draws NTOT*(s-1)+1 .. NTOT*s after the given state, one
// draw per case, exactly as if all replications were drawn one after the
// other first. The state at the start of each replication is computed
// directly (jump-ahead), so replications are drawn and scanned on several
// threads with the same values as one thread gives.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/guided_case_placement.h"
#include "scan_windows.h"

namespace velatra::engines {

// SIMC(s, .): the simulated counts of one replication (0-based s).
void simulateReplication(const GuidedCasePlacement& placement, std::int32_t ntot, std::int32_t startState,
                         std::int32_t replication, std::span<float> counts);

// LLRSIM(s) for s = 1..nsim.
std::vector<float> scanReplications(const ScanWindows& windows, const GuidedCasePlacement& placement, std::int32_t ntot,
                                    std::int32_t startState, std::int32_t nsim);

}  // namespace velatra::engines
