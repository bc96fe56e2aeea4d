#include "sorvin_test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace velatra::engines::testing {

ScratchFolder::ScratchFolder()
{
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("sorvin-test-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeTextFile(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::ofstream out(file, std::ios::binary);
    for (const auto& line : lines) {
        out << line << "\r\n";
    }
}

std::vector<std::string> readLines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

namespace {

std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

void writeSorvinInputs(const std::filesystem::path& folder, const RunSettings& settings,
                       const std::vector<AreaInput>& areas)
{
    writeTextFile(folder / "sorvin.RND",
                  {" " + std::to_string(settings.iseed) + " " + std::to_string(settings.nskip) + " " +
                   std::to_string(settings.nsim) + " 1 " + number(settings.alpha) + " 2"});
    std::vector<std::string> geo;
    std::vector<std::string> dat;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const AreaInput& a = areas[i];
        geo.push_back(std::to_string(a.code) + " " + number(a.x) + " " + number(a.y));
        dat.push_back(" " + std::to_string(i + 1) + " " + std::to_string(a.code) + " " + number(a.observed) + " " +
                      number(a.expected));
    }
    writeTextFile(folder / "sorvin.GEO", geo);
    writeTextFile(folder / "sorvin.dat", dat);
}

int runSorvinProgram(const std::filesystem::path& folder)
{
    const std::filesystem::path program = std::filesystem::path(VELATRA_BIN_DIR) / "Sorvin.exe";
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' >console.txt 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status)) {
        throw std::runtime_error("Sorvin.exe did not run");
    }
    return WEXITSTATUS(status);
}

}  // namespace velatra::engines::testing
