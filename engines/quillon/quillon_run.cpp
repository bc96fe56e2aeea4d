/*
 * Reads the run settings, the area coordinates and the per-level counts from the folder, then
 * writes the per-area table computed from them. The coordinate file fixes the areas and their
 * order, and only their codes are passed on. The count records are read against that area count
 * and the level count from the settings.
 */
#include "quillon_run.h"

#include <string>
#include <vector>

#include "common/engine_files.h"
#include "common/engine_records.h"
#include "common/fixed_width_format.h"
#include "common/free_format_reader.h"
#include "common/region_counts.h"

namespace velatra::quillon {

using namespace engines;

void runQuillon(const std::filesystem::path& folder, LineSink& console)
{
    FreeFormatReader settingsFile(openInputFile("Meridex.RND", folder), "Meridex.RND");
    FreeFormatReader countFile(openInputFile("Meridex.DAT", folder), "Meridex.DAT");
    FreeFormatReader coordinateFile(openInputFile("Meridex.GEO", folder), "Meridex.GEO");
    OutputFile tableFile("MeridexK.OUT", folder);

    const SimulationSettings settings = readSimulationSettings(settingsFile);
    console.writeLine(freeTextLine({"データを読み込み中... ", std::to_string(settings.imode)}));

    const auto regions = readRegionCoordinates(coordinateFile, kMaxTableRegions);
    const auto records = readStratumCounts(countFile, regions.size(), settings.nstrata, kMaxStratumRecords);

    std::vector<std::int32_t> codes;
    codes.reserve(regions.size());
    for (const RegionCoordinateRecord& region : regions) codes.push_back(region.code);

    // Only mode 1 keeps the expected counts; 0, 2 and any other value rescale them.
    const ExpectedCountMode mode = settings.imode == 1 ? ExpectedCountMode::Unchanged : ExpectedCountMode::Rescaled;
    writeRegionCountTable(tableFile, computeRegionCountTable(codes, records, settings.nstrata, mode, console));
}

}  // namespace velatra::quillon
