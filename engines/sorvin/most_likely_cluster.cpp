/*
 * Turns the best window of the observed data into the reported cluster and ranks its ratio among
 * the replications. The cluster's areas are the first best.size entries of the centre's neighbour
 * order, and their observed and expected counts are summed in that order to give the SMR. COUNT
 * then counts the replication ratios that reach LLR0.
 */
#include "most_likely_cluster.h"

namespace velatra::engines {

MostLikelyCluster summariseCluster(const WindowScanResult& best, std::span<const std::int32_t> neighbours,
                                   std::span<const float> observed, std::span<const float> expected,
                                   std::span<const float> llrsim)
{
    MostLikelyCluster cluster;
    cluster.found = best.found();
    cluster.llr = best.llrMax;
    if (cluster.found) {
        for (std::int32_t m = 0; m < best.size; ++m) {
            const std::int32_t area = neighbours[static_cast<std::size_t>(m)];
            cluster.members.push_back(area);
            cluster.observed += observed[static_cast<std::size_t>(area)];
            // These are the same additions in the same order as the window's running EZ in the
            // scan, so the sum is positive, because the scan evaluated the window only when EZ >
            // 0.
            cluster.expected += expected[static_cast<std::size_t>(area)];
        }
        cluster.smr = cluster.observed / cluster.expected;
    }
    for (const float ratio : llrsim) {
        // Ties count against the cluster. With LLR0 = 10.2 and ratios {9, 10.2, 11}, COUNT = 2 and
        // P = 3/4. When nothing is found LLR0 is kNoWindowRatio, which every llrMax reaches, so P
        // = 1.
        if (cluster.llr <= ratio) {
            ++cluster.count;
        }
    }
    cluster.replications = static_cast<std::int32_t>(llrsim.size());
    cluster.pValue = static_cast<float>(cluster.count + 1) / static_cast<float>(cluster.replications + 1);
    return cluster;
}

}  // namespace velatra::engines
