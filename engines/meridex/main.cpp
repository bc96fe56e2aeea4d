// Meridex.exe: the clustering test, run in the current folder.
#include <malloc.h>

#include "common/engine_error.h"
#include "common/line_sink.h"
#include "meridex_engine.h"

int main()
{
    // The matrices of every scale are allocated and freed again; keeping
    // freed memory in the heap spares the operating system from mapping
    // and clearing tens of megabytes of fresh pages for each of them.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return velatra::engines::runEngine([] {
        velatra::engines::ConsoleSink console;
        velatra::meridex::runMeridex(".", console);
    });
}
