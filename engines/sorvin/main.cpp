// Sorvin.exe: the circular scan statistic in the current folder.
#include "common/engine_error.h"
#include "common/line_sink.h"
#include "sorvin.h"

int main()
{
    return velatra::engines::runEngine([] {
        velatra::engines::ConsoleSink console;
        velatra::engines::SORVIN(".", console);
    });
}
