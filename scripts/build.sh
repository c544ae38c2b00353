#!/usr/bin/env bash
# Configures and builds into build/.
# Usage: scripts/build.sh        everything: the game, its engine library, its
#                                data, the tests and the benchmarks
#        scripts/build.sh play   only the game, its engine library and its data
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLWICK_WERROR=$werror)
if [ "${1:-}" = "play" ]; then
  # A build folder made for playing leaves the tests out, so that configuring
  # does not need their packages; one that has them keeps them.
  if [ ! -f build/CMakeCache.txt ]; then
    options+=(-DTRELLWICK_TESTS=OFF)
  fi
  cmake -S . -B build "${options[@]}"
  cmake --build build --target trellwick
else
  cmake -S . -B build "${options[@]}" -DTRELLWICK_TESTS=ON
  cmake --build build
fi
