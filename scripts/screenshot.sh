#!/usr/bin/env bash
# Refreshes docs/screenshot.png: runs the built game headless, clicks through
# the title and the help, builds a small factory from the bar (two miners,
# four conveyors, a sorter that sends one ore up and the others right, two
# drone ports) and captures a frame of it running, as a drone takes off.
# The clicks are placed by hand for the bar, the board and the sorter menus
# of common/ScreenLayout.h and common/MenuLayout.h, and they spend exactly
# the starting money at today's prices: so the run's trace is read back, and
# a factory not built whole, or no drone taking off in the captured frame,
# fails in one line naming what is missing, and the picture stays as it was.
# Usage: scripts/screenshot.sh [frame]     (default 3152; about half a minute)
#        scripts/screenshot.sh --check     the same run without drawing: only
#                                          whether the factory is built
#        TRELLWICK_BUILD_DIR picks the build (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
check=no
if [ "${1:-}" = --check ]; then
  check=yes
  shift
fi
frame="${1:-3152}"
build="${TRELLWICK_BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
input="$work/input.txt"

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

drawing=(VOSTREL_CAPTURE="$frame:$work/screenshot.png")
if [ $check = yes ]; then
  drawing=(VOSTREL_NODRAW=1)
fi
env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VOSTREL_UNPACED=1 VOSTREL_SEED=1 \
  VOSTREL_INPUT="$input" VOSTREL_FRAMES=$((frame + 1)) VOSTREL_TRACE="$work/trace" \
  "${drawing[@]}" "$build/trellwick"

# What was placed by the captured frame (the game logs each placement's
# BlockID: base kind in the hundreds), and whether a drone's flying body is
# drawn higher then than in the frame before.
missing="$(awk -v frame="$frame" '
  $1 == "frame" { now = $2; next }
  now > frame { exit }
  $1 == "DbgLog" && $2 == "\"GenBlock" {
    split($3, id, ":"); placed[int(substr(id[2], 1, length(id[2]) - 1) / 100)]++
  }
  $1 == "DrawTexRot" && $2 == "drone.qvtex" && $3 == 256 && $4 == 0 {
    if (now == frame) { flying[$7] = $8 } else if (now == frame - 1) { before[$7] = $8 }
  }
  END {
    for (x in flying) if ((x in before) && flying[x] < before[x]) rising++
    split("3 2 4 5", kind, " "); split("2 4 1 2", want, " ")
    split("miners,conveyors,sorters,drone ports", name, ",")
    for (i = 1; i <= 4; i++) {
      if (placed[kind[i]] < want[i]) {
        out = out (out == "" ? "" : ", ") placed[kind[i]] + 0 " of " want[i] " " name[i]
      }
    }
    if (rising < 1) out = out (out == "" ? "" : ", ") "no drone taking off"
    print out
  }' "$work/trace")"
if [ -n "$missing" ]; then
  echo "scripts/screenshot.sh: by frame $frame $missing: the factory of its header is not built (did a price, the bar, the board or a menu change?)" >&2
  exit 1
fi
if [ $check = yes ]; then
  echo "scripts/screenshot.sh: frame $frame shows the whole factory and a drone taking off"
  exit 0
fi
cp "$work/screenshot.png" docs/screenshot.png
echo "docs/screenshot.png: frame $frame"
