#!/usr/bin/env bash
# The real pointer, moved by xdotool, onto a window-less control and off it again: the
# control gets the enter notice, then the leave notice. Over the form's dropped-down menu,
# which covers the control, no control is under the pointer.
set -euo pipefail
probe="$1"
out=$(mktemp)
xdotool mousemove 0 0  # away from where the window opens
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

# Open the menu and put the pointer onto the part of the drop-down that lies over the spot: the
# form is left and the spot is not entered. Back on the menu bar, the form is entered again.
xdotool mousemove --window "$wid" 20 10
xdotool click 1
mark=$(wc -l < "$out")
xdotool mousemove $((x + w / 2)) $((y + h / 2))
wait_after() {  # wait_after LINE PATTERN: until a line after LINE matches
  for _ in $(seq 100); do
    tail -n +"$(($1 + 1))" "$out" | grep -qE "$2" && return 0
    sleep 0.1
  done
  echo "timed out waiting for '$2'; the probe said:"; cat "$out"; return 1
}
wait_after "$mark" '^leave Form$'
xdotool mousemove --window "$wid" 20 10
wait_after "$mark" '^enter Form spot'
seen=$(tail -n +"$((mark + 1))" "$out" | sed 's/^enter Form spot.*/enter Form/' | tr '\n' ',')
xdotool key Escape
[ "$seen" = "leave Form,enter Form," ] || { echo "over the menu expected 'leave Form,enter Form,', got '$seen'"; exit 1; }
echo "tracker end-to-end: ok"
