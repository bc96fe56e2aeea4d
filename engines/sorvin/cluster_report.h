// The report sorvin.OUT after its opening line " /*": the most likely
// cluster inside the comment block, then one line per area.
//
// Usage:
//   report.writeLine(" /*");                       // at the very start of the run
//   ... compute ...
//   writeClusterReport(report, cluster, codes, settings.alpha);
//
// After the block: when P < ALPHA the cluster's areas come first, nearest
// first, with the cluster's SMR; every other area follows in file order with
// " -999". When no window of the observed data has a higher rate inside than
// outside there is no cluster: the block says so in place of the cluster's
// areas and totals, and every area gets " -999".
#pragma once

#include <cstdint>
#include <span>

#include "common/line_sink.h"
#include "most_likely_cluster.h"

namespace velatra::engines {

void writeClusterReport(LineSink& report, const MostLikelyCluster& cluster, std::span<const std::int32_t> codes,
                        float alpha);

}  // namespace velatra::engines
