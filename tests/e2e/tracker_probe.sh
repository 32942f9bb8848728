#!/usr/bin/env bash
# The real pointer, moved by xdotool, onto a window-less control and off it again: the
# control gets the enter notice, then the leave notice.
set -euo pipefail
probe="$1"
out=$(mktemp)
"$probe" > "$out" 2>/dev/null &
pid=$!
cleanup() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$out"; }
trap cleanup EXIT

wait_for() {  # wait_for PATTERN: until the probe has printed a matching line
  for _ in $(seq 100); do
    grep -qE "$1" "$out" && return 0
    sleep 0.1
  done
  echo "timed out waiting for '$1'; the probe said:"; cat "$out"; return 1
}

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tracker Probe$' | head -1)
sleep 0.3
xdotool mousemove --window "$wid" 5 5
wait_for '^enter Form spot'
read -r _ _ _ x y w h < <(grep '^enter Form spot' "$out" | tail -1)
xdotool mousemove $((x + w / 2)) $((y + h / 2))
wait_for '^enter Spot$'
xdotool mousemove $((x + w + 30)) $((y + h / 2))
wait_for '^leave Spot$'
grep -E '^(enter|leave) Spot$' "$out" | tr '\n' ' '; echo
[ "$(grep -cE '^(enter|leave) Spot$' "$out")" -eq 2 ] || { echo "expected exactly one enter and one leave"; exit 1; }
echo "tracker end-to-end: ok"
