#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not the tests and
# benchmarks) and starts Talvem. Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
BUILD_TARGETS=talvem "$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/bin/talvem" "$@"
