#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test,
# skipping those already installed. Safe to run again.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev
  # tests and benchmarks
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  # fonts turned into glyph data at build time
  console-setup-linux
  # the window under a virtual display in tests
  xvfb xauth xdotool imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
