#!/usr/bin/env bash
# Installs what is missing (with the benchmarks' reference libraries), builds
# the optimised benchmarks and runs each; every one prints the median ratio
# of ours to its reference, the two measured side by side.
#
# A shared machine has slow and fast spells of tens of seconds that move
# some ratios by 10-15%, so the whole set runs KZ_BENCH_ROUNDS times (3).
# On a virtual machine a whole process can also run beside another guest's
# thread on the same physical core: its repetitions agree with each other
# but its ratios sit 15-40% off an undisturbed process's (seen on the
# generator, the roster fix-up and the heap's batch frees). Such a neighbour
# only ever slows both sides, so the summary at the end gives each ratio's
# median over the least disturbed third of all repetitions of all rounds
# (those whose two sides sit least above their own best times, each side
# weighed alike however long its pass), with the range over every
# repetition beside it. Each binary's own output goes to
# build/bench/logs/.
#
# Each benchmark is pinned to one core of KZ_BENCH_CPUS (taskset's list
# form; the last four cores by default), a different one each round, so
# that its sides never migrate between cores. heap_bench gets all of them:
# its contended case runs four threads, one a core, and its other cases keep
# to the lowest. That case leaves out passes in which another process took
# one of its cores and prints their share: where it is high, the cores were
# not free and the figure is not the lock's. Arguments are passed to every benchmark
# (e.g. --benchmark_filter=BM_Copy).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

n=$(nproc)
if [ "$n" -ge 4 ]; then default_cpus="$((n - 4))-$((n - 1))"; else default_cpus="0-$((n - 1))"; fi
cpus=${KZ_BENCH_CPUS:-$default_cpus}
rounds=${KZ_BENCH_ROUNDS:-3}
cores=()
IFS=, read -ra parts <<<"$cpus"
for p in "${parts[@]}"; do
  if [[ $p == *-* ]]; then
    for ((c = ${p%-*}; c <= ${p#*-}; ++c)); do cores+=("$c"); done
  else
    cores+=("$p")
  fi
done
pinned=1
if ! command -v taskset >/dev/null; then
  echo "taskset not found: the benchmarks run unpinned" >&2
  pinned=0
fi

logs=build/bench/logs
mkdir -p "$logs"
samples=$logs/samples.tsv
: >"$samples"
for ((r = 1; r <= rounds; ++r)); do
  core=${cores[$(((r - 1) % ${#cores[@]}))]}
  for b in build/bench/bench/*_bench; do
    name=$(basename "$b")
    mask=$core
    [ "$name" = heap_bench ] && mask=$cpus
    # The references of these two move with the process more than with
    # the moment: malloc with where its blocks land, the blob's memcpy with
    # the shared cache's bandwidth. One process a round left their ratios
    # 10-19% apart between whole runs; two sets of six processes agreed
    # within 7%.
    processes=1
    case $name in heap_bench | roster_bench) processes=3 ;; esac
    for ((p = 1; p <= processes; ++p)); do
      echo "== round $r/$rounds: $name (cores $mask)$([ "$processes" -gt 1 ] && echo ", process $p/$processes")"
      log=$logs/$name.$r.txt
      [ "$processes" -gt 1 ] && log=$logs/$name.$r.$p.txt
      if [ "$pinned" = 1 ]; then
        KZ_BENCH_SAMPLES=$samples taskset -c "$mask" "$b" "$@" >"$log" 2>&1 || { cat "$log"; exit 1; }
      else
        KZ_BENCH_SAMPLES=$samples "$b" "$@" >"$log" 2>&1 || { cat "$log"; exit 1; }
      fi
      grep -E '^(ratio|overhead) ' "$log" || true
    done
  done
done

# Each ratio's median over the least disturbed third of all repetitions of
# all rounds, in the order the binaries print them.
echo
echo "Over $rounds rounds (each ratio: median of the least disturbed third [lowest-highest of all, repetitions]):"
awk -F'\t' -f scripts/bench_summary.awk "$samples"
