#!/usr/bin/env bash
# Builds Orvantis (Release), generates the demo data tree and starts the game from that tree.
# With --build-only it stops after the build (ORVANTIS_BUILD_DIR: another build folder).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
build="${ORVANTIS_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTIS_TESTS=OFF -DORVANTIS_BENCH=OFF
# Everything an install needs (the game, the launcher, the data, the icons, the manual), so that
# `cpack -G DEB` in the build folder packages it.
cmake --build "$build" -j"${ORVANTIS_JOBS:-$(nproc)}"
[ "${1:-}" = --build-only ] && exit 0
# The game opens every file relative to its working directory.
cd "$build/data"
exec "$build/orvantis"
