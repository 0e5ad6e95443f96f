#!/usr/bin/env bash
# Builds Orvantis (Release), generates the demo data tree and starts the game from that tree.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
build="$here/build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTIS_TESTS=OFF -DORVANTIS_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target orvantis data
# The game opens every file relative to its working directory.
cd "$build/data"
exec "$build/orvantis"
