// A clustering-test input at the engine's capacity, generated the same way
// on every run: 2064 areas along Japan's arc from Kyushu to Hokkaido, counts
// of about 50,000 cases split over the levels, with two raised clusters.
#pragma once

#include <cstdint>
#include <filesystem>

namespace velatra::meridex::benchmark {

struct CapacityInput {
    int areas = 2064;
    int levels = 1;
    int nsim = 999;
    int totalCases = 50000;
};

// Writes Meridex.RND, Meridex.GEO and Meridex.DAT into the folder.
void writeCapacityInput(const std::filesystem::path& folder, const CapacityInput& input);

}  // namespace velatra::meridex::benchmark
