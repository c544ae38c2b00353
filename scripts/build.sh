#!/usr/bin/env bash
# Configures and builds everything into build/ (the game, its engine library,
# its data, the tests and the benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLWICK_WERROR=$werror
cmake --build build
