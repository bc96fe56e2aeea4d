#include "ostrel_run.h"

#include <vector>

#include "common/engine_files.h"
#include "common/engine_records.h"
#include "common/free_format_reader.h"
#include "ostrel_fit.h"
#include "ostrel_report.h"

namespace velatra::ostrel {

using namespace engines;

void runOstrel(const std::filesystem::path& folder)
{
    FreeFormatReader countFile(openInputFile("ostrel.dat", folder), "ostrel.dat");
    OutputFile report("ostrel.out", folder);

    const std::vector<RegionCountRecord> areas = readRegionCountsToEnd(countFile, kMaxEbRegions);
    std::vector<float> expected, observed;
    expected.reserve(areas.size());
    observed.reserve(areas.size());
    for (const RegionCountRecord& area : areas) {
        expected.push_back(area.expected);
        observed.push_back(area.observed);
    }
    const EmpiricalBayesFit fit = fitEmpiricalBayes(expected, observed);
    writeOstrelReport(report, areas, fit.estimates, fit.iflag);
}

}  // namespace velatra::ostrel
