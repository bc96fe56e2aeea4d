// The most likely cluster of the observed data and its Monte Carlo P-value.
//
// Usage:
//   WindowScanResult observedBest = windows.scan(observed);
//   MostLikelyCluster cluster = summariseCluster(observedBest, windows.neighbours(...),
//                                                observed, expected, llrsim);
//
// COUNT is the number of replications whose largest ratio reaches LLR0
// (LLR0 <= LLRSIM(s)); P = REAL(COUNT + 1) / REAL(NSIM + 1). The cluster
// totals are summed over the window's areas, nearest first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scan_windows.h"

namespace velatra::engines {

struct MostLikelyCluster {
    bool found = false;                 // some window of the observed data was evaluated
    std::vector<std::int32_t> members;  // 0-based areas NB(BESTK, 1..BESTW), nearest first
    float llr = kNoWindowRatio;         // LLR0
    float observed = 0.0f;              // OBSC
    float expected = 0.0f;              // EXPC
    float smr = 0.0f;                   // RR = OBSC / EXPC
    std::int32_t count = 0;             // COUNT
    std::int32_t replications = 0;      // NSIM
    float pValue = 1.0f;                // P
};

// `neighbours` is the neighbour order of best.centre (unused when nothing was found).
MostLikelyCluster summariseCluster(const WindowScanResult& best, std::span<const std::int32_t> neighbours,
                                   std::span<const float> observed, std::span<const float> expected,
                                   std::span<const float> llrsim);

}  // namespace velatra::engines
