// Per-area observed and expected counts from the level count records.
//
// Usage (whole table, as Quillon does):
//   auto table = computeRegionCountTable(codes, records, settings.nstrata,
//                                        ExpectedCountMode::Rescaled, notices);
// Usage level by level (as Meridex does, with its own work between levels):
//   RegionCountAccumulator counts(codes.size(), ExpectedCountMode::Rescaled, report);
//   for (k = 0; k < nstrata; ++k) {
//       const LevelShares& level = counts.addLevel(levelRecords(k));   // p(k,i), SUMK, S
//       ...
//   }
//   counts.finish(countCases(records));     // PEXP /= NCAS, or the notice "NCAS=0"
//   counts.observedTotals(); counts.expectedShares(); counts.table(codes);
//
// All arithmetic is float, one rounded operation at a time, in area order.
// A level whose expected values add up to 0 writes " S=0" once per area to
// the notice sink and gets shares of 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/engine_records.h"
#include "common/line_sink.h"

namespace velatra::engines {

enum class ExpectedCountMode {
    Unchanged,  // each level adds S * p(k,i): its expected values as they stand
    Rescaled,   // each level adds SUMK * p(k,i): scaled to its observed total
};

struct LevelShares {
    float observedTotal = 0.0f;  // SUMK
    float expectedTotal = 0.0f;  // S
    std::vector<float> shares;   // p(k,i), in area order
};

class RegionCountAccumulator {
public:
    RegionCountAccumulator(std::size_t regions, ExpectedCountMode mode, LineSink& notices);

    // One level's records in area order (regions of them).
    const LevelShares& addLevel(std::span<const StratumCountRecord> level);
    // Divides the expected accumulators by REAL(ncas); with ncas 0 writes
    // the notice " NCAS=0" and leaves them as they are.
    void finish(std::int32_t ncas);

    const std::vector<std::int32_t>& observedTotals() const { return observedTotals_; }  // NOBS
    const std::vector<float>& expectedShares() const { return expectedShares_; }         // PEXP
    const LevelShares& lastLevel() const { return level_; }
    std::int32_t caseCount() const { return caseCount_; }

    // The per-area table after finish(): REAL(NOBS(i)) and REAL(NCAS) * PEXP(i).
    std::vector<RegionCountRecord> table(const std::vector<std::int32_t>& codes) const;

private:
    ExpectedCountMode mode_;
    LineSink& notices_;
    std::vector<std::int32_t> observedTotals_;
    std::vector<float> expectedShares_;
    LevelShares level_;
    std::int32_t caseCount_ = 0;
};

std::vector<RegionCountRecord> computeRegionCountTable(const std::vector<std::int32_t>& codes,
                                                       const std::vector<StratumCountRecord>& records,
                                                       std::int32_t levels, ExpectedCountMode mode, LineSink& notices);

}  // namespace velatra::engines
