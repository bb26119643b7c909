#!/usr/bin/env bash
# Installs what is missing, builds every library, window and test with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs all tests through
# CTest; then builds every fuzz harness with clang (scripts/fuzz.sh) and runs
# each over its seeds and the inputs that once found faults (FUZZ_SECONDS, 0
# unless set: no new inputs, so the run is the same every time).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
BUILD_DIR="${TEST_BUILD_DIR:-$root/build-test}" \
  "$root/scripts/build.sh" -DTALVEM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "${TEST_BUILD_DIR:-$root/build-test}" --output-on-failure --parallel "$(nproc)"
JOBS="${BUILD_JOBS:-$(nproc)}" "$root/scripts/fuzz.sh" all "${FUZZ_SECONDS:-0}"
