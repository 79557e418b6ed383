#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and its tools
# (kzmatch among them, in build/release/tools/) and runs the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/ccache_env.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/bin/kzgame "$@"
