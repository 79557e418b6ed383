#!/usr/bin/env bash
# Installs what is missing, builds everything under ASan + UBSan (benchmarks
# are built, not run) and runs every test; says how long the build and the
# tests took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=$(nproc)
minutes() { awk -v s="$1" 'BEGIN { printf "%.1f min", s / 60 }'; }
start=$(date +%s)
cmake --preset test
cmake --build --preset test -j "$jobs"
built=$(date +%s)
echo "build: $(minutes $((built - start)))"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
ctest --preset test -j "$jobs" || status=$?
echo "tests: $(minutes $(($(date +%s) - built)))"
exit "$status"
