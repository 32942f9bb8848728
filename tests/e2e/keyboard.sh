#!/usr/bin/env bash
# keyboard.sh PROGRAM: every setting made without the mouse. Esc on the help window opens "Base
# Address" pinned; Tab reaches the address field, typing sets the drawn switches; Tab to Next and
# Space opens "IRQ Level"; arrow keys in its box close a jumper; Esc closes the window as Done does;
# Alt+S and an item open a group's window pinned, also while another pop-up window has the focus;
# Previous and Done answer Enter. What the windows do is read from their titles, what the drawings
# show from the screen's pixels. The pointer rests on a blank spot of the main window throughout.
# Run through tests/e2e/with-x.sh (a display with a window manager).
set -euo pipefail

program=${1:?usage: keyboard.sh PROGRAM}
work=$(mktemp -d "${TMPDIR:-/tmp}/keyboard.XXXXXX")
pid=""

fail() {
  echo "FAIL: $*" >&2
  import -window root "${TMPDIR:-/tmp}/keyboard_failure.png" 2>/dev/null &&
    echo "the screen saved to ${TMPDIR:-/tmp}/keyboard_failure.png" >&2
  exit 1
}

running() {
  local state
  [ -n "$pid" ] || return 1
  state=$(awk '/^State:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

cleanup() {
  local status=$?
  if running; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 30); do running || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

for tool in xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is missing; run scripts/install-deps.sh"
done
[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set; run through tests/e2e/with-x.sh"
[ -x "$program" ] || fail "no program at $program"

# until_true SECONDS WHAT CMD...: runs CMD every 0.2 s until it succeeds, or fails the test. The
# readings below leave what they saw last in `seen`.
seen=""
until_true() {
  local seconds=$1 what=$2 i
  shift 2
  seen=""
  for i in $(seq 1 $((seconds * 5))); do
    "$@" && return 0
    running || fail "the program ended while waiting: $what"
    sleep 0.2
  done
  fail "$what (waited ${seconds} s${seen:+, saw $seen})"
}

visible_window() {  # visible_window CAPTION: prints the id of the visible window of that caption
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
has_window() { [ -n "$(visible_window "$1")" ]; }
no_window() { [ -z "$(visible_window "$1")" ]; }
# stays CAPTION WHY: the window must stay open for the next second.
stays() {
  for _ in $(seq 1 10); do
    has_window "$1" || fail "$2"
    sleep 0.1
  done
}

# origin WINDOW: sets ox, oy, ow and oh to the screen position and size of the window's client area.
origin() {
  local info
  info=$(xwininfo -id "$1")
  ox=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
  oy=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
  ow=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  oh=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
}

# opened CAPTION: waits for the window to open and take the focus (keys pressed before the window
# manager hands it over go elsewhere), then takes its place as the window keys act on.
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(visible_window "$1")" ]; }
opened() {
  until_true 10 "no window '$1' opened" has_window "$1"
  until_true 10 "the window '$1' did not take the focus" active_is "$1"
  origin "$(visible_window "$1")"
}

shot() { import -window root "$work/screen.png"; }

# colours X,Y...: one line "r g b" per screen point of the last shot, read in one pass.
colours() {
  local format="" point
  for point in "$@"; do
    format+="%[fx:int(255*p{$point}.r+0.5)] %[fx:int(255*p{$point}.g+0.5)] %[fx:int(255*p{$point}.b+0.5)]\n"
  done
  convert "$work/screen.png" -format "$format" info:
}

key() { xdotool key --clearmodifiers "$@"; }
tab() { local i; for i in $(seq 1 "$1"); do key Tab; done; }

# The base-address switches, A3..A9: the block stands at (88, 8) of the panel, turned clockwise;
# switch A3+i is the row at 9 + 14 i, its "ON" half at column 43, its far half at column 30.
switches() {  # sets seen to one letter per switch: O (on), F (off), ? (neither)
  local i points=() on1 on2 on3 far1 far2 far3 out=""
  shot
  for i in 0 1 2 3 4 5 6; do
    points+=("$((ox + 88 + 43)),$((oy + 17 + 14 * i))" "$((ox + 88 + 30)),$((oy + 17 + 14 * i))")
  done
  while read -r on1 on2 on3 && read -r far1 far2 far3; do
    if [ "$on1 $on2 $on3" = "255 255 255" ] && [ "$far1 $far2 $far3" = "128 128 128" ]; then out+=O
    elif [ "$far1 $far2 $far3" = "255 255 255" ] && [ "$on1 $on2 $on3" = "128 128 128" ]; then out+=F
    else out+="?"; fi
  done < <(colours "${points[@]}")
  seen=$out
}
switches_read() { switches && [ "$seen" = "$1" ]; }

# The IRQ bank: jumper k at (120, 17 k + 2) of the panel; its middle is the maroon cap when closed.
bank() {  # sets seen to one letter per jumper 1..11: C (closed), o (open), ? (neither)
  local k c points=() out=""
  shot
  for k in $(seq 1 11); do points+=("$((ox + 137)),$((oy + 17 * k + 11))"); done
  while read -r c; do
    case $c in
      "128 0 0") out+=C ;;
      "128 128 128") out+=o ;;
      *) out+="?" ;;
    esac
  done < <(colours "${points[@]}")
  seen=$out
}
bank_reads() { bank && [ "$seen" = "$1" ]; }

# The clock jumper at (139, 23): its cap over the left pins covers column 3, over the right ones 39.
cap() {  # sets seen to L, R, O (no cap) or ?
  local left right
  shot
  { read -r left; read -r right; } < <(colours "$((ox + 139 + 3)),$((oy + 32))" "$((ox + 139 + 39)),$((oy + 32))")
  if [ "$left" = "128 0 0" ] && [ "$right" = "128 128 128" ]; then seen=L
  elif [ "$right" = "128 0 0" ] && [ "$left" = "128 128 128" ]; then seen=R
  elif [ "$left" = "128 128 128" ] && [ "$right" = "128 128 128" ]; then seen=O
  else seen="?"; fi
}
cap_is() { cap && [ "$seen" = "$1" ]; }

# settings ITEM CAPTION: Alt+S and the item's letter, from whichever window has the focus, until
# the window CAPTION opens (a key lost while the window manager moves the focus is pressed again).
settings() {
  local try
  for try in 1 2 3; do
    key alt+s "$1"
    for _ in $(seq 1 20); do
      has_window "$2" && break 2
      sleep 0.1
    done
    key Escape 2>/dev/null || true  # a menu left open by a lost key
  done
  opened "$2"
}

# ---- the program; the pointer rests on a blank spot of the main window -----------------------------
"$program" >"$work/program.log" 2>&1 &
pid=$!
until_true 30 "no window 'Setup' appeared: $(cat "$work/program.log")" has_window Setup
main=$(visible_window Setup)
origin "$main"
xdotool mousemove $((ox + 5)) $((oy + 25))

# ---- 1. Esc on the help window opens "Base Address" pinned; typing sets the switches -----------------
help_title="Instructions for Settings utility"
until_true 15 "the help window did not come up" has_window "$help_title"
help=$(visible_window "$help_title")
for _ in $(seq 1 10); do
  timeout 5 xdotool windowactivate --sync "$help" >/dev/null 2>&1 || true
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$help" ] && break
  sleep 0.3
done
key Escape
until_true 10 "Esc did not hide the help window" no_window "$help_title"
opened "Base Address"
stays "Base Address" "the window opened from the help window is not pinned"
until_true 10 "the switches do not show 200 at the start" switches_read OOOOOOF
# The panel holds the focus; Tab enters the address field.
tab 1
key ctrl+a
xdotool type --delay 50 3f0
until_true 10 "typing 3f0 did not set the switches to 3F0" switches_read OFFFFFF
echo "ok: Esc on the help window opens 'Base Address' pinned; typing an address sets the switches"

# ---- 2. Tab to Next, Space: "IRQ Level"; Down, Down in its box closes jumper 2 (IRQ3) ----------------
tab 2
key space
opened "IRQ Level"
until_true 10 "Next did not close 'Base Address'" no_window "Base Address"
stays "IRQ Level" "the window opened by Next is not pinned"
until_true 10 "the IRQ bank is not all open at the start" bank_reads ooooooooooo
tab 1
key Down Down
until_true 10 "Down, Down in the IRQ box did not close jumper 2 alone" bank_reads oCooooooooo
echo "ok: Tab to Next and Space opens 'IRQ Level'; arrow keys in its box set the jumpers"

# ---- 3. Esc closes the window as Done does -----------------------------------------------------------
key Escape
until_true 10 "Esc did not close 'IRQ Level'" no_window "IRQ Level"
echo "ok: Esc closes a pop-up window"

# ---- 4. Alt+S, L: "Termination Load"; Alt+S, C from inside it: "CLKX1/CLKX4" -------------------------
timeout 5 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
settings l "Termination Load"
stays "Termination Load" "the window opened from the Settings menu is not pinned"
settings c "CLKX1/CLKX4"
until_true 10 "the clock cap is not on the left at the start" cap_is L
tab 1
key Down
until_true 10 "Down in the clock box did not move the cap to the right (X4)" cap_is R
echo "ok: Alt+S and an item open a pinned window, also from inside another pop-up window"

# ---- 5. Previous by Enter walks back to "Termination Load"; Done by Enter closes it ------------------
tab 1
key Return
opened "Termination Load"
until_true 10 "Previous did not close 'CLKX1/CLKX4'" no_window "CLKX1/CLKX4"
tab 4
key Return
until_true 10 "Enter on Done did not close 'Termination Load'" no_window "Termination Load"
echo "ok: Previous and Done answer the keyboard"

# ---- 6. The settings made stay: Alt+S, B shows 3F0 again; Esc; File, Exit ----------------------------
timeout 5 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
settings b "Base Address"
until_true 10 "'Base Address' no longer shows 3F0" switches_read OFFFFFF
key Escape
until_true 10 "Esc did not close 'Base Address'" no_window "Base Address"
exit_status="still running"
for try in 1 2 3; do
  timeout 5 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  key alt+f e
  for _ in $(seq 1 50); do
    if ! running; then
      exit_status=0
      wait "$pid" || exit_status=$?
      pid=""
      break 2
    fi
    sleep 0.1
  done
  key Escape 2>/dev/null || true
done
[ "$exit_status" = 0 ] || fail "File, Exit: exit status $exit_status; $(tail -n 20 "$work/program.log")"
echo "ok: the settings made by keys stay; File, Exit ends the program with exit code 0"
