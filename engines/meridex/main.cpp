// Meridex.exe: the clustering test, run in the current folder.
#include "common/engine_error.h"
#include "common/line_sink.h"
#include "meridex_engine.h"

int main()
{
    return velatra::engines::runEngine([] {
        velatra::engines::ConsoleSink console;
        velatra::meridex::runMeridex(".", console);
    });
}
