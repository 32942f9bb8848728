#!/usr/bin/env bash
# Fuzzing with libFuzzer under AddressSanitizer and UBSan (clang from the distribution).
#
#   tests/fuzz/run.sh NAME [RUNS [LIBFUZZER-OPTION...]]   one program for RUNS inputs (1000000)
#   tests/fuzz/run.sh all [RUNS [LIBFUZZER-OPTION...]]    each program in turn
#   tests/fuzz/run.sh --build                             only configure and build them
#
# NAME is layout, rtf, jpeg, bmp or base-address. A run starts from the seeds in
# tests/fuzz/NAME-seeds and the corpus that earlier runs grew (CORPUS_DIR, by default
# BUILD_DIR/corpus/NAME), with tests/fuzz/NAME.dict when there is one. An input that breaks a
# check is saved as BUILD_DIR/findings/NAME-crash-... (or -timeout-, -leak-, -oom-) and the exit
# status is non-zero: keep it in tests/data/fuzz-regressions/NAME/ once it is fixed, so the unit
# test FuzzInputsTest replays it. BUILD_DIR defaults to build-fuzz; FUZZ_SKIP_BUILD=1 runs the
# programs as they are (for runs side by side in one tree).
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=${BUILD_DIR:-build-fuzz}
names=(layout rtf jpeg bmp base-address)

program_for() {
  case $1 in
    layout) echo LayoutReaderFuzz ;;
    rtf) echo RtfReaderFuzz ;;
    jpeg) echo JpegFuzz ;;
    bmp) echo BitmapFileFuzz ;;
    base-address) echo BaseAddressFuzz ;;
    *) return 1 ;;
  esac
}

build() {
  [ "${FUZZ_SKIP_BUILD:-}" = 1 ] && return 0
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELA_FUZZ=ON -DVELA_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build_dir" --target fuzzers -j "${JOBS:-2}"
}

run_one() {
  local name=$1 runs=$2 program corpus dict=()
  shift 2
  program=$(program_for "$name") || { echo "run.sh: unknown fuzzing target '$name' (${names[*]})" >&2; return 2; }
  corpus=${CORPUS_DIR:-$build_dir/corpus/$name}
  mkdir -p "$corpus" "$build_dir/findings"
  [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  echo "==> Fuzzing $name for $runs inputs"
  # Leaks are checked after every input; fontconfig's process-long caches are suppressed by
  # the program itself. Freed memory waits in a quarantine of 64 MB instead of 256 MB before it
  # is used again: still many inputs' worth, and a third less time spent faulting in new pages.
  # An input is picked for mutation less often the longer it takes to run: the hostile seeds of
  # hundreds of kilobytes (and what grows from them) stay in the corpus and are run, without
  # taking most of the time.
  ASAN_OPTIONS="quarantine_size_mb=64${ASAN_OPTIONS:+:$ASAN_OPTIONS}" QT_QPA_PLATFORM=offscreen "$build_dir/tests/fuzz/$program" "${dict[@]}" -runs="$runs" -timeout=10 \
    -entropic_scale_per_exec_time=1 \
    -artifact_prefix="$build_dir/findings/$name-" -print_final_stats=1 "$@" "$corpus" "tests/fuzz/$name-seeds"
}

case ${1:-} in
  "") sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  --build) build; exit ;;
esac
target=$1
runs=${2:-1000000}
shift $(($# < 2 ? $# : 2))
build
if [ "$target" = all ]; then
  status=0
  for name in "${names[@]}"; do run_one "$name" "$runs" "$@" || status=1; done
  exit $status
fi
run_one "$target" "$runs" "$@"
