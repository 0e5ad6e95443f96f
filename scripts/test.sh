#!/usr/bin/env bash
# Checks the house style, then builds Orvantis and runs the whole test suite headless: once in
# Release (and the whole binary once more in one process, shuffled, and the Release suite once more
# on the SDL 1.2 compatibility library over SDL 2), once under AddressSanitizer +
# UndefinedBehaviorSanitizer, then the fuzz targets briefly. Fails when any of it fails.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
ORVANTIS_WITH_FORMAT=1 bash "$here/scripts/deps.sh"
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
failed=()  # what failed, repeated at the very end so that the last lines of a long log say it
fail() { status=1; failed+=("$1"); }
echo "== Format check =="
bash "$here/scripts/format-check.sh" || fail "format check"
bash "$here/scripts/check-layers.sh" || fail "layer check"
run_suite() {
  local build="$1"; shift
  cmake -S "$here" -B "$build" "$@" || { fail "configure $build"; return; }
  cmake --build "$build" -j"$jobs" || { fail "build $build"; return; }
  if ! ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600; then
    fail "ctest in $build: $(tr '\n' ' ' < "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)"
  fi
}

echo "== Release build =="
# Tests and benchmarks on, whatever an earlier play command left in the build folder's cache.
run_suite "$here/build" -DCMAKE_BUILD_TYPE=Release -DORVANTIS_TESTS=ON -DORVANTIS_BENCH=ON
seed=$(( $(date +%s) % 99999 + 1 ))
echo "== The whole suite in one process, in a shuffled order (seed $seed: --gtest_random_seed=$seed repeats it) =="
shuffled_log="$(mktemp)"
if ! (cd "$here/build" && ./orvantis_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) 2>&1 |
    tee "$shuffled_log"; then
  fail "the shuffled one-process run (seed $seed): $(grep -o '^\[  FAILED  \] [^ ]*' "$shuffled_log" |
    sort -u | sed 's/^\[  FAILED  \] //' | tr '\n' ' ')"
fi
rm -f "$shuffled_log"
# The same build and tests on the SDL 1.2 that current distributions ship: sdl12-compat, put first
# on the library path (the game is built against SDL 1.2.15's headers; both give the same ABI).
echo "== The Release suite once more on the SDL 1.2 compatibility library (sdl12-compat) =="
compat_lib="$(dpkg -L libsdl1.2-compat 2>/dev/null | grep '/sdl12-compat/libSDL-1\.2\.so\.0$' | head -n 1)"
if [ -z "$compat_lib" ]; then
  fail "the compatibility library: libsdl1.2-compat is not installed"
elif ! LD_LIBRARY_PATH="$(dirname "$compat_lib")" ldd "$here/build/orvantis_tests" |
    grep -q "$(dirname "$compat_lib")/libSDL-1.2"; then
  fail "the compatibility library: the tests do not load $compat_lib"
elif ! LD_LIBRARY_PATH="$(dirname "$compat_lib")" ctest --test-dir "$here/build" --output-on-failure \
    -j"$jobs" --timeout 600; then
  fail "ctest on sdl12-compat: $(tr '\n' ' ' < "$here/build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)"
fi
if [ "${ORVANTIS_SKIP_SANITIZE:-0}" != 1 ]; then
  echo "== Sanitized build (ASan + UBSan) =="
  run_suite "$here/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTIS_SANITIZE=ON -DORVANTIS_TESTS=ON -DORVANTIS_BENCH=OFF
fi
if [ -x "$here/scripts/fuzz-smoke.sh" ] && [ "${ORVANTIS_SKIP_FUZZ:-0}" != 1 ]; then
  echo "== Fuzz targets on the kept corpus =="
  bash "$here/scripts/fuzz-smoke.sh" || fail "fuzz smoke"
fi
if [ $status -ne 0 ]; then
  echo "== FAILED =="
  printf '  %s\n' "${failed[@]}"
else
  echo "== All passed =="
fi
exit $status
