#!/bin/sh
# Pictures of the control panel's three tabs under Xvfb, into docs/:
#   app/controlpanel/preview/shoot.sh [build folder]
set -e
build=${1:-build}
preview="$build/tools/velatra_controlpanel_preview"
VELATRA_DRIVE_C=$(mktemp -d)
export VELATRA_DRIVE_C
mkdir -p docs
for tab in 0 1 2; do
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c \
        "$preview $tab & pid=\$!; sleep 3; import -window root /tmp/controlpanel-shot.png; kill \$pid"
    convert /tmp/controlpanel-shot.png -trim +repage "docs/controlpanel-tab$((tab + 1)).png"
done
rm -rf "$VELATRA_DRIVE_C" /tmp/controlpanel-shot.png
