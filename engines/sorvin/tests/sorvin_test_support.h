// Helpers for the Sorvin tests on top of the engines' test support
// (ScratchFolder, readFile, writeFile, runProgram): the three input files
// from a list of areas, files as lines, and Sorvin.exe run in a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace velatra::engines::testing {

struct AreaInput {
    std::int32_t code = 0;
    float x = 0.0f;
    float y = 0.0f;
    float observed = 0.0f;
    float expected = 0.0f;
};

struct RunSettings {
    std::int32_t iseed = 12345;
    std::int32_t nskip = 7;
    std::int32_t nsim = 99;
    float alpha = 0.05f;
};

// Writes the lines with CR LF line ends.
void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines);
// Reads lines, dropping the CR of CR LF.
std::vector<std::string> readLines(const std::filesystem::path& file);

void writeSorvinInputs(const std::filesystem::path& folder, const RunSettings& settings,
                       const std::vector<AreaInput>& areas);

// Runs the program folder's Sorvin.exe in `folder`.
ProgramRun runSorvin(const std::filesystem::path& folder);

}  // namespace velatra::engines::testing
