#!/bin/bash
# Records the seeded game the test build must replay frame for frame
# (RECORDED_GAME in tests/shell/match/): builds kzmatch in the Release
# build, plays the game with the gameplay fingerprint on and keeps its
# first frames in tests/shell/match/recorded_game.txt. Run it from anywhere
# after a change that alters match play on purpose, and commit the file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache_env.sh
readonly args=(--period-minutes 2 --seed 7)
# The pregame, its states skipped (some six seconds of frames), and then
# thirty seconds of play.
readonly frames=2400
readonly out=tests/shell/match/recorded_game.txt
cmake --preset release > /dev/null
cmake --build --preset release --target kzmatch > /dev/null
prints=$(mktemp)
trap 'rm -f "$prints"' EXIT
# Whether the game ends by the rules is not the recording's business.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KZMATCH_FINGERPRINT="$prints" \
  build/release/tools/kzmatch "${args[@]}" > /dev/null 2>&1 || true
if [ "$(wc -l < "$prints")" -lt "$frames" ]; then
  echo "record_game.sh: the game played fewer than $frames frames" >&2
  exit 1
fi
{
  echo "# Written by scripts/record_game.sh from the Release build: frame and"
  echo "# gameplay fingerprint of the first $frames frames of this game."
  echo "# kzmatch ${args[*]}"
  head -n "$frames" "$prints"
} > "$out"
echo "recorded $frames frames in $out"
