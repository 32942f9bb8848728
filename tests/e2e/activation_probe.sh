#!/usr/bin/env bash
# activation_probe.sh PROBE: activation notices under a real window manager.
#  1. A pinned tool window P2; the user clicks the main window, whose press shows and hides
#     another tool window P1 in one pass. Clicking P2 afterwards must activate it again.
#  2. Another program takes the focus: the active form is deactivated; coming back activates it.
# Our own Show and Hide deliver their notices at once; the window system's later reports of the
# states passed through on the way must not add a deactivation and activation of their own.
set -euo pipefail
probe="$1"
out=$(mktemp)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -f "$out"
}
trap cleanup EXIT
"$probe" > "$out" 2>/dev/null &
pids+=($!)

fail() { echo "FAIL: $*"; echo "the probe said:"; cat "$out"; exit 1; }

lines() { wc -l < "$out"; }

wait_after() {  # wait_after LINE PATTERN: until a line after line LINE is PATTERN
  for _ in $(seq 100); do
    tail -n +"$(($1 + 1))" "$out" | grep -qx "$2" && return 0
    sleep 0.1
  done
  fail "timed out waiting for '$2'"
}

since() { tail -n +"$(($1 + 1))" "$out" | tr '\n' ','; }  # since LINE: what came after it

window() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }

click() {  # click WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3"
  xdotool click 1
}

main=$(window 'Activation Main')
p2=$(window 'Popup Two')
wait_after 0 'Main active'

# P2 pinned and active.
mark=$(lines)
click "$p2" 100 60
wait_after "$mark" 'P2 active'

# The click on the main window's spot: P1 shown and hidden in the same pass.
mark=$(lines)
click "$main" 100 80
wait_after "$mark" 'P1 inactive'
mark=$(grep -nx 'P1 inactive' "$out" | tail -1 | cut -d: -f1)
# Back to P2: its activation must come, whatever the window system said about P1.
click "$p2" 100 60
wait_after "$mark" 'P2 active'
expected="Main active,Main inactive,P2 active,"
[ "$(since "$mark")" = "$expected" ] || fail "after the pass through P1 expected '$expected', got '$(since "$mark")'"

# Another program takes the focus, then the user comes back to P2.
mark=$(lines)
xmessage -title 'Other Program' 'another program' &
pids+=($!)
other=$(window 'Other Program')
timeout 5 xdotool windowactivate --sync "$other" || true
wait_after "$mark" 'P2 inactive'
click "$p2" 100 60
wait_after "$(grep -nx 'P2 inactive' "$out" | tail -1 | cut -d: -f1)" 'P2 active'
expected="P2 inactive,P2 active,"
[ "$(since "$mark")" = "$expected" ] || fail "switching programs: expected '$expected', got '$(since "$mark")'"
echo "activation end-to-end: ok"
