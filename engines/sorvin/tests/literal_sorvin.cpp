#include "literal_sorvin.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/engine_files.h"
#include "common/engine_records.h"
#include "common/free_format_reader.h"
#include "common/random_generator.h"

namespace velatra::engines {

namespace {

// The arithmetic and the report below are written out here, apart from the
// engine's own functions, so that a fault in the engine shows as a difference.

float distance(const RegionCoordinateRecord& a, const RegionCoordinateRecord& b)
{
    // Differences in y and x are scaled by 110.9 and 90.15 per unit before the float square root.
    const float dy = (a.y - b.y) * 110.9f;
    const float dx = (a.x - b.x) * 90.15f;
    return std::sqrt(dy * dy + dx * dx);
}

// CZ/EZ > COUT/EOUT. Quotients of floats in double differ whenever the exact
// quotients do (their gap is far above the rounding of a double), so this is
// the exact comparison. Windows without expected cases inside or outside are
// not evaluated.
bool evaluated(float cz, float ez, float cout, float eout)
{
    // The negated comparisons also reject negative and NaN expected sums, and they keep both
    // divisions away from a zero denominator.
    if (!(ez > 0.0f) || !(eout > 0.0f)) return false;
    return static_cast<double>(cz) / static_cast<double>(ez) > static_cast<double>(cout) / static_cast<double>(eout);
}

// LLR = ln(CZ/EZ/RATE)*CZ + ln(COUT/EOUT/RATE)*COUT, in double within the
// formula, stored as a float; an outside without cases adds its limit 0.
float likelihoodRatio(float cz, float ez, float cout, float eout, float rate)
{
    // ez and rate are promoted to double, so the whole quotient and the product with cz are done
    // in double.
    double llr = std::log(static_cast<double>(cz) / ez / rate) * cz;
    // With no cases outside, ln(0) * 0 would give NaN, so the term is dropped, following its limit
    // of 0.
    if (cout != 0.0f) llr = llr + std::log(static_cast<double>(cout) / eout / rate) * cout;
    return static_cast<float>(llr);
}

std::string rightJustified(const std::string& text, std::size_t width)
{
    // A value wider than its field prints as asterisks, for example integerField(123456, 5) gives
    // "*****".
    if (text.size() > width) return std::string(width, '*');
    return std::string(width - text.size(), ' ') + text;
}

std::string integerField(std::int32_t value, std::size_t width)
{
    return rightJustified(std::to_string(value), width);
}

// Rounded to `decimals`, halves away from zero: a float times 10^decimals
// (up to 10^7) is exact in long double, and std::round rounds halves away from 0.
std::string realField(float value, std::size_t width, int decimals)
{
    if (!std::isfinite(value)) return std::string(width, '*');
    // For example realField(3.1f, 10, 3): 3.1f is about 3.0999999, times 1000 that is 3099.9999,
    // which rounds to 3100 and prints as "     3.100".
    const long double rounded = std::round(static_cast<long double>(value) * std::pow(10.0L, decimals));
    std::string digits = std::to_string(static_cast<unsigned long long>(std::fabs(rounded)));
    // Zeros are padded so at least one digit precedes the point. 0.05f with 7 decimals rounds to
    // 500000, which pads to "00500000" and prints as "0.0500000".
    if (digits.size() < static_cast<std::size_t>(decimals) + 1)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    // The sign comes from the rounded value, so a small negative that rounds to zero prints
    // without a minus.
    return rightJustified((rounded < 0.0L ? "-" : "") + digits, width);
}

const std::string kRule = " -------------------------------------------- ";

// sorvin.OUT after its opening line.
void writeReport(std::vector<std::string>& lines, const MostLikelyCluster& cluster,
                 const std::vector<std::int32_t>& codes, float alpha)
{
    lines.push_back("  ");
    lines.push_back(" Brannock's test statitic Telvane for disease clusters");
    lines.push_back("  ");
    lines.push_back(kRule);
    lines.push_back(" MOST LIKELY CLUSTER");
    lines.push_back("  ");
    if (cluster.found) {
        const std::string label = " Regions included .......:";
        // Ten codes per line, with the label repeated on each continuation line.
        for (std::size_t m = 0; m < cluster.members.size(); m += 10) {
            std::string line = label;
            for (std::size_t k = m; k < std::min(m + 10, cluster.members.size()); ++k)
                line += integerField(codes[static_cast<std::size_t>(cluster.members[k])], 8);
            lines.push_back(line);
        }
        // Observed cases are truncated to an integer for printing.
        lines.push_back(" Observed No. of cases ..:" + integerField(static_cast<std::int32_t>(cluster.observed), 5));
        lines.push_back(" Expected No. of cases ..:" + realField(cluster.expected, 10, 3));
        lines.push_back(" SMR (SIR) ..............:" + realField(cluster.smr, 10, 3));
        lines.push_back(" Log likelihood ratio ...:" + realField(cluster.llr, 10, 5));
    } else {
        lines.push_back(" No window has a higher rate inside than outside: no cluster.");
    }
    lines.push_back(" Monte Carlo Rank .......:" + integerField(cluster.count + 1, 5) + "/" +
                    integerField(cluster.replications + 1, 7));
    lines.push_back(" P-value ................:" + realField(cluster.pValue, 10, 7));
    lines.push_back(kRule);
    lines.push_back("  ");
    lines.push_back(" */");
    std::vector<bool> listed(codes.size(), false);
    // Members come first only for a found cluster with P strictly below alpha; P equal to alpha
    // lists every area with -999.
    if (cluster.found && cluster.pValue < alpha) {
        for (const std::int32_t j : cluster.members) {
            const auto index = static_cast<std::size_t>(j);
            // Each member line holds its 1-based index, its code and the same cluster SMR.
            lines.push_back(" " + integerField(j + 1, 4) + integerField(codes[index], 8) +
                            realField(cluster.smr, 10, 3));
            listed[index] = true;
        }
    }
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (!listed[i])
            lines.push_back(" " + integerField(static_cast<std::int32_t>(i + 1), 4) + integerField(codes[i], 8) +
                            " -999");
}

struct LiteralScan {
    // centre -1 with llrMax -900000 marks a scan in which no window was evaluated.
    float llrMax = -900000.0f;
    std::int32_t centre = -1;
    std::int32_t size = 0;
};

LiteralScan literalScan(const std::vector<float>& c, const std::vector<float>& exp,
                        const std::vector<std::vector<std::int32_t>>& nb, std::int32_t kmax, float fntot, float tote,
                        float rate)
{
    LiteralScan result;
    const std::size_t n = c.size();
    // For every centre k and every size w up to kmax, the window sums are recomputed in float in
    // neighbour order. The reference relies on this order of additions to reproduce the same bits.
    for (std::size_t k = 0; k < n; ++k) {
        for (std::int32_t w = 1; w <= kmax; ++w) {
            float cz = 0.0f;
            float ez = 0.0f;
            for (std::int32_t m = 0; m < w; ++m) {
                cz = cz + c[static_cast<std::size_t>(nb[k][static_cast<std::size_t>(m)])];
                ez = ez + exp[static_cast<std::size_t>(nb[k][static_cast<std::size_t>(m)])];
            }
            const float cout = fntot - cz;
            const float eout = tote - ez;
            if (evaluated(cz, ez, cout, eout)) {
                const float llr = likelihoodRatio(cz, ez, cout, eout, rate);
                // With <=, a later window with an equal ratio replaces an earlier one, so ties go
                // to the last centre and size in scan order.
                if (result.llrMax <= llr) {
                    result.llrMax = llr;
                    result.centre = static_cast<std::int32_t>(k);
                    result.size = w;
                }
            }
        }
    }
    return result;
}

}  // namespace

// An exchange sort on a copy of the row: position m is swapped with each later j whose distance is
// strictly smaller, so ties do not keep input order. For {2, 2, 1}, the pass at m = 0 swaps with j
// = 2, giving {1, 2, 2} and indices {2, 1, 0}, and nothing moves after that.
std::vector<std::int32_t> literalNeighbourOrder(std::vector<float> d)
{
    const std::size_t n = d.size();
    std::vector<std::int32_t> nb(n);
    for (std::size_t m = 0; m < n; ++m) {
        nb[m] = static_cast<std::int32_t>(m);
    }
    for (std::size_t m = 0; m < n; ++m) {
        for (std::size_t j = m; j < n; ++j) {
            if (d[m] > d[j]) {
                std::swap(d[m], d[j]);
                std::swap(nb[m], nb[j]);
            }
        }
    }
    return nb;
}

LiteralSorvinRun literalSorvin(const std::filesystem::path& folder)
{
    LiteralSorvinRun run;
    // The opening line comes before any input is read.
    run.reportLines.push_back(" /*");
    FreeFormatReader rnd(openInputFile("sorvin.RND", folder), "sorvin.RND");
    FreeFormatReader dat(openInputFile("sorvin.dat", folder), "sorvin.dat");
    FreeFormatReader geo(openInputFile("sorvin.GEO", folder), "sorvin.GEO");
    const SimulationSettings settings = readSimulationSettings(rnd);
    RandomGenerator generator;
    generator.ranIni(settings.iseed);
    for (std::int32_t i = 0; i < settings.nskip; ++i) {
        generator.random();
    }
    // 3342 is the same value as kMaxScanRegions; the counts are then read for as many records as
    // there are regions.
    const auto regions = readRegionCoordinates(geo, 3342);
    const auto records = readRegionCounts(dat, regions.size());
    const std::size_t n = regions.size();

    std::vector<std::int32_t> codes(n);
    std::vector<float> obs(n);
    std::vector<float> exp(n);
    std::int32_t ntot = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Codes come from the sorvin.dat records, by position, not from sorvin.GEO.
        codes[i] = records[i].code;
        obs[i] = records[i].observed;
        exp[i] = records[i].expected;
        // Each area's observed value is truncated to an integer before summing.
        ntot += static_cast<std::int32_t>(obs[i]);
    }
    const float fntot = static_cast<float>(ntot);
    float tote = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        tote = tote + exp[i];
    }
    // With no areas the rate is 0 / 0, but no window is scanned because every loop over n is
    // empty.
    const float rate = fntot / tote;
    std::vector<float> share(n);
    for (std::size_t i = 0; i < n; ++i) {
        share[i] = exp[i] / tote;
    }

    // Each pair is computed once and mirrored, so the matrix is exactly symmetric.
    std::vector<std::vector<float>> dist(n, std::vector<float>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            dist[i][j] = distance(regions[i], regions[j]);
            dist[j][i] = dist[i][j];
        }
    }
    std::vector<std::vector<std::int32_t>> nb(n);
    for (std::size_t k = 0; k < n; ++k) {
        nb[k] = literalNeighbourOrder(dist[k]);
    }
    // kmax is the floor of the square root in float, so n = 36 gives 6, n = 150 gives 12 and n = 1
    // gives 1.
    const auto kmax = static_cast<std::int32_t>(std::sqrt(static_cast<float>(n)));

    std::vector<float> cum(n);
    for (std::size_t i = 0; i < n; ++i) {
        float sum = 0.0f;
        // Each cumulative share is summed again from share[0], repeating the same additions as a
        // running sum.
        for (std::size_t j = 0; j <= i; ++j) {
            sum = sum + share[j];
        }
        cum[i] = sum;
    }

    // A negative nsim gives no replications.
    const std::size_t nsim = static_cast<std::size_t>(std::max(settings.nsim, 0));
    std::vector<std::vector<float>> simc(nsim, std::vector<float>(n));
    for (std::size_t s = 0; s < nsim; ++s) {
        std::vector<float> c(n, 0.0f);
        // Draws go case by case and replication by replication, ntot per replication, all from one
        // generator sequence.
        for (std::int32_t cas = 0; cas < ntot; ++cas) {
            const float r = generator.random();
            for (std::size_t i = 0; i < n; ++i) {
                // The search takes the first area whose cumulative share reaches r. A draw above
                // cum[n - 1] assigns the case to no area.
                if (r <= cum[i]) {
                    c[i] = c[i] + 1.0f;
                    break;
                }
            }
        }
        simc[s] = c;
    }
    for (std::size_t s = 0; s < nsim; ++s) {
        run.llrsim.push_back(literalScan(simc[s], exp, nb, kmax, fntot, tote, rate).llrMax);
    }

    const LiteralScan observed = literalScan(obs, exp, nb, kmax, fntot, tote, rate);
    run.bestCentre = observed.centre;
    run.bestSize = observed.size;
    MostLikelyCluster& cluster = run.cluster;
    // The cluster is found exactly when some window was evaluated.
    cluster.found = observed.centre >= 0;
    cluster.llr = observed.llrMax;
    for (const float ratio : run.llrsim) {
        // A replication counts when its ratio is at least the observed one. When nothing is found
        // the observed ratio stays at -900000, so every replication counts and P becomes 1.
        if (cluster.llr <= ratio) {
            ++cluster.count;
        }
    }
    cluster.replications = settings.nsim;
    // For example, a count of 49 with nsim 999 gives 50 / 1000 = 0.05.
    cluster.pValue = static_cast<float>(cluster.count + 1) / static_cast<float>(settings.nsim + 1);
    if (cluster.found) {
        // Members are the first size entries of the best centre's neighbour order, in window
        // order.
        const auto& order = nb[static_cast<std::size_t>(observed.centre)];
        for (std::int32_t m = 0; m < observed.size; ++m) {
            const std::int32_t j = order[static_cast<std::size_t>(m)];
            cluster.members.push_back(j);
            cluster.observed = cluster.observed + obs[static_cast<std::size_t>(j)];
            cluster.expected = cluster.expected + exp[static_cast<std::size_t>(j)];
        }
        // The sums repeat the winning window's additions in the same order, so expected equals its
        // ez, which is above zero.
        cluster.smr = cluster.observed / cluster.expected;
    }
    writeReport(run.reportLines, cluster, codes, settings.alpha);
    return run;
}

}  // namespace velatra::engines
