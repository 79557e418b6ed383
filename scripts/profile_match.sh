#!/usr/bin/env bash
# Profiles one whole headless game: builds the optimised program with frame
# pointers (build/profile), plays `kzmatch --seed 7 --period-minutes 2`
# under callgrind and prints the 20 costliest functions by their own
# instructions, with their share of the run and their calls per game frame.
# Callgrind counts instructions, not time, so the figures are the same on
# every run and every machine with this build.
# Usage: scripts/profile_match.sh [kzmatch arguments, replacing the defaults]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh bench
[ -f scripts/ccache_env.sh ] && source scripts/ccache_env.sh
cmake -S . -B build/profile -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS=-fno-omit-frame-pointer -mno-omit-leaf-frame-pointer" \
  "-DCMAKE_C_FLAGS=-fno-omit-frame-pointer -mno-omit-leaf-frame-pointer" >/dev/null
# Polite on a shared machine: at most eight jobs (KZ_JOBS lowers it).
jobs=${KZ_JOBS:-$(nproc)}; [ "$jobs" -gt 8 ] && jobs=8
cmake --build build/profile --target kzmatch -j "$jobs"

args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--seed 7 --period-minutes 2)
out=build/profile/profile
mkdir -p "$out"
rm -f "$out"/callgrind.out*
echo "playing kzmatch ${args[*]} under callgrind (a few minutes)..." >&2
rc=0
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
  build/profile/tools/kzmatch "${args[@]}" >"$out/kzmatch.txt" 2>"$out/kzmatch.err" || rc=$?
# 1: the game was played but did not end by the rules; its frames still count.
if [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; then
  echo "kzmatch failed under the profiler (exit $rc); see $out/kzmatch.err" >&2
  exit 1
fi
[ "$rc" -eq 1 ] && head -1 "$out/kzmatch.txt" >&2
# The game's frames: the last progress line's count.
frames=$(cat "$out/kzmatch.err" "$out/kzmatch.txt" | tr '\r' '\n' | sed -n 's/.*frame \([0-9][0-9]*\).*/\1/p' | tail -1)
[ -n "$frames" ] && [ "$frames" -gt 0 ] || frames=1

# --tree=caller lists, before each function's own line, one line per caller
# with the calls it made; their sum is the function's calls.
callgrind_annotate --inclusive=no --tree=caller --threshold=100 "$out/callgrind.out" >"$out/annotate.txt"
awk -v frames="$frames" '
  function num(s) { gsub(",", "", s); return s + 0 }
  /^-+$/ { next }
  /PROGRAM TOTALS/ { total = num($1); next }
  # A caller line: "N (pct%)  < file:caller (Cx) [object]".
  /^ *[0-9,]+ +\([ 0-9.]+%\) +< / {
    if (match($0, /\([0-9,]+x\)/)) calls += num(substr($0, RSTART + 1, RLENGTH - 3))
    next
  }
  # A function line: "N (pct%)  *  file:function [object]".
  /^ *[0-9,]+ +\([ 0-9.]+%\) +\* / {
    line = $0
    sub(/^ *[0-9,]+ +(\([^)]*\) +)?\* +/, "", line)
    sub(/ \[[^]]*\]$/, "", line)
    sub(/^[^:]*:/, "", line)
    self[line] += num($1); ncalls[line] += calls; calls = 0; next
  }
  END {
    n = 0
    for (f in self) order[++n] = f
    for (i = 2; i <= n; ++i) {
      v = order[i]
      for (j = i - 1; j >= 1 && (self[order[j]] < self[v] || (self[order[j]] == self[v] && order[j] > v)); --j)
        order[j + 1] = order[j]
      order[j + 1] = v
    }
    printf "%d frames, %.0f instructions\n", frames, total
    printf "%4s %7s %12s  %s\n", "#", "share", "calls/frame", "function"
    for (i = 1; i <= n && i <= 20; ++i) {
      f = order[i]
      printf "%4d %6.2f%% %12.2f  %s\n", i, 100 * self[f] / total, ncalls[f] / frames, substr(f, 1, 120)
    }
  }' "$out/annotate.txt"
echo "(full report: $out/annotate.txt; callgrind_annotate $out/callgrind.out)" >&2
