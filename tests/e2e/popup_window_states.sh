#!/usr/bin/env bash
# popup_window_states.sh PROGRAM: a pop-up window cannot be lost to the window manager. Its frame
# offers a close button alone: asking the window manager to minimise it (as a task bar does) or
# double-clicking its title bar (which maximises a normal window) leaves it as it was, open, at
# its size and place. After each, the Settings menu still closes and reopens it, and the window
# manager's close hides it.
# Run through tests/e2e/with-x.sh (a display with a window manager).
set -euo pipefail

program=${1:?usage: popup_window_states.sh PROGRAM}
work=$(mktemp -d "${TMPDIR:-/tmp}/popup_window_states.XXXXXX")
pid=""

failure_screenshot="${TMPDIR:-/tmp}/popup_window_states_failure.png"
until_true_watches_program=1
source "$(dirname "$0")/lib.sh"
require xdotool xwininfo xprop import

caption="CLKX1/CLKX4"

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# The actions the window manager offers on a window, one word each (MINIMIZE, CLOSE, ...).
allowed_actions() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -o '_NET_WM_ACTION_[A-Z_]*' | sed 's/_NET_WM_ACTION_//' | sort | tr '\n' ' '
}
# The frame the window manager put around a window: its outermost ancestor below the root.
frame_of() {
  local window=$1 parent
  while parent=$(xwininfo -id "$window" -children | awk '/Parent window id:/ { print $4 }') &&
    [ "$(xwininfo -id "$parent" | awk '/Window id:/ { print $4 }')" != "$root" ]; do
    window=$parent
  done
  echo "$window"
}
# unchanged WHAT: the pop-up window is still shown, at the place and size it had; the window
# manager answers a request at once or never, so a second of the same reading settles it.
unchanged() {
  local _
  for _ in $(seq 1 10); do
    viewable "$popup" || fail "$1: the window '$caption' is no longer on the screen"
    [ "$(geometry "$popup")" = "$place" ] || fail "$1: the window '$caption' moved to $(geometry "$popup") from $place"
    sleep 0.1
  done
}
# reopen: Alt+S, C on the main window closes the pinned window (its item is checked) and opens it
# again; each opening takes the focus.
gone() {
  local _
  for _ in $(seq 1 30); do
    no_window "$caption" && return 0
    sleep 0.1
  done
  return 1
}
reopen() {
  choose "$main" alt+s c gone
  choose "$main" alt+s c appears "^$caption\$"
  popup=$(visible_window "$caption")
  until_true 10 "the reopened window '$caption' did not take the focus" active_is "$caption"
  [ "$(geometry "$popup")" = "$place" ] || fail "the reopened window is at $(geometry "$popup"), not $place"
}

# ---- the program; the help window out of the way; "CLKX1/CLKX4" opened from the Settings menu -------
"$program" >"$work/program.log" 2>&1 &
pid=$!
until_true 30 "no window 'Setup' appeared: $(cat "$work/program.log")" has_window Setup
main=$(visible_window Setup)
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
origin "$main"
xdotool mousemove $((ox + 5)) $((oy + 25))
help_title="Instructions for Settings utility"
until_true 15 "the help window did not come up" has_window "$help_title"
# Esc on the help window opens "Base Address" pinned; Esc there closes it.
press "$(visible_window "$help_title")" Escape
until_true 10 "Esc on the help window did not open 'Base Address'" has_window "Base Address"
until_true 10 "'Base Address' did not take the focus" active_is "Base Address"
xdotool key Escape
until_true 10 "Esc did not close 'Base Address'" no_window "Base Address"
choose "$main" alt+s c appears "^$caption\$"
popup=$(visible_window "$caption")
until_true 10 "the window '$caption' did not take the focus" active_is "$caption"
place=$(geometry "$popup")

# ---- 1. The frame offers closing, moving and sizing, not minimising or maximising ---------------------
actions=$(allowed_actions "$popup")
for action in CLOSE MOVE RESIZE; do
  [[ " $actions" == *" $action "* ]] || fail "the window manager does not offer $action on '$caption': $actions"
done
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN; do
  [[ " $actions" != *" $action "* ]] || fail "the window manager offers $action on '$caption': $actions"
done
echo "ok: the pop-up window's frame offers $actions"

# ---- 2. A request to minimise it leaves it on the screen; the menu still closes and reopens it --------
xdotool windowminimize "$popup" 2>/dev/null || true
unchanged "asked to minimise"
reopen
echo "ok: asked to minimise, the pop-up window stays; the Settings menu closes and reopens it"

# ---- 3. A double-click on its title bar leaves its size; the menu still closes and reopens it ---------
frame=$(frame_of "$popup")
read -r fx fy _ _ < <(geometry "$frame")
read -r px py _ _ <<<"$place"
[ "$py" -gt "$fy" ] || fail "the window '$caption' has no title bar above it"
xdotool mousemove $((px + 20)) $(((fy + py) / 2)) click --repeat 2 --delay 80 1
unchanged "double-clicked on its title bar"
reopen
echo "ok: a double-click on its title bar leaves the pop-up window's size; the menu reopens it"

# ---- 4. The window manager's close hides it; File, Exit ----------------------------------------------------
# Alt+F4 is the window manager's close, as its close button is.
press "$popup" alt+F4
until_true 10 "closing did not hide '$caption'" no_window "$caption"
exit_by_menu "$main"
[ "$exit_status" = 0 ] || fail "File, Exit: exit status $exit_status; $(tail -n 20 "$work/program.log")"
echo "ok: the close request hides the pop-up window; File, Exit ends the program with exit code 0"
