/*
 * Builds the window table once and then scans any data set against it. The constructor handles
 * each centre in parallel: it orders that centre's kmax nearest areas and stores, per window, the
 * added neighbour, the running expected count inside and TOTE minus it outside. These are flat
 * areas x kmax arrays indexed k*kmax + w. scan needs only counts: it forms the running inside
 * counts per centre, discards windows that windowMayWin rules out, and evaluates the rest with
 * logLikelihoodRatio. The ScanTotals passed to the constructor supply the TOTE, FNTOT and RATE
 * used by both.
 */
#include "scan_windows.h"

#include <cmath>

#include "common/distance.h"
#include "common/parallel_for.h"
#include "likelihood_ratio.h"
#include "neighbour_order.h"

namespace velatra::engines {

ScanTotals scanTotals(std::span<const float> observed, std::span<const float> expected)
{
    ScanTotals totals;
    for (const float o : observed) {
        // Each area's count is truncated before summing, so 2.7 cases count as 2.
        totals.ntot += static_cast<std::int32_t>(o);
    }
    totals.fntot = static_cast<float>(totals.ntot);
    for (const float e : expected) {
        totals.tote += e;
    }
    // For example, NTOT = 50 with TOTE = 40 gives RATE = 1.25.
    totals.rate = totals.fntot / totals.tote;
    return totals;
}

std::int32_t windowSizeLimit(std::size_t areas)
{
    // Truncated: 10 areas give sqrt 3.16 and KMAX = 3.
    return static_cast<std::int32_t>(std::sqrt(static_cast<float>(areas)));
}

ScanWindows::ScanWindows(std::span<const RegionCoordinateRecord> regions, std::span<const float> expected,
                         const ScanTotals& totals)
    : areas_(regions.size())
    , kmax_(windowSizeLimit(regions.size()))
    , totals_(totals)
{
    const std::size_t kmax = static_cast<std::size_t>(kmax_);
    neighbours_.resize(areas_ * kmax);
    insideExpected_.resize(areas_ * kmax);
    outsideExpected_.resize(areas_ * kmax);
    // Each centre writes only its own kmax rows, so the threads never write the same element.
    parallelFor(areas_, [&](std::size_t k) {
        // DIST(i, j) is computed for i <= j and mirrored.
        std::vector<float> distances(areas_);
        std::vector<std::int32_t> order(kmax);
        for (std::size_t m = 0; m < areas_; ++m) {
            // The lower index always comes first, so either centre computes a pair's distance with
            // the same argument order.
            distances[m] = k <= m ? distanceKm(regions[k], regions[m]) : distanceKm(regions[m], regions[k]);
        }
        nearestNeighbours(distances, order);
        float ez = 0.0f;
        for (std::size_t w = 0; w < kmax; ++w) {
            const std::size_t window = k * kmax + w;
            neighbours_[window] = order[w];
            // Running sums: expected counts 2.0 and 3.5 for the first two neighbours give EZ =
            // 2.0, then 5.5.
            ez += expected[static_cast<std::size_t>(order[w])];
            insideExpected_[window] = ez;
            outsideExpected_[window] = totals_.tote - ez;
        }
    });
}

std::span<const std::int32_t> ScanWindows::neighbours(std::size_t centre) const
{
    const std::size_t kmax = static_cast<std::size_t>(kmax_);
    // Rows of kmax entries start at centre*kmax; centre must be below areaCount().
    return {neighbours_.data() + centre * kmax, kmax};
}

WindowScanResult ScanWindows::scan(std::span<const float> counts) const
{
    WindowScanResult best;
    const std::size_t kmax = static_cast<std::size_t>(kmax_);
    const float fntot = totals_.fntot;
    const float rate = totals_.rate;
    // Buffers shared by all centres of one scan, refilled per centre.
    std::vector<float> inside(kmax);
    std::vector<unsigned char> mayWin(kmax);
    for (std::size_t k = 0; k < areas_; ++k) {
        const std::size_t first = k * kmax;
        const std::int32_t* nb = neighbours_.data() + first;
        const float* ezs = insideExpected_.data() + first;
        const float* eouts = outsideExpected_.data() + first;
        float cz = 0.0f;
        for (std::size_t w = 0; w < kmax; ++w) {
            // inside[w] holds the cases in the first w+1 neighbours, so the window of size w+1
            // needs no new sum.
            cz += counts[static_cast<std::size_t>(nb[w])];
            inside[w] = cz;
        }
        // Sort out the windows that cannot win against the best before this
        // centre; the best only grows, so none of them could win later.
        const float bestBefore = best.llrMax;
        unsigned char any = 0;
        for (std::size_t w = 0; w < kmax; ++w) {
            // COUT is taken as FNTOT minus the inside count. Since bestBefore stays fixed over
            // this loop, the test needs no branch per window.
            const unsigned char may = windowMayWin(inside[w], ezs[w], fntot - inside[w], eouts[w], rate, bestBefore);
            mayWin[w] = may;
            any |= may;
        }
        // A centre none of whose windows may win skips the evaluation loop altogether.
        if (any == 0) {
            continue;
        }
        for (std::size_t w = 0; w < kmax; ++w) {
            if (mayWin[w] == 0) {
                continue;
            }
            // A window that passed the filter can still lose, because best may have grown from an
            // earlier size at this centre.
            const float llr = logLikelihoodRatio(inside[w], ezs[w], fntot - inside[w], eouts[w], rate);
            if (best.llrMax <= llr) {
                best.llrMax = llr;
                best.centre = static_cast<std::int32_t>(k);
                best.size = static_cast<std::int32_t>(w + 1);
            }
        }
    }
    return best;
}

}  // namespace velatra::engines
