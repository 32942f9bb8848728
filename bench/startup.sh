#!/usr/bin/env bash
# Start-up to the first complete paint of the main window, against a bare Qt window with a menu
# bar as the floor, both timed from outside over several runs under an X server. The two programs
# take turns, run by run, so that a change in the machine's load falls on both alike.
# Usage: bench/startup.sh [RUNS]   (builds in build/ first; uses the test harness without a display)
# Prints the median of each, their ratio, the spread of the ratio over the runs' pairs, and the
# CPU time each used up to its first paint (less moved by other work on the machine).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
if [ -z "${DISPLAY:-}" ] && [ -z "${VELA_STARTUP_INNER:-}" ]; then
  ninja -C build StartupProbe BareWindowProbe >/dev/null
  VELA_STARTUP_INNER=1 exec tests/e2e/with-x.sh "$0" "$runs"
fi

once() {  # once PROBE: prints "wall_microseconds peak_kb cpu_microseconds"
  local start end kb cpu
  start=$(date +%s%N)
  read -r end kb cpu < <("$1" 2>/dev/null)
  echo "$(( (end - start) / 1000 )) $kb $cpu"
}

ours=() bare=() ours_cpu=() bare_cpu=() ours_kb=0 bare_kb=0
for _ in $(seq "$runs"); do
  read -r t ours_kb c < <(once build/bench/StartupProbe)
  ours+=("$t") ours_cpu+=("$c")
  read -r t bare_kb c < <(once build/bench/BareWindowProbe)
  bare+=("$t") bare_cpu+=("$c")
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
ours_med=$(median "${ours[@]}")
bare_med=$(median "${bare[@]}")
ours_cpu_med=$(median "${ours_cpu[@]}")
bare_cpu_med=$(median "${bare_cpu[@]}")
# The ratio of each run's pair: its quartiles show how much the load moved the figure.
spread=$(for i in "${!ours[@]}"; do awk -v a="${ours[$i]}" -v b="${bare[$i]}" 'BEGIN { printf "%.3f\n", a / b }'; done |
  sort -n | awk '{a[NR]=$1} END {printf "%.2f-%.2f (quartiles), %.2f-%.2f (all)", a[int((NR+3)/4)], a[int((3*NR+3)/4)], a[1], a[NR]}')
echo "start-up to first paint, median of $runs runs each, taking turns:"
echo "  vela-setup main window: $(ms "$ours_med") ms, peak RSS ${ours_kb} KB"
echo "  bare Qt window + menu:  $(ms "$bare_med") ms, peak RSS ${bare_kb} KB"
awk -v a="$ours_med" -v b="$bare_med" 'BEGIN { printf "  ratio of medians: %.2f\n", a / b }'
echo "  ratio per pair: $spread"
echo "  CPU time to the first paint (all threads): $(ms "$ours_cpu_med") ms against $(ms "$bare_cpu_med") ms, ratio $(awk -v a="$ours_cpu_med" -v b="$bare_cpu_med" 'BEGIN { printf "%.2f", a / b }')"
awk -v a="$ours_kb" -v b="$bare_kb" 'BEGIN { printf "  peak RSS above the bare window: %.1f MB\n", (a - b) / 1024 }'
