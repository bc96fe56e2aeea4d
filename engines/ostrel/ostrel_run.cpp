#include "ostrel_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/engine_error.h"
#include "common/engine_files.h"
#include "common/engine_records.h"
#include "common/free_format_reader.h"
#include "ostrel_fit.h"
#include "ostrel_report.h"

namespace velatra::ostrel {

using namespace engines;

namespace {

// The observed count is an integer of the report (INT(O)) and the bound of
// the fit's sums: a count that no 32-bit integer holds ends the run before
// the report is written.
void checkObservedCount(const RegionCountRecord& area)
{
    if (area.observed >= -2147483648.0f && area.observed < 2147483648.0f) return;
    char count[64];
    std::snprintf(count, sizeof count, "%.0f", static_cast<double>(area.observed));
    throw EngineError("ostrel.dat: 地域 " + std::to_string(area.code) + " の観測数 " + count +
                      " は扱える範囲 (-2147483648 から 2147483647) を超えています");
}

}  // namespace

void runOstrel(const std::filesystem::path& folder)
{
    FreeFormatReader countFile(openInputFile("ostrel.dat", folder), "ostrel.dat");
    OutputFile report("ostrel.out", folder);

    const std::vector<RegionCountRecord> areas = readRegionCountsToEnd(countFile, kMaxEbRegions);
    std::vector<float> expected, observed;
    expected.reserve(areas.size());
    observed.reserve(areas.size());
    for (const RegionCountRecord& area : areas) {
        checkObservedCount(area);
        expected.push_back(area.expected);
        observed.push_back(area.observed);
    }
    const EmpiricalBayesFit fit = fitEmpiricalBayes(expected, observed);
    writeOstrelReport(report, areas, fit.estimates, fit.iflag);
}

}  // namespace velatra::ostrel
