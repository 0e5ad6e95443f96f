#!/usr/bin/env bash
# Installs the Debian packages Orvantis needs to build, play and test, when they are missing.
# Works as root or through sudo; does nothing when everything is already there.
set -euo pipefail

# libsdl1.2-compat is SDL 1.2 over SDL 2, what current distributions ship as SDL 1.2: it installs
# beside SDL 1.2.15 (in its own folder), and the test command runs the suite once more on it.
PACKAGES=(cmake g++ make pkg-config libsdl1.2debian libsdl1.2-dev libsdl1.2-compat libsdl-image1.2-dev
  libsdl-ttf2.0-dev libsdl-gfx1.2-dev libsdl-mixer1.2-dev fonts-dejavu-core libpng-dev libjpeg-dev
  libgtest-dev libbenchmark-dev desktop-file-utils dpkg-dev)
if [ "${ORVANTIS_WITH_FORMAT:-0}" = 1 ]; then
  PACKAGES+=(clang-format)
fi
if [ "${ORVANTIS_WITH_FUZZ:-0}" = 1 ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
"${SUDO[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
