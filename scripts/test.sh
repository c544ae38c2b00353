#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, engine,
# start-up and end-to-end), headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
cd build
ctest --output-on-failure --timeout 600 -j "$(nproc)"
