// Ostrel.exe: runs in the data folder with no arguments.
#include "common/engine_error.h"
#include "ostrel_run.h"

int main()
{
    return velatra::engines::runEngine([] { velatra::ostrel::runOstrel("."); });
}
