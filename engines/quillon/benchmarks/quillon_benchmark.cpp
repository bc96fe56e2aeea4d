// Times one Quillon run at its capacity: 3400 areas and 18 levels (61200
// level count records), in a scratch folder under the system's temp folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/line_sink.h"
#include "common/random_generator.h"
#include "quillon_run.h"

int main()
{
    namespace fs = std::filesystem;
    // The folder is cleared first so that files left by an earlier run cannot mix into this one.
    const fs::path folder = fs::temp_directory_path() / "velatra_quillon_benchmark";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const int areas = 3400;
    const int levels = 18;
    velatra::engines::RandomGenerator generator;
    generator.ranIni(2024);
    // The fourth value sets 18 levels, and the last sets run mode 2, which rescales the expected
    // counts.
    std::ofstream(folder / "Meridex.RND") << "1 0 0 " << levels << " 0.05 2\r\n";
    {
        std::ofstream geo(folder / "Meridex.GEO");
        for (int i = 1; i <= areas; ++i) {
            geo << 1000 + i << ' ' << 130.0f + 15.0f * generator.random() << ' ' << 30.0f + 15.0f * generator.random()
                << "\r\n";
        }
        std::ofstream dat(folder / "Meridex.DAT");
        // Records go level by level, each level listing all areas: 18 x 3400 = 61200 records, the
        // full kMaxStratumRecords.
        for (int k = 1; k <= levels; ++k) {
            for (int i = 1; i <= areas; ++i) {
                dat << 1000 + i << ' ' << k << ' ' << static_cast<int>(40.0f * generator.random()) << ' '
                    << 20.0f * generator.random() << "\r\n";
            }
        }
    }
    // Console lines are collected in memory, which keeps terminal output out of the timing.
    velatra::engines::LineCollector console;
    const auto start = std::chrono::steady_clock::now();
    velatra::quillon::runQuillon(folder, console);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("Quillon, %d areas x %d levels: %.1f ms\n", areas, levels, elapsed.count());
    fs::remove_all(folder);
    return 0;
}
