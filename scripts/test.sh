#!/usr/bin/env bash
# Installs what is missing, builds everything under ASan + UBSan and runs
# every test (each benchmark once in its smoke mode among them); says how
# long the build and the tests took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
source scripts/ccache_env.sh
jobs=$(nproc)
minutes() { awk -v s="$1" 'BEGIN { printf "%.1f min", s / 60 }'; }
start=$(date +%s)
cmake --preset test
cmake --build --preset test -j "$jobs"
built=$(date +%s)
# The build's cost per 10,000 lines of C++ (sources and tests), so that its
# growth with the code can be followed from run to run.
lines=$(find . \( -path ./build -o -path ./.git \) -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
        xargs -0 cat | wc -l)
echo "build: $(minutes $((built - start))), $(awk -v s=$((built - start)) -v l="$lines" \
  'BEGIN { printf "%.1f s per 10,000 lines (%d lines)", s * 10000 / l, l }')"
# Huge pages for the shadow make each test process start faster (the test
# binaries default to it; the program they start inherits it from here).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:no_huge_pages_for_shadow=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
# One test process per core: the tests are busy nearly all their time,
# and with more processes than cores the threaded ones lose most (two
# cores ran the suite in 66 s this way, in 70 s with twice as many).
ctest --preset test -j "$jobs" || status=$?
echo "tests: $(minutes $(($(date +%s) - built)))"
exit "$status"
