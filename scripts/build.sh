#!/usr/bin/env bash
# Configures and builds into build/ (or the folder in BUILD_DIR): every
# target, or only those named in BUILD_TARGETS (blank-separated) and what
# they depend on; BUILD_JOBS sets the number of parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
[ -f "$build/CMakeCache.txt" ] && gen=()
cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${BUILD_JOBS:-$(nproc)}" "${targets[@]}"
