#!/usr/bin/env bash
# Configures and builds everything into build/ (the game, its engine library,
# its data, the tests and the benchmarks). With --sanitize, the same with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
sanitize=OFF
case "${1:-}" in
  "") ;;
  --sanitize) dir=build-asan; sanitize=ON ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLWICK_WERROR=$werror \
  -DTRELLWICK_SANITIZE=$sanitize
cmake --build "$dir"
