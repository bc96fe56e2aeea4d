// SIMCNT: the simulated count of every area in every replication, summed
// over the levels; row NSIM + 1 (the last) holds the observed totals.
#pragma once

#include <cstddef>
#include <vector>

namespace velatra::meridex {

struct ReplicationTable {
    std::size_t replications = 0;  // NSIM + 1
    std::size_t areas = 0;         // N
    std::vector<float> counts;     // replications × areas, row-major

    ReplicationTable() = default;
    ReplicationTable(std::size_t rows, std::size_t n)
        : replications(rows)
        , areas(n)
        , counts(rows * n, 0.0f)
    {
    }

    float* row(std::size_t s) { return counts.data() + s * areas; }
    const float* row(std::size_t s) const { return counts.data() + s * areas; }
};

}  // namespace velatra::meridex
