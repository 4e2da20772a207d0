#!/usr/bin/env bash
# Renders the VELTRIX window to docs/*.png on Qt's offscreen platform, so it needs no display:
# the "Table" tab after a few spins, the "CARNET" and "options" tabs, the OPTIONS menu, and the
# "CHART" tab after a longer seeded RND run, and the "STATS" tab after the example permanence.
#   scripts/render-screenshots.sh [OUTPUT_DIR]      (default: docs/)
# The build directory is build/default unless VELTRIX_BUILD_DIR names another.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTRIX_BUILD_DIR:-$root/build/default}
output=${1:-$root/docs}

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target veltrix-screenshots
QT_QPA_PLATFORM=offscreen "$build/app/veltrix-screenshots" "$output" "$root/examples/wiesbaden-t1.txt"
