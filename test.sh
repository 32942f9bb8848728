#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests headless (build/), the
# Debian package's contents and validators, the same unit tests built by clang with
# AddressSanitizer and UBSan (build-asan/), and the end-to-end tests on a private X server with a
# window manager (tests/e2e/with-x.sh), for both builds, and a short run of each fuzzing program
# (linked in build-asan/ from the same objects).
# Every run goes ahead even when an earlier one failed; the last lines are the totals
# ("N% tests passed, M tests failed out of K", then "N passed, M failed"), and the exit
# status is 1 when anything failed.
set -euo pipefail
cd "$(dirname "$0")"

jobs=2          # the build machines have two cores
unit_jobs=4     # unit tests are short processes that spend much of their time starting up
e2e_jobs=3      # end-to-end tests side by side, each on its own X server; they wait more than they work
test_timeout=300  # seconds per test that sets no TIMEOUT of its own
started=$SECONDS

logs=$(mktemp -d "${TMPDIR:-/tmp}/vela-test.XXXXXX")
trap 'rm -rf "$logs"' EXIT
# Qt wants a private run-time directory and warns on every start without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "$XDG_RUNTIME_DIR" ]; then
  mkdir -m 700 "$logs/runtime"
  export XDG_RUNTIME_DIR="$logs/runtime"
fi

bash scripts/install-deps.sh

stage_results=()
stage_times=()
total_passed=0
total_failed=0

# children_cpu: sets cpu_ms to the CPU time (user + system, in milliseconds) of every child
# process that has ended so far. `times` runs in this shell: a subshell would not see them.
children_cpu() {
  local t
  times >"$logs/times"
  t=$(tail -n 1 "$logs/times")
  cpu_ms=0
  [[ $t =~ ([0-9]+)m([0-9]+)\.([0-9]+)s\ ([0-9]+)m([0-9]+)\.([0-9]+)s ]] || return 0
  local r=("${BASH_REMATCH[@]}")
  cpu_ms=$(((10#${r[1]} * 60 + 10#${r[2]}) * 1000 + 10#${r[3]} + (10#${r[4]} * 60 + 10#${r[5]}) * 1000 + 10#${r[6]}))
}

# stage_start NAME ... stage_end: records the wall and CPU time between the two, for the
# summary; the stages' shares show what dominates a run on a machine that others share too.
stage_start() {
  stage_name=$1
  stage_wall=$SECONDS
  children_cpu
  stage_cpu=$cpu_ms
}
stage_end() {
  children_cpu
  stage_times+=("$stage_name $((SECONDS - stage_wall)) s, CPU $(((cpu_ms - stage_cpu) / 1000)) s")
}

# build DIR [CMAKE-ARGS...]: configures and builds DIR; fails when either step fails. Line
# tables are all the debug information a test run reads (the sanitizers' reports, backtraces),
# and full debug information costs up to a third of each compile.
build() {
  local dir=$1
  shift
  echo "==> Building $dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" &&
    cmake --build "$dir" -j "$jobs"
}

# not_run NAME REASON: records a run that could not take place. It counts as one failure,
# so that the totals never read "0 failed" when something broke.
not_run() {
  echo "==> $1 tests not run: $2" >&2
  stage_results+=("$1: not run ($2)")
  total_failed=$((total_failed + 1))
}

# run_tests NAME CMD...: runs a ctest command, shows its output, and adds the counts of
# its summary line to the totals.
run_tests() {
  local name=$1 status=0 line failed total
  shift
  echo "==> $name tests"
  "$@" 2>&1 | tee "$logs/$name.log" || status=$?
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/$name.log" | tail -n 1) || true
  if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=${BASH_REMATCH[1]}
    total=${BASH_REMATCH[2]}
    if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
      not_run "$name" "all $total tests passed, but the run ended with status $status"
      return
    fi
    total_passed=$((total_passed + total - failed))
    total_failed=$((total_failed + failed))
    stage_results+=("$name: $((total - failed))/$total passed")
  else
    not_run "$name" "no test summary, exit status $status"
  fi
}

ctest_args=(-L unit -j "$unit_jobs" --output-on-failure --no-tests=error --timeout "$test_timeout")
# The end-to-end tests under one more private X server, for any test that uses the caller's
# display instead of starting its own.
e2e_args=(-L e2e -j "$e2e_jobs" --output-on-failure --no-tests=error --timeout "$test_timeout")

# 1. Unit tests, headless.
normal_build_ok=true
stage_start build
build build || normal_build_ok=false
stage_end
stage_start unit
if $normal_build_ok; then
  QT_QPA_PLATFORM=offscreen run_tests unit ctest --test-dir build "${ctest_args[@]}"
else
  not_run unit "build failed"
fi
stage_end

# 1b. The Debian package made from that build: its files and the validators' verdicts.
stage_start package
if $normal_build_ok && cmake --build build --target package; then
  run_tests package ctest --test-dir build -L package --output-on-failure --no-tests=error
else
  not_run package "the package could not be made"
fi
stage_end

# 2. The same unit tests under AddressSanitizer (leaks included) and UBSan. The options are
# set for the build too: test discovery runs the test programs at build time.
# tests/lsan.supp holds the few system-library caches that live until the process ends.
# The tree is built by clang with libFuzzer's coverage as well, so that the fuzzing programs
# (step 4) are linked from the same objects instead of a third build of everything.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
asan_build_ok=true
stage_start "asan build"
# A tree that an older version of this script configured with g++ starts again.
if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^VELA_FUZZ:BOOL=ON' build-asan/CMakeCache.txt; then
  rm -rf build-asan/CMakeCache.txt build-asan/CMakeFiles
fi
build build-asan -DCMAKE_CXX_COMPILER=clang++ -DVELA_SANITIZE=ON -DVELA_FUZZ=ON -DVELA_BENCH=OFF ||
  asan_build_ok=false
stage_end
if $asan_build_ok; then
  stage_start asan
  QT_QPA_PLATFORM=offscreen run_tests asan ctest --test-dir build-asan "${ctest_args[@]}"
  stage_end
  # The real program and the window layer's probe under the sanitizers, on a real X server:
  # a leak or an error at shutdown makes their exit code, and so the test, fail.
  stage_start asan-e2e
  run_tests asan-e2e tests/e2e/with-x.sh ctest --test-dir build-asan "${e2e_args[@]}"
  stage_end
else
  not_run asan "build failed"
fi
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

# 3. End-to-end tests of the normal build, on Xvfb with openbox.
stage_start e2e
if $normal_build_ok; then
  run_tests e2e tests/e2e/with-x.sh ctest --test-dir build "${e2e_args[@]}"
else
  not_run e2e "build failed"
fi
stage_end

# 4. Each fuzzing program (clang, libFuzzer, ASan, UBSan) on a short, bounded run from its
# seeds; each program counts as one test. tests/fuzz/run.sh NAME runs one for a million inputs.
# They come from the sanitizer build's tree (step 2).
export BUILD_DIR=build-asan
echo "==> Building the fuzzing programs in $BUILD_DIR"
fuzz_build_ok=true
stage_start "fuzz build"
tests/fuzz/run.sh --build || fuzz_build_ok=false
stage_end
if $fuzz_build_ok; then
  stage_start fuzz
  fuzz_passed=0
  fuzz_failed=0
  fuzz_names=(layout base-address rtf jpeg bmp)  # the slowest first
  # Two at a time, one per core; the programs were built above.
  running=0
  for name in "${fuzz_names[@]}"; do
    (
      status=0
      CORPUS_DIR="$logs/corpus-$name" FUZZ_SKIP_BUILD=1 tests/fuzz/run.sh "$name" 20000 -max_total_time=20 \
        >"$logs/fuzz-$name.log" 2>&1 || status=$?
      echo "$status" >"$logs/fuzz-$name.status"
    ) &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
  done
  wait
  for name in "${fuzz_names[@]}"; do
    if [ "$(cat "$logs/fuzz-$name.status" 2>/dev/null)" = 0 ]; then
      fuzz_passed=$((fuzz_passed + 1))
      echo "==> Fuzzing $name: passed ($(grep -E '^Done [0-9]+ runs' "$logs/fuzz-$name.log" | tail -n 1))"
    else
      fuzz_failed=$((fuzz_failed + 1))
      tail -n 60 "$logs/fuzz-$name.log"
      echo "==> Fuzzing $name: FAILED (input kept in $BUILD_DIR/findings/)" >&2
    fi
  done
  total_passed=$((total_passed + fuzz_passed))
  total_failed=$((total_failed + fuzz_failed))
  stage_results+=("fuzz: $fuzz_passed/$((fuzz_passed + fuzz_failed)) passed")
  stage_end
else
  not_run fuzz "build failed"
fi

total=$((total_passed + total_failed))
percent=0
[ "$total" -gt 0 ] && percent=$((total_passed * 100 / total))
echo
echo "==> Summary (all runs, $((SECONDS - started)) s)"
summary=$(printf '%s, ' "${stage_results[@]}")
echo "${summary%, }"
times_line=$(printf '%s; ' "${stage_times[@]}")
echo "Stage times: ${times_line%; }"
echo "$percent% tests passed, $total_failed tests failed out of $total"
echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
