#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, engine,
# start-up and end-to-end), headless: first in the plain build (build/), then
# in the build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), where any report fails the test that caused it; last the
# engine's tests and runs of the real game, unpaced and paced, in the build
# with ThreadSanitizer (build-tsan/), for the engine's worker threads.
# --plain, --sanitize or --tsan runs only that one.
set -euo pipefail
cd "$(dirname "$0")/.."

builds=(plain sanitize tsan)
case "${1:-}" in
  "") ;;
  --plain) builds=(plain) ;;
  --sanitize) builds=(sanitize) ;;
  --tsan) builds=(tsan) ;;
  *) echo "usage: $0 [--plain | --sanitize | --tsan]" >&2; exit 2 ;;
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
    (cd build && ctest --output-on-failure --timeout 600 -j "$(nproc)")
  elif [ "$build" = sanitize ]; then
    echo "== The sanitized build (build-asan/)"
    bash scripts/build.sh --sanitize
    (cd build-asan && ctest --output-on-failure --timeout 600 -j "$(nproc)")
  else
    echo "== The thread-checked build (build-tsan/): the engine's tests and runs of the game"
    bash scripts/build.sh --tsan
    # The test harness ends its engine children with _exit, workers unjoined:
    # no leak worth a report. The GL driver is not built with the sanitizer.
    supp="$PWD/tests/support/tsan.supp"
    (cd build-tsan &&
      TSAN_OPTIONS="halt_on_error=1 report_thread_leaks=0 suppressions=$supp" \
      TRELLWICK_DETERMINISM_FRAMES=300 \
      ctest --output-on-failure --timeout 600 -j "$(nproc)" \
        -R '^vostrel\.|^GameRunTest\.(ClicksLeadThroughTheTitleAndTheHelpToTheGame|APacedGamePlaysOnPastTheDropOfWhatReadingAheadLeft)$|^Determinism\.')
  fi
done
