#!/usr/bin/env bash
# scripts/fuzz.sh NAME SECONDS — runs the libFuzzer harness NAME of tests/fuzz
# (numbers, expressions, dates, order_data, grid_file, solution, sys_params,
# work_folders, session_state, materials, users, value_table, rtf,
# doc_template, label_layout, import_params, tabular_print, quote_file,
# catalogue, help_index, journal) for SECONDS
# seconds. Installs clang when missing, configures build-fuzz/ (or the folder
# in FUZZ_BUILD_DIR) with clang and -DTALVEM_FUZZ=ON, builds the one harness
# (JOBS jobs, 2 unless set), seeds its corpus from the project's files and the
# inputs that once found faults, and runs it. An input that makes it fail is
# left as build-fuzz/findings/NAME/crash-*; keep it as a regression case under
# tests/fuzz/regressions/NAME/ once the fault is mended.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 NAME [SECONDS]" >&2
  exit 2
fi
name="$1"
seconds="${2:-60}"
case "$name" in
  *[!a-z_]*|"") echo "unknown harness: $name" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${JOBS:-2}"

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: installing clang" >&2
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq clang
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTALVEM_FUZZ=ON -DTALVEM_TESTS=OFF -DTALVEM_PCH=OFF
fi
cmake --build "$build" --parallel "$jobs" --target "fuzz_$name"

# The corpus: the seeds listed in tests/fuzz/seeds.txt (a "lines" file gives
# one seed per line) and the regression inputs.
corpus="$build/corpus/$name"
findings="$build/findings/$name"
mkdir -p "$corpus" "$findings"
while read -r harness file split; do
  case "$harness" in ''|'#'*) continue ;; esac
  [ "$harness" = "$name" ] || continue
  base="$(basename "$file")"
  if [ "$split" = lines ]; then
    n=0
    while IFS= read -r line || [ -n "$line" ]; do
      n=$((n + 1))
      printf '%s' "${line%$'\r'}" > "$corpus/seed-$base-$n"
    done < "$root/$file"
  else
    cp "$root/$file" "$corpus/seed-$base"
  fi
done < "$root/tests/fuzz/seeds.txt"
if [ -d "$root/tests/fuzz/regressions/$name" ]; then
  cp "$root/tests/fuzz/regressions/$name/"* "$corpus/" 2>/dev/null || true
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
# The harnesses save files, each save synced to disk: on a memory file system
# that costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
cd "$findings"
exec "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$corpus"
