/*
 * Adds one level's multinomial covariance to VCOV and draws that level's Monte Carlo replications
 * in parallel. Each replication jumps its own generator ahead so that it reproduces the single
 * sequential random stream. countAsReal makes integer tallies match a float counter that grows by
 * one case at a time.
 */
#include "null_model.h"

#include <algorithm>
#include <vector>

#include "common/parallel_for.h"

namespace velatra::meridex {

using engines::parallelFor;

void addLevelCovariance(SquareMatrix& vcov, float observedTotal, std::span<const float> shares)
{
    const std::size_t n = vcov.n;
    // Each task owns row i and adds to what earlier levels left there.
    parallelFor(n, [&](std::size_t i) {
        float* row = vcov.row(i);
        const float pi = shares[i];
        for (std::size_t j = 0; j < n; ++j) {
            const float delta = i == j ? 1.0f : 0.0f;
            const float diagonal = delta * pi;
            const float product = pi * shares[j];
            // Example: total 100, p(i) 0.2, p(j) 0.3 gives 100·(0.2 − 0.04) = 16 on the diagonal
            // and 100·(0 − 0.06) = −6 off it.
            const float term = observedTotal * (diagonal - product);
            row[j] = row[j] + term;
        }
    });
}

float countAsReal(std::int64_t cases)
{
    constexpr std::int64_t kLargestStep = 16777216;  // 2^24
    // Example: 20,000,000 cases give 16,777,216.
    return static_cast<float>(std::min(cases, kLargestStep));
}

void drawLevelReplications(ReplicationTable& table, const engines::GuidedCasePlacement& placement, std::int32_t nk,
                           std::int32_t nsim, engines::RandomGenerator& generator,
                           const std::function<void(std::int32_t)>& progress)
{
    // A negative NK draws nothing.
    const std::int64_t draws = std::max<std::int32_t>(nk, 0);
    const std::int32_t levelStart = generator.state();
    const std::size_t n = table.areas;

    // Blocks end just before each multiple of 100, so every progress line is
    // written before its replication is drawn, as in the sequential order.
    for (std::int32_t first = 1; first <= nsim;) {
        if (first % 100 == 0) progress(first);
        // Example with nsim 250: blocks 1–99, 100–199, 200–249 and 250, with progress lines at
        // 100, 200 and 250.
        const std::int32_t last = std::min(nsim, (first / 100 + 1) * 100 - 1);
        parallelFor(static_cast<std::size_t>(last - first + 1), [&](std::size_t offset) {
            const std::int32_t s = first + static_cast<std::int32_t>(offset);
            // Example: NK 50, s = 3 skips the 100 values used by replications 1 and 2.
            const auto before = static_cast<std::uint64_t>(s - 1) * static_cast<std::uint64_t>(draws);
            engines::RandomGenerator stream;
            stream.setState(engines::AffineStep::power(before).apply(levelStart));
            std::vector<std::int64_t> cases(n, 0);
            for (std::int64_t d = 0; d < draws; ++d) {
                const std::ptrdiff_t area = placement.place(stream.random());
                // A -1 from the placement drops the case.
                if (area >= 0) ++cases[static_cast<std::size_t>(area)];
            }
            float* row = table.row(static_cast<std::size_t>(s - 1));
            // Each task owns row s − 1 and adds to the earlier levels' counts there.
            for (std::size_t i = 0; i < n; ++i) row[i] = row[i] + countAsReal(cases[i]);
        });
        first = last + 1;
    }
    // Advances the shared generator past all NSIM·NK values, so the next level starts where the
    // sequential stream would.
    generator.discard(static_cast<std::int64_t>(nsim > 0 ? nsim : 0) * draws);
}

}  // namespace velatra::meridex
