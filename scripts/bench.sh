#!/usr/bin/env bash
# Installs what is missing (with the benchmarks' reference libraries), builds
# the optimised benchmarks and runs each; every one prints the median ratio
# of ours to its reference, the two measured side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"
for b in build/bench/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
