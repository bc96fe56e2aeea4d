/*
 * Runs the clustering test from input files to reports. runMeridex opens the files, writes the
 * report header and reads settings, coordinates and counts. It then calls prepareData, which
 * builds distances, scales, covariance and replications into a PreparedData, and writes the
 * per-area table. Unless run mode is 1, testForClusters then computes P-values at every scale and
 * writes the cluster report. Each call to clock stamps a header or progress line.
 */
#include "meridex_engine.h"

#include <span>
#include <string>
#include <vector>

#include "area_contributions.h"
#include "chi_square_tail.h"
#include "cluster_index.h"
#include "cluster_profile.h"
#include "cluster_report.h"
#include "common/engine_files.h"
#include "common/engine_records.h"
#include "common/fixed_width_format.h"
#include "common/free_format_reader.h"
#include "common/guided_case_placement.h"
#include "common/number_text.h"
#include "common/parallel_for.h"
#include "common/random_generator.h"
#include "common/region_counts.h"
#include "distance_scales.h"
#include "distance_weights.h"
#include "null_model.h"
#include "quadratic_form_moments.h"

namespace velatra::meridex {

using engines::freeTextLine;
using engines::LineFormat;
using engines::parallelFor;

namespace {

void writeProgressLine(engines::LineSink& console, std::int32_t level, std::int32_t levels, std::int32_t s,
                       std::int32_t nsim)
{
    // Fields: level in 3 columns, "/" in 2, level count in 3, replication in 7, "/" in 2, NSIM in
    // 5.
    static const LineFormat format = LineFormat().integer(3).textField(2).integer(3).integer(7).textField(2).integer(5);
    engines::writeFormatted(console, format, {level, std::string("/"), levels, s, std::string("/"), nsim});
}

void writeScaleLine(engines::LineSink& console, int scale, const ReportTime& time)
{
    // Fields: scale number in 3, "/" in 2, the scale count in 3, five spaces, then the clock text
    // in 8.
    static const LineFormat format = LineFormat().integer(3).textField(2).integer(3).text("     ").textField(8);
    engines::writeFormatted(console, format, {scale, std::string("/"), kScaleCount, time.clock});
}

// Second half: the profile over the scales, the minimum P-values, the
// contributions at the best scale and the report.
void testForClusters(const PreparedData& data, engines::LineSink& report, engines::LineSink& console,
                     const std::function<ReportTime()>& clock)
{
    const std::size_t replications = data.simcnt.replications;
    // Computed once for every row, the observed row included, and reused at each of the 21 scales.
    const std::vector<float> deviations = shareDeviations(data.simcnt, data.ncas, data.expectedShares);
    ClusterProfile profile(replications);
    for (int l = 0; l < kScaleCount; ++l) {
        writeScaleLine(console, l + 1, clock());
        // The weight matrix is rebuilt for each scale and released at the end of the iteration.
        const SquareMatrix wgt = distanceWeights(data.dist, data.scales.lambda[static_cast<std::size_t>(l)]);
        const QuadraticFormMoments moments = quadraticFormMoments(wgt, data.vcov);
        const std::vector<float> indices = clusterIndices(deviations, replications, wgt, data.ncas);
        // Each replication writes only its own cell of the profile, so the parallel writes never
        // overlap.
        parallelFor(replications, [&](std::size_t s) { profile.set(s, l, unadjustedPValue(indices[s], moments)); });
    }
    const MinimumPValues minimum = profile.minimum();

    const std::size_t n = data.codes.size();
    // The best scale's weights are computed again here, because the loop did not keep them.
    const SquareMatrix best =
        distanceWeights(data.dist, data.scales.lambda[static_cast<std::size_t>(minimum.bestScale)]);
    // The observed row is the last row of SIMCNT, so its deviations are the last n values.
    const std::vector<float> observedDeviations(deviations.end() - static_cast<std::ptrdiff_t>(n), deviations.end());
    std::vector<AreaContribution> areas(n);
    // The share field starts at 0 and is filled in by setShares.
    for (std::size_t i = 0; i < n; ++i) areas[i] = {data.codes[i], data.observed[i], data.expectedShares[i], 0.0f};
    setShares(areas, contributionValues(observedDeviations, best));
    // Sorting comes after setShares because the order depends on the contributions just set.
    sortByContribution(areas);

    // The report data holds pointers to locals of this function; writeClusterReport finishes
    // before they go out of scope.
    ClusterReportData reportData;
    reportData.scales = &data.scales;
    reportData.profile = &profile;
    reportData.minimum = &minimum;
    reportData.areas = &areas;
    reportData.spread = shareSpread(areas);
    reportData.nsim = data.settings.nsim;
    reportData.ncas = data.ncas;
    reportData.alpha = data.settings.alpha;
    writeClusterReport(report, reportData, clock);
}

}  // namespace

PreparedData prepareData(const engines::SimulationSettings& settings,
                         const std::vector<engines::RegionCoordinateRecord>& regions,
                         const std::vector<engines::StratumCountRecord>& records, engines::RandomGenerator& generator,
                         engines::LineSink& report, engines::LineSink& console)
{
    PreparedData data;
    data.settings = settings;
    // NCAS counts the cases over all records of every level.
    data.ncas = engines::countCases(records);
    for (const auto& region : regions) data.codes.push_back(region.code);
    data.dist = distanceMatrix(regions);
    data.scales = distanceScales(largestDistance(data.dist));

    const std::size_t n = data.codes.size();
    const std::int32_t nsim = data.settings.nsim;
    const std::int32_t levels = data.settings.nstrata;
    // Rescaled mode; any notices the accumulator raises go to the report.
    engines::RegionCountAccumulator counts(n, engines::ExpectedCountMode::Rescaled, report);
    data.vcov = SquareMatrix(n);
    // Rows 0 to NSIM − 1 hold the replications, and row NSIM holds the observed counts.
    data.simcnt = ReplicationTable(static_cast<std::size_t>(nsim) + 1, n);
    const std::span<const engines::StratumCountRecord> all(records);
    for (std::int32_t k = 1; k <= levels; ++k) {
        // Records come level by level, n per level. Example: n = 3, k = 2 takes records 3 to 5.
        const engines::LevelShares& level = counts.addLevel(all.subspan(static_cast<std::size_t>(k - 1) * n, n));
        // NK, the observed total of the level cut to a whole number, is the number of cases drawn
        // in each replication.
        const std::int32_t nk = engines::truncateToInt(level.observedTotal);
        addLevelCovariance(data.vcov, level.observedTotal, level.shares);
        // Every level adds onto the same rows, so replication row s ends up as the sum over all
        // levels.
        const engines::GuidedCasePlacement placement(level.shares);
        // The one generator carries over from level to level; after each call it stands where
        // sequential draws would leave it.
        drawLevelReplications(data.simcnt, placement, nk, nsim, generator,
                              [&](std::int32_t s) { writeProgressLine(console, k, levels, s, nsim); });
    }
    counts.finish(data.ncas);
    // With no cases, VCOV is left undivided rather than divided by zero.
    if (data.ncas != 0) {
        const auto cases = static_cast<float>(data.ncas);
        parallelFor(n, [&](std::size_t i) {
            float* row = data.vcov.row(i);
            for (std::size_t j = 0; j < n; ++j) row[j] = row[j] / cases;
        });
    }
    data.observed = counts.observedTotals();
    data.expectedShares = counts.expectedShares();
    // No replication reaches row NSIM, so assigning the observed counts here overwrites nothing
    // drawn.
    float* observedRow = data.simcnt.row(static_cast<std::size_t>(nsim));
    for (std::size_t i = 0; i < n; ++i) observedRow[i] = static_cast<float>(data.observed[i]);
    return data;
}

void runMeridex(const std::filesystem::path& folder, engines::LineSink& console,
                const std::function<ReportTime()>& clock)
{
    // Step 1: every file is opened before anything is read.
    engines::FreeFormatReader settingsReader(engines::openInputFile("Meridex.RND", folder), "Meridex.RND");
    engines::FreeFormatReader countReader(engines::openInputFile("Meridex.DAT", folder), "Meridex.DAT");
    engines::FreeFormatReader coordinateReader(engines::openInputFile("Meridex.GEO", folder), "Meridex.GEO");
    engines::OutputFile report("MeridexO.OUT", folder);
    engines::OutputFile table("MeridexK.OUT", folder);

    // Opens a comment block in the report that writeClusterReport closes later.
    report.writeLine(freeTextLine({"/*"}));
    report.writeLine(dateLine(clock()));

    const engines::SimulationSettings settings = engines::readSimulationSettings(settingsReader);
    // The observed data are the last row of SIMCNT: NSIM + 1 rows in all.
    engines::checkReplicationCount("Meridex.RND", settings.nsim, engines::ObservedData::LastReplication);
    if (settings.imode == 0) console.writeLine(freeTextLine({"Wexleyの集積性"}));
    console.writeLine(freeTextLine({"データを読み込み中..."}));

    engines::RandomGenerator generator;
    engines::seedGenerator(generator, settings);

    // Reading stops with an error past kMaxRegions areas.
    const auto regions = engines::readRegionCoordinates(coordinateReader, kMaxRegions);
    // The area count and NSTRATA tell the reader how many count records to expect.
    const auto records = engines::readStratumCounts(countReader, regions.size(), settings.nstrata, kMaxStratumRecords);
    console.writeLine(freeTextLine({"計算を開始しました..."}));

    const PreparedData data = prepareData(settings, regions, records, generator, report, console);

    std::vector<engines::RegionCountRecord> rows;
    for (std::size_t i = 0; i < data.codes.size(); ++i) {
        // The shares are stored divided by NCAS, so multiplying back gives the expected count.
        // Example: NCAS 200 and share 0.05 give 10.
        const float expected = static_cast<float>(data.ncas) * data.expectedShares[i];
        rows.push_back(
            {static_cast<std::int32_t>(i + 1), data.codes[i], static_cast<float>(data.observed[i]), expected});
    }
    // The table is written before the mode check, so it exists in run mode 1 too.
    engines::writeRegionCountTable(table, rows);

    if (data.settings.imode == 1) {
        console.writeLine(freeTextLine({"データの準備ができました"}));
        // Returning here skips the test, so MeridexO.OUT gets none of the cluster part.
        return;
    }
    testForClusters(data, report, console, clock);
}

}  // namespace velatra::meridex
