#!/usr/bin/env bash
# The input fuzz at full length: seeded random input scripts drive the checked
# game (its invariants checked at the end of every frame) headless, unpaced.
#   bash scripts/fuzz.sh [frames] [seeds] [build dir]
# Defaults: 1000000 frames, seeds 1,2,3,4 (run side by side), build/. Give
# build-asan as the build dir for the sanitized build.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-1000000}
seeds=${2:-1,2,3,4}
build=${3:-build}
cmake --build "$build" --target trellwick_e2e_tests trellwick_checked trellwick_scriptgen
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
TRELLWICK_FUZZ_FRAMES=$frames TRELLWICK_FUZZ_SEEDS=$seeds \
  "$build/tests/trellwick_e2e_tests" --gtest_filter='InputFuzz.*'
