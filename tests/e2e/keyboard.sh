#!/usr/bin/env bash
# keyboard.sh PROGRAM: every setting made without the mouse. Esc on the help window opens "Base
# Address" pinned; Tab reaches the address field, typing sets the drawn switches; Tab to Next and
# Space opens "IRQ Level"; arrow keys in its box close a jumper; Esc closes the window as Done does;
# Alt+S and an item on the main window open a group's window pinned (the pop-up windows have no
# menu bar), beside one already pinned; Previous and Done answer Enter. What the windows do is read
# from their titles, what the drawings show from the screen's pixels. The pointer rests on a blank
# spot of the main window throughout.
# Run through tests/e2e/with-x.sh (a display with a window manager).
set -euo pipefail

program=${1:?usage: keyboard.sh PROGRAM}
work=$(mktemp -d "${TMPDIR:-/tmp}/keyboard.XXXXXX")
pid=""

failure_screenshot="${TMPDIR:-/tmp}/keyboard_failure.png"
until_true_watches_program=1
source "$(dirname "$0")/lib.sh"
require xdotool xwininfo import convert

# The readings below leave what they saw last in `seen`, for until_true's message.
# stays CAPTION WHY: the window must stay open for the next second.
stays() {
  for _ in $(seq 1 10); do
    has_window "$1" || fail "$2"
    sleep 0.1
  done
}

# opened CAPTION: waits for the window to open and take the focus (keys pressed before the window
# manager hands it over go elsewhere), then takes its place as the window keys act on.
opened() {
  until_true 10 "no window '$1' opened" has_window "$1"
  until_true 10 "the window '$1' did not take the focus" active_is "$1"
  origin "$(visible_window "$1")"
}

key() { xdotool key --clearmodifiers "$@"; }
tab() { local i; for i in $(seq 1 "$1"); do key Tab; done; }

# settings ITEM CAPTION: Alt+S and the item's letter on the main window (the pop-up windows have
# no menu bar), until the window CAPTION opens; then it has the focus.
settings() {
  choose "$main" alt+s "$1" appears "^$2\$"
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
press "$(visible_window "$help_title")" Escape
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
tab 3  # the explanation, Previous, Next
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

# ---- 4. Alt+S, L: "Termination Load"; Alt+S, C back on the main window: "CLKX1/CLKX4" beside it ---
settings l "Termination Load"
stays "Termination Load" "the window opened from the Settings menu is not pinned"
settings c "CLKX1/CLKX4"
has_window "Termination Load" || fail "opening 'CLKX1/CLKX4' from the menu closed 'Termination Load'"
until_true 10 "the clock cap is not on the left at the start" cap_is L
tab 1
key Down
until_true 10 "Down in the clock box did not move the cap to the right (X4)" cap_is R
echo "ok: Alt+S and an item on the main window open a pinned window; another one pinned stays open"

# ---- 5. Previous by Enter walks back to "Termination Load"; Done by Enter closes it ------------------
tab 2  # the explanation, Previous
key Return
opened "Termination Load"
until_true 10 "Previous did not close 'CLKX1/CLKX4'" no_window "CLKX1/CLKX4"
tab 5  # the box, the explanation, Previous, Next, Done
key Return
until_true 10 "Enter on Done did not close 'Termination Load'" no_window "Termination Load"
echo "ok: Previous and Done answer the keyboard"

# ---- 6. The settings made stay: Alt+S, B shows 3F0 again; Esc; File, Exit ----------------------------
settings b "Base Address"
until_true 10 "'Base Address' no longer shows 3F0" switches_read OFFFFFF
key Escape
until_true 10 "Esc did not close 'Base Address'" no_window "Base Address"
exit_by_menu "$main"
[ "$exit_status" = 0 ] || fail "File, Exit: exit status $exit_status; $(tail -n 20 "$work/program.log")"
echo "ok: the settings made by keys stay; File, Exit ends the program with exit code 0"
