// Helpers for the Sorvin tests: a scratch data folder, the three input files
// and the report read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// A fresh folder below the system's temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes text with CR LF line ends.
void writeTextFile(const std::filesystem::path& file, const std::vector<std::string>& lines);
// Reads lines, dropping the CR of CR LF.
std::vector<std::string> readLines(const std::filesystem::path& file);

void writeSorvinInputs(const std::filesystem::path& folder, const RunSettings& settings,
                       const std::vector<AreaInput>& areas);

// Runs the Sorvin.exe of the program folder in `folder`; returns its exit status.
int runSorvinProgram(const std::filesystem::path& folder);

}  // namespace velatra::engines::testing
