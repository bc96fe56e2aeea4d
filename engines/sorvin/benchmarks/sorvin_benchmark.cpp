// Speed of Sorvin.exe at its capacity: 3342 areas over Japan's extent, about
// 100,000 cases, 999 and 9999 replications; and the speed-up over the
// straightforward version at a smaller size, with both reports compared.
//
// Usage: sorvin_benchmark [areas-for-the-comparison]   (default 1000)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/parallel_for.h"
#include "literal_sorvin.h"

namespace fs = std::filesystem;

namespace {

// One generated area, written to both sorvin.GEO and sorvin.dat.
struct Area {
    int code;
    float x;
    float y;
    float observed;
    float expected;
};

void writeLines(const fs::path& file, const std::vector<std::string>& lines)
{
    // Binary mode keeps the CR LF endings byte for byte, with no newline translation.
    std::ofstream out(file, std::ios::binary);
    for (const auto& line : lines) {
        out << line << "\r\n";
    }
}

std::string readAll(const fs::path& file)
{
    // Read in binary mode so the engine's report can be compared byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Areas scattered along the main islands' rough axis from Kyushu to Hokkaido,
// expected counts from skewed populations summing to about `cases`, observed
// counts Poisson with a raised rate in a few places.
std::vector<Area> makeAreas(int count, double cases, unsigned seed)
{
    // The seed fixes the engine's sequence, but the standard distributions may differ between
    // library implementations, so the same seed can give other areas elsewhere.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> along(0.0, 1.0);
    std::normal_distribution<double> across(0.0, 0.6);
    std::lognormal_distribution<double> population(0.0, 1.2);
    std::vector<Area> areas(static_cast<std::size_t>(count));
    double total = 0.0;
    std::vector<double> weights;
    for (auto& a : areas) {
        const double t = along(random);
        // x runs from 129.5 to 145.5 along t with normal scatter, rounded to the three decimals
        // the GEO file prints.
        a.x = static_cast<float>(std::round((129.5 + 16.0 * t + across(random)) * 1000.0) / 1000.0);
        // y grows with t squared: t = 0.5 gives 31.5 + 12.5 x 0.25 = 34.625 before scatter.
        a.y = static_cast<float>(std::round((31.5 + 12.5 * t * t + across(random)) * 1000.0) / 1000.0);
        weights.push_back(population(random));
        total += weights.back();
    }
    for (std::size_t i = 0; i < areas.size(); ++i) {
        Area& a = areas[i];
        a.code = 1101 + static_cast<int>(i);
        // The weights divided by their total sum to 1, so the expected counts sum to cases before
        // rounding.
        const double expected = cases * weights[i] / total;
        // Areas at index 5, 102, 199 and every 97th index after get 1.4 times the expected rate.
        const double raised = (i % 97 == 5) ? 1.4 : 1.0;
        std::poisson_distribution<int> observed(expected * raised);
        a.observed = static_cast<float>(observed(random));
        char text[32];
        // The expected count is kept as the float of its six-decimal text, the precision that
        // sorvin.dat receives.
        std::snprintf(text, sizeof text, "%.6f", expected);
        a.expected = std::strtof(text, nullptr);
    }
    return areas;
}

void writeInputs(const fs::path& folder, const std::vector<Area>& areas, int nsim)
{
    // The third settings value is the replication count.
    writeLines(folder / "sorvin.RND", {" 4711 123 " + std::to_string(nsim) + " 1 .05 2"});
    std::vector<std::string> geo;
    std::vector<std::string> dat;
    char text[128];
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Area& a = areas[i];
        std::snprintf(text, sizeof text, " %d %.3f %.3f", a.code, static_cast<double>(a.x), static_cast<double>(a.y));
        geo.emplace_back(text);
        // Each line holds the ordinal from 1, the code, the observed count and the expected count,
        // in fixed widths.
        std::snprintf(text, sizeof text, " %6zu%6d%15.6f%15.6f", i + 1, a.code, static_cast<double>(a.observed),
                      static_cast<double>(a.expected));
        dat.emplace_back(text);
    }
    writeLines(folder / "sorvin.GEO", geo);
    writeLines(folder / "sorvin.dat", dat);
}

double runEngine(const fs::path& folder)
{
    const fs::path program = fs::path(SORVIN_PROGRAM);
    // The engine runs in the data folder. Its console output goes to console.txt so it does not
    // mix with the benchmark's own lines.
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' >console.txt 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto end = std::chrono::steady_clock::now();
    // The timing also covers shell and process start. A failure to start or a non-zero exit ends
    // the benchmark with status 1.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "Sorvin.exe failed in %s\n", folder.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

double totalCases(const std::vector<Area>& areas)
{
    double sum = 0.0;
    for (const auto& a : areas) {
        sum += a.observed;
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv)
{
    // A non-numeric argument gives 0 areas, since atoi returns 0.
    const int comparisonAreas = argc > 1 ? std::atoi(argv[1]) : 1000;
    // The process id keeps concurrent benchmark runs in separate folders.
    const fs::path root = fs::temp_directory_path() / ("sorvin-benchmark-" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::printf("cores: %u\n", velatra::engines::coresAvailable());

    // Both replication counts use the same areas, so only NSIM differs between the capacity runs.
    const auto capacity = makeAreas(3342, 100000.0, 1);
    for (const int nsim : {999, 9999}) {
        const fs::path folder = root / ("capacity-" + std::to_string(nsim));
        fs::create_directories(folder);
        writeInputs(folder, capacity, nsim);
        const double seconds = runEngine(folder);
        std::printf("capacity run: %zu areas, %.0f cases, NSIM %d: %.2f s wall\n", capacity.size(),
                    totalCases(capacity), nsim, seconds);
    }

    const int comparisonNsim = 99;
    // The expected counts total 30 per area on average.
    const auto small = makeAreas(comparisonAreas, 30.0 * comparisonAreas, 2);
    const fs::path folder = root / "comparison";
    fs::create_directories(folder);
    writeInputs(folder, small, comparisonNsim);
    const double engineSeconds = runEngine(folder);
    const std::string engineReport = readAll(folder / "sorvin.OUT");
    const auto start = std::chrono::steady_clock::now();
    // The straightforward version reads the same folder the engine has just run in, timed
    // in-process with no process start.
    const auto literal = velatra::engines::literalSorvin(folder);
    const double literalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string literalReport;
    // Lines are joined with CR LF to match the bytes of the engine's sorvin.OUT.
    for (const auto& line : literal.reportLines) {
        literalReport += line + "\r\n";
    }
    std::printf("comparison: %d areas, %.0f cases, NSIM %d: engine %.3f s, straightforward %.3f s, "
                "speed-up %.1fx, reports %s\n",
                comparisonAreas, totalCases(small), comparisonNsim, engineSeconds, literalSeconds,
                literalSeconds / engineSeconds, engineReport == literalReport ? "identical" : "DIFFERENT");

    fs::remove_all(root);
    // Exit status 1 when the two reports differ.
    return engineReport == literalReport ? 0 : 1;
}
