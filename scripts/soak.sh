#!/usr/bin/env bash
# The soak: 100 minutes of game time (360000 frames) of a scripted factory that
# uses every machine, headless and unpaced, twice, checked from the traces:
# no error, the clock ends at 99:59 with checkpoints 05:00 to 95:00, the money
# text equals the starting money - purchases + refunds + the sales total,
# resident memory at the end within 1 MiB of frame 36000, and both traces the
# same.
#   bash scripts/soak.sh [runs] [build dir]
# runs: comma-separated configurations, each nodraw, opengl or software
# (default nodraw,nodraw). The traces stay in <build dir>/tests/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-nodraw,nodraw}
build=${2:-build}
cmake --build "$build" --target trellwick_e2e_tests trellwick_checked trellwick_scriptgen
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
TRELLWICK_SOAK=1 TRELLWICK_SOAK_RUNS=$runs \
  "$build/tests/trellwick_e2e_tests" --gtest_filter='Soak.*'
