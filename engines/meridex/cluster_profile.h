// The minimum P-value over the scales and the Monte Carlo adjusted P-value.
//
// Usage:
//   ClusterProfile profile(replications);            // NSIM + 1 rows, observed last
//   profile.set(s, l, pvalue);                       // PVAL(s, L), 0-based
//   MinimumPValues m = profile.minimum();            // PMIN, LBEST, COUNT, PADJ
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "distance_scales.h"

namespace velatra::meridex {

struct MinimumPValues {
    std::vector<float> pmin;  // PMIN(s), observed last
    int bestScale = 0;        // LBEST, 0-based
    std::int32_t count = 0;   // replications with PMIN(s) <= observed PMIN
    float padj = 0.0f;        // REAL(COUNT + 1) / REAL(NSIM + 1)
};

class ClusterProfile {
public:
    explicit ClusterProfile(std::size_t replications)
        : replications_(replications)
        , pvalues_(replications * kScaleCount, 0.0f)
    {
    }

    void set(std::size_t s, int l, float pvalue) { pvalues_[s * kScaleCount + static_cast<std::size_t>(l)] = pvalue; }
    float get(std::size_t s, int l) const { return pvalues_[s * kScaleCount + static_cast<std::size_t>(l)]; }
    std::size_t replications() const { return replications_; }

    // PMIN starts at 100000.0 and takes strictly smaller values (not-a-number
    // never counts); LBEST is the first scale that reaches the observed
    // minimum (the first scale when none does); ties count against the observed data.
    MinimumPValues minimum() const;

private:
    std::size_t replications_;
    std::vector<float> pvalues_;
};

}  // namespace velatra::meridex
