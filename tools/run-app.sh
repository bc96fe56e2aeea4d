#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the map application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
exec build/bin/Velatra
