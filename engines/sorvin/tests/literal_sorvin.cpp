#include "literal_sorvin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cluster_report.h"
#include "common/distance.h"
#include "common/engine_files.h"
#include "common/engine_records.h"
#include "common/free_format_reader.h"
#include "common/line_sink.h"
#include "common/random_generator.h"
#include "likelihood_ratio.h"

namespace velatra::engines {

namespace {

struct LiteralScan {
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
            if (windowRaisesRate(cz, ez, cout, eout)) {
                const float llr = logLikelihoodRatio(cz, ez, cout, eout, rate);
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
    LineCollector report;
    report.writeLine(" /*");
    FreeFormatReader rnd(openInputFile("sorvin.RND", folder), "sorvin.RND");
    FreeFormatReader dat(openInputFile("sorvin.dat", folder), "sorvin.dat");
    FreeFormatReader geo(openInputFile("sorvin.GEO", folder), "sorvin.GEO");
    const SimulationSettings settings = readSimulationSettings(rnd);
    RandomGenerator generator;
    generator.ranIni(settings.iseed);
    for (std::int32_t i = 0; i < settings.nskip; ++i) {
        generator.random();
    }
    const auto regions = readRegionCoordinates(geo, 3342);
    const auto records = readRegionCounts(dat, regions.size());
    const std::size_t n = regions.size();

    std::vector<std::int32_t> codes(n);
    std::vector<float> obs(n);
    std::vector<float> exp(n);
    std::int32_t ntot = 0;
    for (std::size_t i = 0; i < n; ++i) {
        codes[i] = records[i].code;
        obs[i] = records[i].observed;
        exp[i] = records[i].expected;
        ntot += static_cast<std::int32_t>(obs[i]);
    }
    const float fntot = static_cast<float>(ntot);
    float tote = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        tote = tote + exp[i];
    }
    const float rate = fntot / tote;
    std::vector<float> share(n);
    for (std::size_t i = 0; i < n; ++i) {
        share[i] = exp[i] / tote;
    }

    std::vector<std::vector<float>> dist(n, std::vector<float>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            dist[i][j] = distanceKm(regions[i], regions[j]);
            dist[j][i] = dist[i][j];
        }
    }
    std::vector<std::vector<std::int32_t>> nb(n);
    for (std::size_t k = 0; k < n; ++k) {
        nb[k] = literalNeighbourOrder(dist[k]);
    }
    const auto kmax = static_cast<std::int32_t>(std::sqrt(static_cast<float>(n)));

    std::vector<float> cum(n);
    for (std::size_t i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (std::size_t j = 0; j <= i; ++j) {
            sum = sum + share[j];
        }
        cum[i] = sum;
    }

    const std::size_t nsim = static_cast<std::size_t>(std::max(settings.nsim, 0));
    std::vector<std::vector<float>> simc(nsim, std::vector<float>(n));
    for (std::size_t s = 0; s < nsim; ++s) {
        std::vector<float> c(n, 0.0f);
        for (std::int32_t cas = 0; cas < ntot; ++cas) {
            const float r = generator.random();
            for (std::size_t i = 0; i < n; ++i) {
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
    cluster.found = observed.centre >= 0;
    cluster.llr = observed.llrMax;
    for (const float ratio : run.llrsim) {
        if (cluster.llr <= ratio) {
            ++cluster.count;
        }
    }
    cluster.replications = settings.nsim;
    cluster.pValue = static_cast<float>(cluster.count + 1) / static_cast<float>(settings.nsim + 1);
    if (cluster.found) {
        const auto& order = nb[static_cast<std::size_t>(observed.centre)];
        for (std::int32_t m = 0; m < observed.size; ++m) {
            const std::int32_t j = order[static_cast<std::size_t>(m)];
            cluster.members.push_back(j);
            cluster.observed = cluster.observed + obs[static_cast<std::size_t>(j)];
            cluster.expected = cluster.expected + exp[static_cast<std::size_t>(j)];
        }
        cluster.smr = cluster.observed / cluster.expected;
    }
    writeClusterReport(report, cluster, codes, settings.alpha);
    run.reportLines = std::move(report.lines);
    return run;
}

}  // namespace velatra::engines
