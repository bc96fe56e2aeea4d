// The clustering test's part of MeridexO.OUT: the P-value profile, the
// adjusted P-value, the table of areas by contribution, the end of the
// comment block, and one line per area after it (full or short row).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "area_contributions.h"
#include "cluster_profile.h"
#include "common/line_sink.h"
#include "distance_scales.h"
#include "report_clock.h"

namespace velatra::meridex {

struct ClusterReportData {
    const DistanceScales* scales = nullptr;
    const ClusterProfile* profile = nullptr;
    const MinimumPValues* minimum = nullptr;
    const std::vector<AreaContribution>* areas = nullptr;  // sorted
    ShareSpread spread;
    std::int32_t nsim = 0;
    std::int32_t ncas = 0;
    float alpha = 0.0f;
};

// The full row of an area (row number j, 1-based).
std::string fullClusterRow(std::int32_t row, const AreaContribution& area, const ClusterRowValues& values);
// The short row: row number, code, " 0 0 -999".
std::string shortClusterRow(std::int32_t row, const AreaContribution& area);

// A full row after the block when SPC >= 2.0 and PADJ < ALPHA.
bool inSignificantCluster(const ClusterRowValues& values, float padj, float alpha);

// Writes the report from its banner line up to the last area line; `clock`
// gives the time of the end date line.
void writeClusterReport(engines::LineSink& report, const ClusterReportData& data,
                        const std::function<ReportTime()>& clock);

}  // namespace velatra::meridex
