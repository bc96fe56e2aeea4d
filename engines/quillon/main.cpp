// Quillon.exe: runs in the data folder with no arguments.
#include "common/engine_error.h"
#include "common/line_sink.h"
#include "quillon_run.h"

int main()
{
    return velatra::engines::runEngine([] {
        velatra::engines::ConsoleSink console;
        velatra::quillon::runQuillon(".", console);
    });
}
