/*
 * Builds the three Sorvin input files from run settings and a list of areas, and starts Sorvin.exe
 * in a folder. writeSorvinInputs writes through writeLines, which joins lines with CR LF and hands
 * the text to writeFile. readLines reads back through readFile and strips those line ends, so
 * lines written here read back unchanged.
 */
#include "sorvin_test_support.h"

#include <cstdio>
#include <sstream>

namespace velatra::engines::testing {

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        // Every line ends in CR LF, the last one included; an empty list writes an empty file.
        text += line + "\r\n";
    }
    writeFile(file, text);
}

std::vector<std::string> readLines(const std::filesystem::path& file)
{
    std::istringstream in(readFile(file));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Only one trailing CR is removed. getline adds no empty line after a final line end, and
        // a last line without one is still returned.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

namespace {

// Nine significant digits read back as the same float.
std::string number(float value)
{
    char text[32];
    // As an example, 0.05f prints as 0.0500000007.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

void writeSorvinInputs(const std::filesystem::path& folder, const RunSettings& settings,
                       const std::vector<AreaInput>& areas)
{
    // With the default settings the line reads " 12345 7 99 1 0.0500000007 2"; the 1 and 2 are
    // written fixed.
    writeLines(folder / "sorvin.RND", {" " + std::to_string(settings.iseed) + " " + std::to_string(settings.nskip) +
                                       " " + std::to_string(settings.nsim) + " 1 " + number(settings.alpha) + " 2"});
    std::vector<std::string> geo;
    std::vector<std::string> dat;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const AreaInput& a = areas[i];
        // GEO lines have no leading blank, while dat lines start with a blank and a 1-based
        // sequence number. For example, area 1101 with 0 observed and 2 expected gives the dat
        // line " 1 1101 0 2".
        geo.push_back(std::to_string(a.code) + " " + number(a.x) + " " + number(a.y));
        dat.push_back(" " + std::to_string(i + 1) + " " + std::to_string(a.code) + " " + number(a.observed) + " " +
                      number(a.expected));
    }
    writeLines(folder / "sorvin.GEO", geo);
    writeLines(folder / "sorvin.dat", dat);
}

ProgramRun runSorvin(const std::filesystem::path& folder)
{
    // The executable is looked up under the VELATRA_BIN_DIR macro.
    return runProgram(std::filesystem::path(VELATRA_BIN_DIR) / "Sorvin.exe", folder);
}

}  // namespace velatra::engines::testing
