#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvantis developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# play-build-packages.sh <source> <work> [<another Release build>]
# What a packager does after the README's play command: the play command's build step alone into
# a fresh folder, then `cpack -G DEB` there, twice. Both packagings are byte for byte the same
# (and the same as those of another Release build of these sources, made in another folder, when
# one is given), and lintian finds nothing to say at its most pedantic.
set -euo pipefail
src="$1"
work="$2"
other="${3:-}"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

ORVANTIS_BUILD_DIR="$work/build" ORVANTIS_JOBS="${ORVANTIS_JOBS:-4}" bash "$src/scripts/play.sh" --build-only \
  >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "the play command's build step failed"; }

package() {  # package <build> <out>
  mkdir -p "$2"
  (cd "$2" && cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2/cpack.log" 2>&1) ||
    { cat "$2/cpack.log"; fail "cpack failed in $1"; }
  rm -rf "$2/_CPack_Packages"
}
package "$work/build" "$work/one"
sleep 1  # a second later: a time stamp taken now would differ
package "$work/build" "$work/two"
debs=(orvantis_2.0.0_amd64.deb orvantis-data_2.0.0_all.deb)
for d in "${debs[@]}"; do
  [ -f "$work/one/$d" ] || fail "no $d: $(ls "$work/one")"
  cmp "$work/one/$d" "$work/two/$d" || fail "two packagings of $d differ"
done
if [ -n "$other" ]; then
  package "$other" "$work/other"
  for d in "${debs[@]}"; do
    cmp "$work/one/$d" "$work/other/$d" || fail "$d differs when built in $other"
  done
fi

# orvantis runs on any architecture and needs the data of its own version; the data is for all.
field() { dpkg-deb -f "$work/one/$1" "$2"; }
[ "$(field orvantis-data_2.0.0_all.deb Architecture)" = all ] || fail "orvantis-data is not Architecture all"
field orvantis_2.0.0_amd64.deb Depends | grep -q 'orvantis-data (= 2.0.0)' ||
  fail "orvantis does not depend on orvantis-data (= 2.0.0): $(field orvantis_2.0.0_amd64.deb Depends)"

if command -v lintian >/dev/null; then
  out="$(lintian -I --pedantic --tag-display-limit 0 "$work/one/"*.deb 2>&1 |
    grep -v '^running with root privileges' || true)"
  [ -z "$out" ] || fail "lintian: $out"
fi
echo "packaged twice from the play command's build, identical, lintian clean"
