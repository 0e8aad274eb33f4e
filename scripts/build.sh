#!/usr/bin/env bash
# Configures and builds one tree. Usage: scripts/build.sh BUILD_DIR [cmake options...]
# BUILD_TARGETS (space-separated) builds only those targets instead of everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
# IVORAK_WERROR=ON in the environment makes warnings errors (CI does); a tree built once that
# way is switched back when it is unset, so the choice never sticks in a cache.
cmake -S "$root" -B "$dir" -DIVORAK_WERROR="${IVORAK_WERROR:-OFF}" "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
