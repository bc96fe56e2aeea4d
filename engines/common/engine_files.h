// Opening the engine files in the current folder.
//
// Usage (at start, before anything is read):
//   std::string settingsText = openInputFile("Meridex.RND");  // whole content
//   FreeFormatReader settings(settingsText, "Meridex.RND");
//   OutputFile table("MeridexK.OUT");
//   ... later: table.writeLine(" ...");  // CR LF appended
//
// Names are matched without regard to letter case when the exact name does
// not exist (the application writes "Sorvin.DAT", the engine opens
// "sorvin.dat"). A missing input is created empty. An output file is opened
// at once but emptied only by its first line, so a run that ends before
// writing leaves the previous content in place.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/line_sink.h"

namespace velatra::engines {

// The existing file in `folder` whose name equals `name` exactly or, failing
// that, without regard to letter case; `folder / name` when there is none.
std::filesystem::path resolveEngineFile(const std::string& name, const std::filesystem::path& folder = ".");

// Reads an input file, creating it empty when it is missing.
std::string openInputFile(const std::string& name, const std::filesystem::path& folder = ".");

class OutputFile final : public LineSink {
public:
    explicit OutputFile(const std::string& name, const std::filesystem::path& folder = ".");
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes the line followed by CR LF; the first line empties the file.
    void writeLine(std::string_view line) override;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
    bool emptied_ = false;
};

}  // namespace velatra::engines
