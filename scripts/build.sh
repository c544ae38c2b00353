#!/usr/bin/env bash
# Configures and builds.
# Usage: scripts/build.sh              everything into build/: the game, its engine
#                                      library, its data, the tests and the benchmarks
#        scripts/build.sh play         only the game, its engine library and its data
#        scripts/build.sh --sanitize   everything into build-asan/, with
#                                      AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
sanitize=OFF
play=no
case "${1:-}" in
  "") ;;
  play) play=yes ;;
  --sanitize) dir=build-asan; sanitize=ON ;;
  *) echo "usage: $0 [play | --sanitize]" >&2; exit 2 ;;
esac
werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLWICK_WERROR=$werror
  -DTRELLWICK_SANITIZE=$sanitize)
if [ $play = yes ]; then
  # A build folder made for playing leaves the tests out, so that configuring
  # does not need their packages; one that has them keeps them.
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    options+=(-DTRELLWICK_TESTS=OFF)
  fi
  cmake -S . -B "$dir" "${options[@]}"
  cmake --build "$dir" --target trellwick
else
  cmake -S . -B "$dir" "${options[@]}" -DTRELLWICK_TESTS=ON
  cmake --build "$dir"
fi
