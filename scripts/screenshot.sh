#!/usr/bin/env bash
# Refreshes docs/screenshot.png: runs the built game headless, clicks through
# the title and the help, builds a small factory from the bar (two miners,
# four conveyors, a sorter that sends one ore up and the others right, two
# drone ports) and captures a frame of it running, as a drone takes off.
# The clicks are placed by hand for the bar, the board and the sorter menus
# of common/ScreenLayout.h and common/MenuLayout.h, they spend exactly the
# starting money at today's prices, and the frame is picked for the miners'
# period and an ore's step: so the run's trace is read back, and a machine
# missing from the board, or no drone taking off in the captured frame, fails
# in one line naming what is missing, and the picture stays as it was.
# Usage: scripts/screenshot.sh [frame]     (default 3152; about half a minute)
#        scripts/screenshot.sh --check     the same run without drawing: only
#                                          whether the factory is built
#        scripts/screenshot.sh --to FILE   draws the picture into FILE and
#                                          leaves docs/ alone
#        TRELLWICK_BUILD_DIR picks the build (default build/)
set -euo pipefail
check=no
picture=docs/screenshot.png
if [ "${1:-}" = --check ]; then
  check=yes
  shift
elif [ "${1:-}" = --to ]; then
  picture="$(realpath -m -- "${2:?"--to needs a file"}")"
  shift 2
fi
cd "$(dirname "$0")/.."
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

# What stands on the board in the captured frame (the board logs each
# machine it places with its BlockID, base kind in the hundreds, and tile, and
# each it removes with its tile; a click it turns away logs neither), and
# whether a drone's flying body is drawn higher then than in the frame before.
missing="$(awk -v frame="$frame" '
  function tile(x, y) { gsub(/[^0-9]/, "", x); gsub(/[^0-9]/, "", y); return x ":" y }
  $1 == "frame" { now = $2; next }
  now > frame { exit }
  $1 == "DbgLog" && $2 == "\"GenBackBlock" {
    split($3, id, /[:,]/); standing[tile($4, $5)] = int(id[2] / 100)
  }
  $1 == "DbgLog" && $2 == "\"DeadBackBlock." { delete standing[tile($3, $4)] }
  $1 == "DrawTexRot" && $2 == "drone.qvtex" && $3 == 256 && $4 == 0 {
    if (now == frame) { flying[$7] = $8 } else if (now == frame - 1) { before[$7] = $8 }
  }
  END {
    for (t in standing) placed[standing[t]]++
    for (x in flying) if ((x in before) && flying[x] < before[x]) rising++
    split("3 2 4 5", kind, " "); split("2 4 1 2", want, " ")
    split("miners,conveyors,sorters,drone ports", name, ",")
    for (i = 1; i <= 4; i++) {
      if (placed[kind[i]] != want[i]) {
        out = out (out == "" ? "" : ", ") placed[kind[i]] + 0 " of " want[i] " " name[i]
      }
    }
    if (rising < 1) out = out (out == "" ? "" : ", ") "no drone taking off"
    print out
  }' "$work/trace")"
if [ -n "$missing" ]; then
  echo "scripts/screenshot.sh: in frame $frame $missing: the factory of its header is not running (did a price, the bar, the board or a menu change, or the miners' period or an ore's step, minerPeriod or oreStepFrames in common/GameNumbers.h?)" >&2
  exit 1
fi
if [ $check = yes ]; then
  echo "scripts/screenshot.sh: frame $frame shows the whole factory and a drone taking off"
  exit 0
fi
cp "$work/screenshot.png" "$picture"
echo "$picture: frame $frame"
