// Each area's share of the observed clustering index at the best scale, the
// areas sorted by it, and the values of the report rows.
//
// Usage:
//   std::vector<float> tv = contributionValues(observedDeviations, wgtOfBestScale);
//   std::vector<AreaContribution> areas = ...;   // code, NOBS, PEXP, PCONT in file order
//   setShares(areas, tv);                         // PCONT = TV / TSUM
//   sortByContribution(areas);                    // largest first, ties in reverse file order
//   ShareSpread spread = shareSpread(areas);      // MEAN, SD
//   ClusterRowValues row = clusterRowValues(areas[j], ncas, spread);
#pragma once

#include <cstdint>
#include <vector>

#include "square_matrix.h"

namespace velatra::meridex {

struct AreaContribution {
    std::int32_t code = 0;
    std::int32_t observed = 0;   // NOBS
    float expectedShare = 0.0f;  // PEXP
    float share = 0.0f;          // PCONT
};

// TV(i) = Σ over j of D(i)·(D(j)·WGT(j, i)), j in order, D = observed share − PEXP.
std::vector<float> contributionValues(const std::vector<float>& deviations, const SquareMatrix& wgt);

// PCONT(i) = TV(i)/TSUM with TSUM = Σ TV(i) in order. When TSUM is 0 or not
// finite (the observed data equal their expectations, no cases) the shares
// would be 0/0: every area then gets the share 0.
void setShares(std::vector<AreaContribution>& areas, const std::vector<float>& tv);

// For i, for j = i to N: exchange areas i and j when PCONT(i) <= PCONT(j).
void sortByContribution(std::vector<AreaContribution>& areas);

struct ShareSpread {
    float mean = 0.0f;
    float sd = 0.0f;
};

// MEAN = (Σ PCONT)/N, SD = √(Σ (PCONT − MEAN)²/(N − 1)), in the sorted order.
ShareSpread shareSpread(const std::vector<AreaContribution>& areas);

struct ClusterRowValues {
    float expected = 0.0f;      // EXP = REAL(NCAS)·PEXP
    float smr = 0.0f;           // NOBS / EXP
    float percent = 0.0f;       // PCT = PCONT·100
    float standardized = 0.0f;  // SPC = (PCONT − MEAN)/SD
};

// An area whose expected count is 0 has no SMR: it shows -999, the value the
// map reads as "no SMR". With SD 0 or undefined (one area, equal shares) the
// standardized contribution is 0.
inline constexpr float kNoSmr = -999.0f;
ClusterRowValues clusterRowValues(const AreaContribution& area, std::int32_t ncas, const ShareSpread& spread);

}  // namespace velatra::meridex
