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
#
# scripts/fuzz.sh all SECONDS — builds every harness in the one folder, then
# runs each in turn for SECONDS seconds (its seeds and regression inputs
# first); fails when one does not build or finds a fault.
#
# SECONDS 0 runs each harness once over its seeds and regression inputs
# alone, in a corpus of their own, and makes no new inputs: the same run
# every time. The test command runs `scripts/fuzz.sh all 0`.
set -euo pipefail
harnesses=(numbers expressions dates order_data grid_file solution sys_params work_folders session_state
           materials users value_table rtf doc_template label_layout import_params tabular_print quote_file
           catalogue help_index journal)
if [ $# -lt 1 ]; then
  echo "usage: $0 NAME|all [SECONDS]" >&2
  exit 2
fi
name="$1"
seconds="${2:-60}"
if [ "$name" = all ]; then
  names=("${harnesses[@]}")
else
  case " ${harnesses[*]} " in
    *" $name "*) names=("$name") ;;
    *) echo "unknown harness: $name" >&2; exit 2 ;;
  esac
fi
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
targets=()
for n in "${names[@]}"; do targets+=(--target "fuzz_$n"); done
cmake --build "$build" --parallel "$jobs" "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
# The harnesses save files, each save synced to disk: on a memory file system
# that costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

# The corpus: the seeds listed in tests/fuzz/seeds.txt (a "lines" file gives
# one seed per line) and the regression inputs.
seed_corpus() {
  local name="$1" corpus="$2" harness file split base n line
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
}

# Started in a folder of its own (the harness then works in its own
# temporary folder): the findings folder gets only the inputs that fail.
work="$(mktemp -d "${TMPDIR:-/tmp}/talvem-fuzz-run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=()
for n in "${names[@]}"; do
  findings="$build/findings/$n"
  if [ "$seconds" = 0 ]; then
    corpus="$work/corpus-$n"
    limits=(-runs=0)
  else
    corpus="$build/corpus/$n"
    limits=(-max_total_time="$seconds")
  fi
  mkdir -p "$corpus" "$findings"
  seed_corpus "$n" "$corpus"
  [ ${#names[@]} -gt 1 ] && echo "== fuzz_$n, $seconds s" >&2
  if ! (cd "$work" && "$build/fuzz/fuzz_$n" "${limits[@]}" -timeout=10 -rss_limit_mb=4096 \
          -artifact_prefix="$findings/" -print_final_stats=1 "$corpus"); then
    failed+=("$n")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by ${failed[*]} (the inputs are in $build/findings/)" >&2
  exit 1
fi
