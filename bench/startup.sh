#!/usr/bin/env bash
# Start-up to the first complete paint of the main window, against a bare Qt window with a menu
# bar as the floor, both timed from outside over several runs under an X server.
# Usage: bench/startup.sh [RUNS]   (builds in build/ first; uses the test harness without a display)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
if [ -z "${DISPLAY:-}" ] && [ -z "${VELA_STARTUP_INNER:-}" ]; then
  ninja -C build StartupProbe BareWindowProbe >/dev/null
  VELA_STARTUP_INNER=1 exec tests/e2e/with-x.sh "$0" "$runs"
fi

measure() {  # measure PROBE: prints "median_ms peak_kb"
  local probe=$1 times=() rss=0
  for _ in $(seq "$runs"); do
    local start end kb
    start=$(date +%s%N)
    read -r end kb < <("$probe" 2>/dev/null)
    times+=($(( (end - start) / 1000 )))
    rss=$kb
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  echo "$((median / 1000)).$(printf '%03d' $((median % 1000))) $rss"
}

read -r ours ours_kb < <(measure build/bench/StartupProbe)
read -r bare bare_kb < <(measure build/bench/BareWindowProbe)
echo "start-up to first paint, median of $runs runs:"
echo "  vela-setup main window: ${ours} ms, peak RSS ${ours_kb} KB"
echo "  bare Qt window + menu:  ${bare} ms, peak RSS ${bare_kb} KB"
awk -v a="$ours" -v b="$bare" 'BEGIN { printf "  ratio: %.2f\n", a / b }'
