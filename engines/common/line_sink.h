// Destinations of engine output lines.
//
// Usage:
//   ConsoleSink console;              // standard output, "\n" line ends
//   console.writeLine(" text");       // the line exactly as given
//   LineCollector lines;              // keeps lines in memory (tests, notices)
// OutputFile (engine_files.h) is the sink for files. Callers pass the complete
// line, leading blank included; fixed_width_format.h builds such lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velatra::engines {

class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void writeLine(std::string_view line) = 0;
};

// Console text is UTF-8; each line is flushed so progress shows at once.
class ConsoleSink final : public LineSink {
public:
    void writeLine(std::string_view line) override;
};

class LineCollector final : public LineSink {
public:
    void writeLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

}  // namespace velatra::engines
