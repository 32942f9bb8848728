#!/usr/bin/env bash
# Checks the end-to-end environment itself: a display, a window manager on it, and a
# pointer that xdotool can move and read back. Run through tests/e2e/with-x.sh.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set; run the end-to-end tests through tests/e2e/with-x.sh"
xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"

wm_check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1) || fail "xprop failed: $wm_check"
[[ $wm_check == *"window id"* ]] || fail "no window manager is running on $DISPLAY ($wm_check)"

xdotool mousemove 100 120 || fail "xdotool could not move the pointer"
location=$(xdotool getmouselocation) || fail "xdotool could not read the pointer"
[[ $location == "x:100 y:120 "* ]] || fail "pointer is at '$location', expected x:100 y:120"

echo "display $DISPLAY, window manager running, pointer at 100,120"
