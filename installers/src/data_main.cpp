// Data.exe: creates Data/Source below the current folder and puts the sample
// data there. Its files and the shared manifest are built into the program.
#include "embedded_payload.h"
#include "installer.h"

VELATRA_EMBED(payload, VELATRA_PAYLOAD_FILE)
VELATRA_EMBED(manifest, VELATRA_MANIFEST_FILE)

int main()
{
    return velatra::installers::RunInstaller("Data.exe", payload_begin, payload_end, manifest_begin, manifest_end,
                                             {"Data/Source"});
}
