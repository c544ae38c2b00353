#!/usr/bin/env bash
# Changes one of the game's numbers (or a few that change together) in a
# scratch copy of this tree, builds it, runs every test and lists each failing
# test whose "Pins:" line, the line right above it, does not name them: the
# Pins lines that such a change would miss.
# Usage: scripts/pins.sh NAME VALUE [NAME VALUE ...] [--in DIR]
#   NAME      a number of common/ written "constexpr <type> NAME = <value>;"
#   VALUE     the value to build with in its place
#   --in DIR  build in DIR and keep it, so that the next run rebuilds only what
#             the change reaches; by default a temporary folder, removed after
# Exits 0 when every failing test names every NAME (or says "Pins: any number
# it shows"), 1 when some do not (listed), 2 when the changed copy does not
# build. A test that fails only once in two runs is taken for the machine's
# noise and left out. It needs the packages of scripts/test.sh; a run takes
# minutes (the whole build and test run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  echo "usage: $0 NAME VALUE [NAME VALUE ...] [--in DIR]" >&2
  exit 2
}
names=()
values=()
dir=
while [ $# -gt 0 ]; do
  case "$1" in
    --in) [ $# -eq 2 ] || usage; dir=$2; shift 2 ;;
    -*) usage ;;
    *) [ $# -ge 2 ] || usage; names+=("$1"); values+=("$2"); shift 2 ;;
  esac
done
[ ${#names[@]} -gt 0 ] || usage
if [ -z "$dir" ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
mkdir -p "$dir/src"
dir=$(cd "$dir" && pwd)

# The tree as it is now, committed or not, then the numbers changed.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
   tar --null -T - -cf -) | tar -xf - -C "$dir/src"
for i in "${!names[@]}"; do
  name=${names[$i]}
  value=${values[$i]}
  if ! [[ $name =~ ^[A-Za-z_][A-Za-z0-9_]*$ && $value =~ ^-?[0-9.]+$ ]]; then
    echo "pins: $name $value: a name and a number, please" >&2
    exit 2
  fi
  pattern="^(constexpr [A-Za-z0-9_:]+ ${name} = )[^;]+;"
  found=$(grep -lE "$pattern" "$dir"/src/common/*.h || true)
  if [ "$(printf '%s' "$found" | grep -c .)" != 1 ] ||
     [ "$(grep -cE "$pattern" "$found")" != 1 ]; then
    echo "pins: $name is not one number of common/ written \"constexpr <type> $name = <value>;\"" >&2
    exit 2
  fi
  sed -E -i "s/${pattern}/\\1${value};/" "$found"
  echo "pins: $(grep -E "^constexpr [A-Za-z0-9_:]+ ${name} = " "$found") in ${found#"$dir"/src/}"
done
change="${names[*]}"

build=$dir/build
if ! { cmake -S "$dir/src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DTRELLWICK_TESTS=ON >"$dir/configure.log" 2>&1 &&
       cmake --build "$build" >"$dir/build.log" 2>&1; }; then
  echo "pins: the copy with $change changed does not build; see $dir/build.log" >&2
  trap - EXIT
  exit 2
fi

# Every test, then the failed ones once more: a failure of both runs is the
# change's.
failures() {
  sed -n '/^The following tests FAILED:/,$p' "$1" | sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*/\1/p'
}
(cd "$build" && ctest -j "$(nproc)" --timeout 900 >"$dir/ctest.log" 2>&1) || true
: >"$dir/failed.txt"
if [ -n "$(failures "$dir/ctest.log")" ]; then
  (cd "$build" && ctest --rerun-failed -j "$(nproc)" --timeout 900 >"$dir/rerun.log" 2>&1) || true
  failures "$dir/rerun.log" >"$dir/failed.txt"
fi

# The line of a test's name: TEST(Suite, Name) for a GoogleTest case, else
# its add_test in tests/CMakeLists.txt.
where() {
  local test=${1#vostrel.}
  # A parameterised case's instance prefix and index.
  test=$(printf '%s' "$test" | sed -E 's|^[^./]*/||; s|/[0-9]+$||')
  if [[ $test == *.* ]]; then
    grep -rnE "^TEST(_F|_P)?\\(${test%%.*}, ${test#*.}\\)" "$dir/src/tests" | head -1 | cut -d: -f1,2
  else
    grep -nE "^ *add_test\\(NAME ${test}( |$)" "$dir/src/tests/CMakeLists.txt" | head -1 |
      sed "s|^|$dir/src/tests/CMakeLists.txt:|" | cut -d: -f1,2
  fi
}

missing=0
count=0
while read -r test; do
  count=$((count + 1))
  place=$(where "$test" || true)
  if [ -z "$place" ]; then
    echo "pins: $test fails and its source is not found"
    missing=$((missing + 1))
    continue
  fi
  file=${place%%:*}
  line=${place##*:}
  above=$(sed -n "$((line - 1))p" "$file")
  unnamed=()
  if ! [[ $above =~ "Pins: any number" ]]; then
    for name in "${names[@]}"; do
      if ! [[ $above =~ Pins:.*(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$) ]]; then
        unnamed+=("$name")
      fi
    done
  fi
  if [ ${#unnamed[@]} -gt 0 ]; then
    echo "pins: $test (${file#"$dir"/src/}:$line) fails with no Pins line naming ${unnamed[*]}"
    missing=$((missing + 1))
  fi
done <"$dir/failed.txt"
echo "pins: $change changed fails $count tests, $missing of them without a Pins line naming it"
[ $missing -eq 0 ]
