#!/usr/bin/env bash
# Configures and builds.
# Usage: scripts/build.sh              everything into build/: the game, its engine
#                                      library, its data, the tests and the benchmarks
#        scripts/build.sh play         only the game, its engine library and its data
#        scripts/build.sh --sanitize   everything into build-asan/, with
#                                      AddressSanitizer and UndefinedBehaviorSanitizer
#        scripts/build.sh --tsan       the engine's tests and the game into
#                                      build-tsan/, with ThreadSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
sanitize=OFF
tsan=OFF
play=no
case "${1:-}" in
  "") ;;
  play) play=yes ;;
  --sanitize) dir=build-asan; sanitize=ON ;;
  --tsan) dir=build-tsan; tsan=ON ;;
  *) echo "usage: $0 [play | --sanitize | --tsan]" >&2; exit 2 ;;
esac
werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLWICK_WERROR=$werror
  -DTRELLWICK_SANITIZE=$sanitize -DTRELLWICK_TSAN=$tsan)

# True when the build folder is configured with every -DNAME=VALUE given.
configured_with() {
  local option name
  [ -f "$dir/CMakeCache.txt" ] || return 1
  for option in "$@"; do
    name=${option#-D}
    grep -qx "${name%%=*}:[A-Z]*=${name#*=}" "$dir/CMakeCache.txt" || return 1
  done
}

# Configures only a new build folder or one whose settings differ: the build
# itself configures again when a CMakeLists.txt changed, so a second start
# with nothing changed does no work at all.
configure() {
  configured_with "$@" || cmake -S . -B "$dir" -G Ninja "$@"
}

if [ $play = yes ]; then
  # A build folder made for playing leaves the tests out, so that configuring
  # does not need their packages; one that has them keeps them.
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    options+=(-DTRELLWICK_TESTS=OFF)
  fi
  configure "${options[@]}"
  cmake --build "$dir" --target trellwick
elif [ $tsan = ON ]; then
  # Only what the thread-checked test run uses.
  configure "${options[@]}" -DTRELLWICK_TESTS=ON
  cmake --build "$dir" --target vostrel_tests trellwick_e2e_tests
else
  configure "${options[@]}" -DTRELLWICK_TESTS=ON
  cmake --build "$dir"
fi
