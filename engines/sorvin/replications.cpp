/*
 * Produces the replication ratios LLRSIM. simulateReplication moves a generator straight to the
 * replication's first draw and places NTOT cases, one draw each, by means of the guided placement,
 * counting them per area. scanReplications runs that for each replication in parallel, scans the
 * counts with the shared windows and stores only llrMax at the replication's own index.
 */
#include "replications.h"

#include <algorithm>

#include "common/parallel_for.h"
#include "common/random_generator.h"

namespace velatra::engines {

void simulateReplication(const GuidedCasePlacement& placement, std::int32_t ntot, std::int32_t startState,
                         std::int32_t replication, std::span<float> counts)
{
    // The buffer is reused from the previous replication on the same thread, so it must start at
    // zero.
    std::fill(counts.begin(), counts.end(), 0.0f);
    if (ntot <= 0) {
        return;
    }
    // The draw count is computed in 64 bits; with NTOT = 500 and replication 3, 1500 draws are
    // skipped.
    const auto drawsBefore = static_cast<std::uint64_t>(ntot) * static_cast<std::uint64_t>(replication);
    RandomGenerator generator;
    generator.setState(AffineStep::power(drawsBefore).apply(startState));
    for (std::int32_t c = 0; c < ntot; ++c) {
        const std::ptrdiff_t area = placement.place(generator.random());
        // A negative result from place() adds no case to any area.
        if (area >= 0) {
            counts[static_cast<std::size_t>(area)] += 1.0f;
        }
    }
}

std::vector<float> scanReplications(const ScanWindows& windows, const GuidedCasePlacement& placement, std::int32_t ntot,
                                    std::int32_t startState, std::int32_t nsim)
{
    // A negative nsim gives no replications and an empty result.
    std::vector<float> llrsim(static_cast<std::size_t>(std::max(nsim, 0)));
    parallelFor(llrsim.size(), [&](std::size_t s) {
        // One counts buffer per thread, resized to the area count each time, avoids an allocation
        // per replication.
        thread_local std::vector<float> counts;
        counts.resize(windows.areaCount());
        simulateReplication(placement, ntot, startState, static_cast<std::int32_t>(s), counts);
        llrsim[s] = windows.scan(counts).llrMax;
    });
    return llrsim;
}

}  // namespace velatra::engines
