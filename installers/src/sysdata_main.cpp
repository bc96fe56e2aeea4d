// SysData.exe: installs the coordinate library into SysData/coord below the
// current folder. The library and the shared manifest are built into the
// program, because start-up copies only the program into the data root.
#include "embedded_payload.h"
#include "installer.h"

VELATRA_EMBED(payload, VELATRA_PAYLOAD_FILE)
VELATRA_EMBED(manifest, VELATRA_MANIFEST_FILE)

int main()
{
    return velatra::installers::RunInstaller("SysData.exe", payload_begin, payload_end, manifest_begin, manifest_end,
                                             {"SysData/coord"});
}
