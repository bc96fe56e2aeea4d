// Times one Ostrel run at its capacity of 3400 areas, with observed counts
// up to 2000 (the fit's inner sums run over every case of every area).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/random_generator.h"
#include "ostrel_run.h"

int main()
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "velatra_ostrel_benchmark";
    // Removes what an earlier run left behind, so the input table is always freshly written.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const int areas = 3400;
    velatra::engines::RandomGenerator generator;
    // A fixed seed writes the same table on every run, so timings are comparable.
    generator.ranIni(2024);
    {
        std::ofstream table(folder / "ostrel.dat");
        for (int i = 1; i <= areas; ++i) {
            const float expected = 1.0f + 1000.0f * generator.random();
            const float risk = 0.5f + generator.random();
            // Each row holds the index, an id 1000 + i, an observed count truncated from expected
            // × risk, and the expected value, ending in CR LF.
            table << i << ' ' << 1000 + i << ' ' << static_cast<int>(expected * risk) << ' ' << expected << "\r\n";
        }
    }
    // Only runOstrel is timed, not the writing of the table.
    const auto start = std::chrono::steady_clock::now();
    velatra::ostrel::runOstrel(folder);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("Ostrel, %d areas: %.1f ms\n", areas, elapsed.count());
    std::ifstream report(folder / "ostrel.out");
    std::string line;
    // Reads up to five lines and keeps the last one read, which is the fifth when the report is
    // that long.
    for (int i = 0; i < 5 && std::getline(report, line); ++i) {}
    std::printf("status line:%s\n", line.c_str());
    // The scratch folder is removed after the run.
    fs::remove_all(folder);
    return 0;
}
