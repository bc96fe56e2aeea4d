// The windows of the circular scan and the scan of one data set.
//
// Usage:
//   ScanTotals totals = scanTotals(observedCounts, expectedCounts);  // NTOT, TOTE, RATE
//   ScanWindows windows(regions, expected, totals);
//   WindowScanResult best = windows.scan(counts);    // LLRMAX, centre, size
//   std::span<const std::int32_t> nb = windows.neighbours(best.centre);
//
// A window is a centre k with its w nearest areas NB(k, 1..w), w = 1..KMAX,
// KMAX = INT(sqrt(N)). Only the first KMAX neighbours of a centre are ever
// used, so only they are ordered and kept. The window sums are running sums
// over the neighbour order: the sum over the first w neighbours is the same
// float as the same sum made afresh, because the additions are the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/engine_records.h"

namespace velatra::engines {

inline constexpr float kNoWindowRatio = -900000.0f;

struct ScanTotals {
    std::int32_t ntot = 0;  // NTOT: sum of INT(OBS(i))
    float fntot = 0.0f;     // REAL(NTOT)
    float tote = 0.0f;      // sum of EXP(i) in area order
    float rate = 0.0f;      // FNTOT / TOTE
};

ScanTotals scanTotals(std::span<const float> observed, std::span<const float> expected);

// KMAX = INT(SQRT(REAL(N))).
std::int32_t windowSizeLimit(std::size_t areas);

struct WindowScanResult {
    float llrMax = kNoWindowRatio;  // LLRMAX
    std::int32_t centre = -1;       // 0-based centre of the last window that became the best
    std::int32_t size = 0;          // its number of areas
    bool found() const { return centre >= 0; }
};

class ScanWindows {
public:
    ScanWindows(std::span<const RegionCoordinateRecord> regions, std::span<const float> expected,
                const ScanTotals& totals);

    std::size_t areaCount() const { return areas_; }
    std::int32_t sizeLimit() const { return kmax_; }
    // NB(k, 1..KMAX), 0-based area numbers, nearest first.
    std::span<const std::int32_t> neighbours(std::size_t centre) const;

    // LLRMAX over every window, scanned centre by centre and size by size;
    // a later window wins a tie.
    WindowScanResult scan(std::span<const float> counts) const;

private:
    std::size_t areas_ = 0;
    std::int32_t kmax_ = 0;
    ScanTotals totals_;
    std::vector<std::int32_t> neighbours_;  // areas_ x kmax_
    std::vector<float> insideExpected_;     // EZ per window
    std::vector<float> outsideExpected_;    // EOUT = TOTE - EZ per window
};

}  // namespace velatra::engines
