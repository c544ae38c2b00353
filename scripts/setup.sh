#!/usr/bin/env bash
# Installs the Debian packages that are missing.
# Usage: scripts/setup.sh        what building, playing and testing need
#        scripts/setup.sh play   only what building and playing the game need
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libgl1-mesa-dri libegl-mesa0 libegl1
  libcairo2-dev libfreetype-dev libpng-dev
  fonts-vlgothic
)
if [ "${1:-}" != "play" ]; then
  # The test suites and benchmarks; Xvfb and xdotool for the tests of a real
  # window.
  packages+=(libgtest-dev libbenchmark-dev xvfb xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
