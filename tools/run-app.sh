#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the map application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
if [ -x build/bin/Velatra ]; then
  exec build/bin/Velatra
else
  echo "Everything is built in build/bin; the application Velatra is not part of this build yet."
fi
