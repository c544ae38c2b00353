#!/usr/bin/env bash
# Installs what playing needs, builds the game, its engine library and its
# data (not the tests), and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
bash scripts/build.sh play
exec ./build/trellwick
