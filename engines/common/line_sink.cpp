/*
 * Writes each line's raw bytes and a newline to standard output, then flushes.
 */
#include "common/line_sink.h"

#include <cstdio>

namespace velatra::engines {

void ConsoleSink::writeLine(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace velatra::engines
