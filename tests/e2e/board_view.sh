#!/usr/bin/env bash
# board_view.sh PROGRAM: the highlight circles and their pop-up windows as a user meets them.
# The pointer on a circle opens its group's window, the pointer away closes it; from the circle
# into the window the window holds until the pointer leaves it; a click on the circle pins it;
# Alt+S and an item open a pinned window, and Next walks the groups in the menu's order.
# Run through tests/e2e/with-x.sh. With SHOTS set to a folder, screenshots of the lit circles
# and of every pop-up window are left there.
set -euo pipefail

program=${1:?usage: board_view.sh PROGRAM}
work=$(mktemp -d "${TMPDIR:-/tmp}/board_view.XXXXXX")
shots=${SHOTS:-}
pid=""

source "$(dirname "$0")/lib.sh"
# A failure leaves the screen in the screenshot folder, when there is one, without a note.
fail() {
  echo "FAIL: $*" >&2
  [ -n "$shots" ] && import -window root "$shots/failure.png" 2>/dev/null || true
  exit 1
}
require xdotool xwininfo xdpyinfo import
[ -z "$shots" ] || mkdir -p "$shots"

# The id of the visible window named exactly NAME, or nothing.
visible_window() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}

# wait_until DESCRIPTION COMMAND...: retries COMMAND for up to 10 s.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 1 100); do
    "$@" && return 0
    running || fail "the program ended while waiting for: $what"
    sleep 0.1
  done
  fail "not within 10 s: $what"
}
shown() { [ -n "$(visible_window "$1")" ]; }
hidden() { [ -z "$(visible_window "$1")" ]; }
# stays_shown NAME WHY: the window must not close within the next second.
stays_shown() {
  for _ in $(seq 1 10); do
    shown "$1" || fail "$2"
    sleep 0.1
  done
}

shot() {
  [ -n "$shots" ] && import -window root "$shots/$1.png"
  return 0
}

"$program" >"$work/program.log" 2>&1 &
pid=$!
wait_until "the main window 'Setup'" shown Setup
main=$(visible_window Setup)
photograph_origin "$main"
# A resting place for the pointer: the white background below the photograph.
away_x=$((image_x + 300))
away_y=$((image_y + image_height + 150))
xdotool mousemove "$away_x" "$away_y"

# 0. The help window, where the program has one, comes up by itself shortly after the start. Its
# Start button (Enter) opens the first circle's window, "Base Address", pinned; Done closes it.
help="Instructions for Settings utility"
for _ in $(seq 1 30); do
  shown "$help" && break
  sleep 0.1
done
if shown "$help"; then
  timeout 5 xdotool windowactivate --sync "$(visible_window "$help")" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Return
  wait_until "Start opens 'Base Address'" shown "Base Address"
  stays_shown "Base Address" "the window opened by Start is not pinned"
  read -r px py pw ph < <(geometry "$(visible_window "Base Address")")
  xdotool mousemove $((px + pw - 35)) $((py + ph - 32)) click 1
  wait_until "Done closes 'Base Address'" hidden "Base Address"
  xdotool mousemove "$away_x" "$away_y"
  echo "ok: Start in the help window opens the first circle's window pinned"
fi

# Circle centres on the photograph (left + width / 2, top + height / 2).
point() { echo "$((image_x + $1)) $((image_y + $2))"; }
load=$(point 541 45)
irq=$(point 248 147)

# 1. Onto a circle and away again.
xdotool mousemove $load
wait_until "'Termination Load' opens under the pointer" shown "Termination Load"
shot lit-full
xdotool mousemove "$away_x" "$away_y"
wait_until "'Termination Load' closes when the pointer goes away" hidden "Termination Load"
echo "ok: the pointer on a circle opens its group's window, away closes it"

# 2. From the circle into the window: held until the pointer leaves the window.
xdotool mousemove $irq
wait_until "'IRQ Level' opens" shown "IRQ Level"
popup=$(visible_window "IRQ Level")
read -r px py pw ph < <(geometry "$popup")
xdotool mousemove $((px + pw / 2)) $((py + ph - 35))  # between the buttons
xdotool mousemove $((px + 35)) $((py + ph - 32))      # onto Previous: still inside
xdotool mousemove $((px + pw - 35)) $((py + ph - 32)) # onto Done
shot held
stays_shown "IRQ Level" "the window closed when the pointer moved into it"
xdotool mousemove "$away_x" "$away_y"
wait_until "the held window closes when the pointer leaves it" hidden "IRQ Level"
echo "ok: from the circle into the window holds it; leaving the window closes it"

# 3. A click pins: the window stays when the pointer leaves; Done closes it.
xdotool mousemove $load
wait_until "'Termination Load' opens" shown "Termination Load"
xdotool click 1
xdotool mousemove "$away_x" "$away_y"
stays_shown "Termination Load" "the pinned window closed when the pointer left the circle"
popup=$(visible_window "Termination Load")
read -r px py pw ph < <(geometry "$popup")
xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
xdotool mousemove "$away_x" "$away_y"
stays_shown "Termination Load" "the pinned window closed when the pointer left it"
xdotool mousemove $((px + pw - 35)) $((py + ph - 32)) click 1
wait_until "Done closes the pinned window" hidden "Termination Load"
echo "ok: a click pins the window; Done closes it"

# 4. Alt+S, "&Base Address": pinned; Next walks the groups in the menu's order and wraps.
xdotool mousemove "$away_x" "$away_y"
for try in 1 2 3; do
  timeout 5 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+s b
  for _ in $(seq 1 20); do
    shown "Base Address" && break 2
    sleep 0.1
  done
  xdotool key Escape Escape 2>/dev/null || true  # a menu left open by a lost key
done
wait_until "Alt+S, B opens 'Base Address'" shown "Base Address"
shot base-address
for next in "IRQ Level" "Termination Load" "CLKX1/CLKX4" "Base Address"; do
  current=$(xdotool search --onlyvisible --name '^(Base Address|IRQ Level|Termination Load|CLKX1/CLKX4)$' | head -n 1)
  current_name=$(xdotool getwindowname "$current")
  read -r px py pw ph < <(geometry "$current")
  xdotool mousemove $((px + pw / 2)) $((py + ph - 32)) click 1
  wait_until "Next in '$current_name' opens '$next'" shown "$next"
  wait_until "Next closes '$current_name'" hidden "$current_name"
  shot "popup-${next//\//-}"
  xdotool mousemove "$away_x" "$away_y"
  stays_shown "$next" "'$next', opened by Next, is not pinned"
done
echo "ok: Alt+S opens a pinned window; Next walks Base Address, IRQ Level, Termination Load, CLKX1/CLKX4 and back"

# 5. File, Exit with a pop-up window open ends the program cleanly (exit code 0; a sanitizer
# build's program also reports its leaks through the exit code).
exit_by_menu "$main"
[ "$exit_status" = 0 ] || fail "File, Exit with a pop-up window open: exit status $exit_status; $(tail -n 20 "$work/program.log")"
echo "ok: File, Exit with a pop-up window open ends the program with exit code 0"
