/*
 * Generates a synthetic clustering-test input and writes it as the engine's three input files.
 * Area points are drawn near a polyline of nine fixed points with Gaussian jitter. Each area gets
 * a random population weight, and each level's expected count is that level's share of the cases
 * split by weight. Observed counts are Poisson draws from the expected count, raised near two
 * fixed points. The generator has a fixed seed and draws in a fixed order, so the same standard
 * library always produces the same files.
 */
#include "capacity_input.h"

#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace velatra::meridex::benchmark {

namespace {

struct Point {
    double lon;
    double lat;
};

// Kagoshima, Fukuoka, Hiroshima, Osaka, Tokyo, Sendai, Aomori, Sapporo, Kushiro.
constexpr std::array<Point, 9> kArc{{{130.6, 31.6},
                                     {130.4, 33.6},
                                     {132.5, 34.4},
                                     {135.5, 34.7},
                                     {139.7, 35.7},
                                     {140.9, 38.3},
                                     {140.7, 40.8},
                                     {141.4, 43.1},
                                     {144.4, 43.0}}};

// t in [0, 1] maps to position t·8 along the eight segments, and the segment index is clamped to 7
// so t = 1 lands on the last point. For example, t = 0.5 gives position 4, segment 4 and f 0,
// which is exactly kArc[4].
Point alongArc(double t)
{
    const double position = t * static_cast<double>(kArc.size() - 1);
    const auto segment = std::min<std::size_t>(static_cast<std::size_t>(position), kArc.size() - 2);
    const double f = position - static_cast<double>(segment);
    return {kArc[segment].lon + f * (kArc[segment + 1].lon - kArc[segment].lon),
            kArc[segment].lat + f * (kArc[segment + 1].lat - kArc[segment].lat)};
}

void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

void writeCapacityInput(const std::filesystem::path& folder, const CapacityInput& input)
{
    // All values come from this one engine. The draws happen in a fixed order: per area one unit
    // draw then two jitters, then all populations, then one Poisson draw per level and area.
    // Reordering any of them changes every later value.
    std::mt19937 random(20261214u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> jitter(0.0, 0.45);

    std::vector<Point> points;
    std::ostringstream geo;
    geo.setf(std::ios::fixed);
    geo.precision(4);
    for (int i = 0; i < input.areas; ++i) {
        const Point centre = alongArc(unit(random));
        points.push_back({centre.lon + jitter(random), centre.lat + jitter(random)});
        geo << (1000 + i) << ' ' << points.back().lon << ' ' << points.back().lat << "\r\n";
    }

    std::vector<double> population(static_cast<std::size_t>(input.areas));
    double totalPopulation = 0.0;
    for (double& p : population) {
        // Weights are log-uniform between 1 and e³, so populations differ by up to about
        // twentyfold.
        p = std::exp(3.0 * unit(random));
        totalPopulation += p;
    }
    std::ostringstream dat;
    dat.setf(std::ios::fixed);
    dat.precision(3);
    // Within each level the expected counts add up to casesPerLevel; with the defaults that is
    // 50000/1 = 50000.
    const double casesPerLevel = static_cast<double>(input.totalCases) / input.levels;
    for (int k = 1; k <= input.levels; ++k) {
        for (int i = 0; i < input.areas; ++i) {
            const auto idx = static_cast<std::size_t>(i);
            const double expected = casesPerLevel * population[idx] / totalPopulation;
            // Raised risk near Osaka and near Sendai.
            const double toOsaka = std::hypot(points[idx].lon - 135.5, points[idx].lat - 34.7);
            const double toSendai = std::hypot(points[idx].lon - 140.9, points[idx].lat - 38.3);
            // The multiplier is 1.5 within 0.4 degrees of the first point and 1.8 within 0.3
            // degrees of the second; an area near both would get 2.7.
            const double risk = (toOsaka < 0.4 ? 1.5 : 1.0) * (toSendai < 0.3 ? 1.8 : 1.0);
            std::poisson_distribution<int> cases(expected * risk);
            // Area codes are 1000 + index, matching the GEO file, and every line ends in "\r\n".
            dat << (1000 + i) << ' ' << k << ' ' << cases(random) << ' ' << expected << "\r\n";
        }
    }
    writeText(folder / "Meridex.GEO", geo.str());
    writeText(folder / "Meridex.DAT", dat.str());
    std::ostringstream rnd;
    // One CRLF-terminated line, with NSIM third and the level count fourth; the other fields are
    // fixed.
    rnd << "12345 " << 1000 << ' ' << input.nsim << ' ' << input.levels << " 0.05 0\r\n";
    writeText(folder / "Meridex.RND", rnd.str());
}

}  // namespace velatra::meridex::benchmark
