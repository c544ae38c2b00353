#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, engine,
# start-up and end-to-end), headless: first in the plain build (build/), then
# in the build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), where any report fails the test that caused it.
# --plain or --sanitize runs only that one.
set -euo pipefail
cd "$(dirname "$0")/.."

builds=(plain sanitize)
case "${1:-}" in
  "") ;;
  --plain) builds=(plain) ;;
  --sanitize) builds=(sanitize) ;;
  *) echo "usage: $0 [--plain | --sanitize]" >&2; exit 2 ;;
esac

bash scripts/setup.sh
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
for build in "${builds[@]}"; do
  if [ "$build" = plain ]; then
    bash scripts/build.sh
    # Building again with nothing changed, as a second start of the game
    # does, must do no work.
    for again in "" play; do
      output=$(bash scripts/build.sh $again)
      if ! grep -q "ninja: no work to do" <<< "$output"; then
        printf '%s\nA second "scripts/build.sh %s" with nothing changed did build work.\n' \
          "$output" "$again" >&2
        exit 1
      fi
    done
    dir=build
  else
    echo "== The sanitized build (build-asan/)"
    bash scripts/build.sh --sanitize
    dir=build-asan
  fi
  (cd "$dir" && ctest --output-on-failure --timeout 600 -j "$(nproc)")
done
