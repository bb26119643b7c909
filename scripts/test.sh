#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest; then
# builds the logic tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure --parallel "$jobs"

if [ "${TALVEM_SKIP_SANITIZERS:-0}" != "1" ]; then
  san="${SAN_BUILD_DIR:-$root/build-sanitize}"
  BUILD_DIR="$san" "$root/scripts/build.sh" -DTALVEM_LOGIC_ONLY=ON -DTALVEM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$san" --output-on-failure --parallel "$jobs" -L logic
fi
