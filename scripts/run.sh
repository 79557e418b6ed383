#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/ccache_env.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kzgame
exec ./build/release/bin/kzgame "$@"
