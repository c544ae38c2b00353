#!/usr/bin/env bash
# Refreshes docs/screenshot.png: runs the built game headless, clicks through
# the title and the help, and captures a frame with the engine's capture hook.
# Usage: scripts/screenshot.sh [frame]   (default: the title's second frame)
set -euo pipefail
cd "$(dirname "$0")/.."
frame="${1:-2}"
input="$(mktemp)"
trap 'rm -f "$input"' EXIT
cat > "$input" <<'SCRIPT'
1 move 800 450
30 down mouse 0
31 up mouse 0
60 down mouse 0
61 up mouse 0
SCRIPT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VOSTREL_UNPACED=1 VOSTREL_SEED=1 \
  VOSTREL_INPUT="$input" VOSTREL_FRAMES=$((frame + 1)) \
  VOSTREL_CAPTURE="$frame:$PWD/docs/screenshot.png" ./build/trellwick
echo "docs/screenshot.png: frame $frame"
