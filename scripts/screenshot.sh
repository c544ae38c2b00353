#!/usr/bin/env bash
# Refreshes docs/screenshot.png: runs the built game headless, clicks through
# the title and the help, builds a small factory from the bar (two miners,
# conveyors, a sorter that sends one ore up and the others right, two drone
# ports) and captures a frame of it running, as a drone takes off.
# Usage: scripts/screenshot.sh [frame]   (default 3152; about half a minute)
set -euo pipefail
cd "$(dirname "$0")/.."
frame="${1:-3152}"
input="$(mktemp)"
trap 'rm -f "$input"' EXIT

# A left click at frame f on (x, y): "f x y"; a right click: "f x y right".
clicks() {
  while read -r f x y button; do
    [ -z "$f" ] || [ "${f:0:1}" = "#" ] && continue
    b=0
    [ "${button:-}" = right ] && b=1
    printf '%s move %s %s\n%s down mouse %s\n%s up mouse %s\n' "$f" "$x" "$y" "$f" "$b" \
      "$((f + 1))" "$b"
  done
}

clicks > "$input" <<'CLICKS'
# the title, then the help
2 800 450
5 800 450 right
# drone ports (slot 4), at the top of the chain and beside it
9 680 830
11 450 250
13 750 450
# conveyors (slot 2): two up, then two more directions on: right
15 520 830
17 450 550
19 450 350
21 520 830
23 520 830
25 550 450
27 650 450
# a sorter (slot 3) between them, and its menu: the first ore up, the rest right
29 600 830
31 450 450
33 450 450
35 534 300
37 545 277
39 545 277 right
41 534 400
43 630 277
45 715 277
47 800 277
49 885 277
51 970 277
53 1055 277
55 1140 277
57 545 277 right
59 545 277 right
# miners (slot 1), under the chain and under the second port
61 440 830
63 450 650
65 750 550
CLICKS
echo "67 move 1180 640" >> "$input"

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VOSTREL_UNPACED=1 VOSTREL_SEED=1 \
  VOSTREL_INPUT="$input" VOSTREL_FRAMES=$((frame + 1)) \
  VOSTREL_CAPTURE="$frame:$PWD/docs/screenshot.png" ./build/trellwick
echo "docs/screenshot.png: frame $frame"
