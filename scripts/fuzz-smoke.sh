#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time on its kept corpus
# (tests/fuzz/corpus/<target>/). Longer campaigns: FUZZ_SECONDS=1800 bash scripts/fuzz-smoke.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
shopt -s nullglob
targets=("$here"/tests/fuzz/fuzz_*.cpp)
[ ${#targets[@]} -eq 0 ] && { echo "no fuzz targets"; exit 0; }
ORVANTIS_WITH_FUZZ=1 bash "$here/scripts/deps.sh"
build="$here/build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTIS_FUZZ=ON \
  -DORVANTIS_TESTS=OFF -DORVANTIS_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all
seconds="${FUZZ_SECONDS:-15}"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail=0
for src in "${targets[@]}"; do
  name="$(basename "$src" .cpp)"
  corpus="$here/tests/fuzz/corpus/$name"
  work="$(mktemp -d)"
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "-- $name (${seconds}s)"
  if ! "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "$work" > "$work.log" 2>&1; then
    echo "FAILED: $name"; tail -40 "$work.log"; fail=1
  else
    grep -E 'stat::(number_of_executed_units|average_exec_per_sec)' "$work.log" || true
  fi
  rm -rf "$work" "$work.log"
done
exit $fail
