#include "sorvin.h"

#include <string>

#include "cluster_report.h"
#include "common/engine_files.h"
#include "common/fixed_width_format.h"
#include "common/free_format_reader.h"
#include "common/guided_case_placement.h"
#include "common/random_generator.h"
#include "replications.h"

namespace velatra::engines {

namespace {

void writeProgressLines(LineSink& console, std::int32_t nsim)
{
    // Lines appear only at each full hundred: nsim = 250 gives lines for 100 and 200, and nsim
    // below 100 gives none.
    const LineFormat firstPhase = LineFormat().text("1/2-").integer(5).text(" /").integer(5);
    for (std::int32_t s = 100; s <= nsim; s += 100) {
        writeFormatted(console, firstPhase, {s, nsim});
    }
}

void writeReplicationLines(LineSink& console, const std::vector<float>& llrsim)
{
    // A 1-based replication number, then its ratio in a 15-wide field with 5 decimals.
    const LineFormat secondPhase = LineFormat().integer(5).real(15, 5);
    for (std::size_t s = 0; s < llrsim.size(); ++s) {
        writeFormatted(console, secondPhase, {static_cast<std::int32_t>(s + 1), llrsim[s]});
    }
}

}  // namespace

ScanOutcome scanForCluster(const ScanInput& input, LineSink& console)
{
    ScanOutcome outcome;
    const ScanTotals totals = scanTotals(input.observed, input.expected);
    std::vector<float> shares;
    for (const float e : input.expected) {
        // Each area's share of the expected total: expected counts 2 and 6 give shares 0.25 and
        // 0.75.
        shares.push_back(e / totals.tote);
    }
    const GuidedCasePlacement placement(shares);
    const ScanWindows windows(input.regions, input.expected, totals);

    // Each replication is drawn from its own place in the one random stream,
    // so the first phase's lines can come before any work is done.
    writeProgressLines(console, input.settings.nsim);
    // Every replication jumps ahead from this same starting state, so the state must be captured
    // before any other draw.
    outcome.llrsim = scanReplications(windows, placement, totals.ntot, input.startState, input.settings.nsim);
    writeReplicationLines(console, outcome.llrsim);

    // scan is const and the replications all start from startState, so scanning the observed data
    // last changes no result.
    outcome.best = windows.scan(input.observed);
    // The neighbour order is taken only when a window was found; otherwise the empty span is never
    // read.
    const std::span<const std::int32_t> neighbours =
        outcome.best.found() ? windows.neighbours(static_cast<std::size_t>(outcome.best.centre))
                             : std::span<const std::int32_t>();
    outcome.cluster = summariseCluster(outcome.best, neighbours, input.observed, input.expected, outcome.llrsim);
    return outcome;
}

void SORVIN(const std::filesystem::path& folder, LineSink& console)
{
    FreeFormatReader rnd(openInputFile("sorvin.RND", folder), "sorvin.RND");
    FreeFormatReader dat(openInputFile("sorvin.dat", folder), "sorvin.dat");
    FreeFormatReader geo(openInputFile("sorvin.GEO", folder), "sorvin.GEO");
    OutputFile report("sorvin.OUT", folder);
    console.writeLine(freeTextLine({"Brannockの集積性"}));
    console.writeLine(freeTextLine({"データを読み込み中..."}));
    // Written before any input is read, since writeClusterReport ends the report by closing this
    // block.
    report.writeLine(" /*");

    ScanInput input;
    input.settings = readSimulationSettings(rnd);
    checkReplicationCount("sorvin.RND", input.settings.nsim, ObservedData::Apart);
    RandomGenerator generator;
    seedGenerator(generator, input.settings);
    // The state after seeding is all the replications need; the generator itself is not used again
    // here.
    input.startState = generator.state();

    input.regions = readRegionCoordinates(geo, kMaxScanRegions);
    // The counts are read for as many areas as the coordinate file gave, and index i in codes,
    // observed and expected is area i of regions.
    for (const RegionCountRecord& record : readRegionCounts(dat, input.regions.size())) {
        input.codes.push_back(record.code);
        input.observed.push_back(record.observed);
        input.expected.push_back(record.expected);
    }
    console.writeLine(freeTextLine({"計算を開始しました..."}));

    const ScanOutcome outcome = scanForCluster(input, console);
    // alpha decides whether the cluster's areas are listed with its SMR or all areas get " -999".
    writeClusterReport(report, outcome.cluster, input.codes, input.settings.alpha);
}

}  // namespace velatra::engines
