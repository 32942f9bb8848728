#!/usr/bin/env bash
# card_page.sh PROGRAM: the card page as a user works it, with the real pointer and keyboard.
# The help window's Start opens the first circle's window; every circle group opens its pop-up
# window with its caption under the mouse, the eight base-address circles all the one "Base
# Address" window; then, with a window pinned by a click on its circle, typing an address moves the
# drawn switches and the feedback label, clicking the IRQ jumpers closes one at a time and names it
# in the box, and the clock jumper's cap walks on. What the drawings show is read from the screen's
# pixels, what a box shows through the clipboard.
# Run through tests/e2e/with-x.sh (a display with a window manager).
set -euo pipefail

program=${1:?usage: card_page.sh PROGRAM}
work=$(mktemp -d "${TMPDIR:-/tmp}/card_page.XXXXXX")
pid=""

# The main window's fixed frame and menu bar, as the program reckons its outer size, and the
# photograph's size: the photograph is centred by the same rule as in main_window.sh.
frame_border=4
frame_caption=23
menu_bar=20
image_width=600
image_height=221

failure_screenshot="${TMPDIR:-/tmp}/card_page_failure.png"
source "$(dirname "$0")/lib.sh"
require xdotool xwininfo xclip import convert
# The readings below leave what they saw last in `seen`, for until_true's message.

# ---- the program and its photograph ------------------------------------------------------------
"$program" >"$work/program.log" 2>&1 &
pid=$!
main=$(wait_shown_seconds=30 wait_shown '^Setup$' "the main window 'Setup'")
info=$(xwininfo -id "$main")
window_x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
window_y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
window_width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
window_height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
image_x=$((window_x + (window_width + 2 * frame_border - image_width) / 2))
image_y=$((window_y + menu_bar + (window_height + frame_caption + frame_border - image_height) / 2))
# A white spot of the main window that no pop-up window covers.
rest_x=$((window_x + 5))
rest_y=$((window_y + menu_bar + 5))

# Circles as "name left top width height caption", places on the photograph.
circles=(
  "Load 518 16 47 59 Termination Load" "Clock 266 44 23 19 CLKX1/CLKX4" "IRQ 196 110 105 75 IRQ Level"
  "Base1 8 148 41 21 Base Address" "Base2 8 109 41 21 Base Address" "Base3 8 71 41 21 Base Address"
  "Base4 8 33 41 21 Base Address" "Base5 309 148 41 21 Base Address" "Base6 309 109 41 21 Base Address"
  "Base7 309 71 41 21 Base Address" "Base8 309 33 41 21 Base Address"
)

# hover NAME: moves the pointer onto the centre of the circle NAME; sets caption.
hover() {
  local entry name left top width height
  for entry in "${circles[@]}"; do
    read -r name left top width height caption <<<"$entry"
    if [ "$name" = "$1" ]; then
      xdotool mousemove $((image_x + left + width / 2)) $((image_y + top + height / 2))
      return 0
    fi
  done
  fail "no circle $1"
}

# Moves the pointer off every circle and waits for the window CAPTION to close.
rest() {
  xdotool mousemove "$rest_x" "$rest_y"
  until_true 10 "window '$1' did not close when the pointer left its circle" no_window "$1"
}

# Closes the pinned window with its Done button (58 x 25, 64 from the right, 44 from the bottom).
done_button() {
  xdotool mousemove $((ox + ow - 64 + 29)) $((oy + oh - 44 + 12)) click 1
  until_true 10 "Done did not close the window '$pinned_caption'" no_window "$pinned_caption"
}

# ---- 0. The help window's Start opens the first circle's window -----------------------------------
# The help window comes up by itself over the photograph; Esc presses its Start, which opens and
# pins the window of the photograph's first circle, Base1.
help_title="Instructions for Settings utility"
until_true 15 "the help window did not come up" has_window "$help_title"
press "$(visible_window "$help_title")" Escape
until_true 10 "Esc did not hide the help window" no_window "$help_title"
until_true 10 "Start opened no 'Base Address' window" has_window "Base Address"
origin "$(visible_window "Base Address")"
pinned_caption="Base Address"
done_button
echo "ok: Start in the help window opens the first circle's window, Base Address"

# ---- 1. Every circle group opens its window ------------------------------------------------------
base_window=""
for entry in "${circles[@]}"; do
  name=${entry%% *}
  hover "$name"
  until_true 10 "hovering circle $name opened no window '$caption'" has_window "$caption"
  if [ "$caption" = "Base Address" ]; then
    id=$(visible_window "$caption")
    [ -z "$base_window" ] && base_window=$id
    [ "$id" = "$base_window" ] || fail "circle $name opened another 'Base Address' window ($id, not $base_window)"
  fi
  rest "$caption"
done
echo "ok: each circle opens its group's window; the eight base-address circles open one window"

# A click on a circle whose window was closed under the resting pointer (Esc) opens it pinned, as
# its Settings item does: no enter notice comes while the pointer stays on the circle.
hover IRQ
until_true 10 "hovering circle IRQ opened no window '$caption'" has_window "$caption"
until_true 10 "the window '$caption' did not take the focus" active_is "$caption"
xdotool key Escape
until_true 10 "Esc did not close '$caption'" no_window "$caption"
xdotool click 1
until_true 10 "a click on circle IRQ, the pointer resting, opened no window" has_window "$caption"
xdotool mousemove "$rest_x" "$rest_y"
holds "the window opened by the click closed when the pointer left (not pinned)" has_window "$caption"
origin "$(visible_window "$caption")"
pinned_caption=$caption
done_button
echo "ok: Esc, then a click on the circle without moving opens its window pinned"

# pin NAME: opens the circle's window and pins it with a click; sets ox, oy to its client area.
pin() {
  hover "$1"
  until_true 10 "no window '$caption'" has_window "$caption"
  xdotool click 1
  origin "$(visible_window "$caption")"
  pinned_caption=$caption
}

# box_text X Y: the text of the combo box whose field is at client point X, Y, copied by the user.
box_text() {
  xdotool mousemove $((ox + $1)) $((oy + $2)) click 1
  xdotool key --clearmodifiers ctrl+a ctrl+c
  xclip -o -selection clipboard 2>/dev/null
}

# ---- 2. Base Address: typing moves the switches and the feedback label ------------------------------
# The switch block stands at (88, 8) of the panel, turned clockwise: switch A3+i is the row at
# 9 + 14 i, its "ON" half at column 43 and its far half at column 30 of the block. White is the
# lever, grey the empty slot (switches in lib.sh reads them). The label lies at (8, 64), 73 x 17.
label_shows_text() {  # true when the feedback label has dark (text) pixels
  local mean
  mean=$(convert "$work/screen.png" -crop "73x17+$((ox + 8))+$((oy + 64))" -colorspace Gray -threshold 50% \
    -format "%[fx:mean]" info:)
  [ "$mean" != "1" ]
}
type_address() {
  xdotool mousemove $((ox + 24 + 20)) $((oy + 40 + 10)) click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 50 "$1"
}

pin Base1
until_true 10 "the switches do not show 200 at the start (A3-A8 on, A9 off)" switches_read OOOOOOF
label_shows_text && fail "the feedback label is not empty at the start"
type_address 3f0
until_true 10 "after typing 3f0 the switches do not show 3F0 (A3 on, A4-A9 off)" switches_read OFFFFFF
label_shows_text && fail "after typing 3f0 the feedback label is not empty"
type_address 201
until_true 10 "after typing 201 the switches do not show 200" switches_read OOOOOOF
label_shows_text || fail "after typing 201 the feedback label shows nothing (it should read 200)"
echo "ok: typing 3f0 and 201 sets the drawn switches and the feedback label"
done_button

# ---- 3. IRQ Level: the bank acts as one radio group with the box ------------------------------------
# Jumper k stands at (120, 17 k + 2) of the panel, 34 x 18; its middle is the cap (maroon) when
# closed and the grey base when open. The box's field is at (20, 21).
click_jumper() { xdotool mousemove $((ox + 137)) $((oy + 17 * $1 + 11)) click 1; }

pin IRQ
until_true 10 "the bank is not all open at the start" bank_reads ooooooooooo
click_jumper 2
until_true 10 "jumper 2 did not close alone" bank_reads oCooooooooo
got=$(box_text 40 31)
[ "$got" = "IRQ3" ] || fail "after closing jumper 2 the box reads '$got', not IRQ3"
click_jumper 7
until_true 10 "jumper 7 did not close alone" bank_reads ooooooCoooo
got=$(box_text 40 31)
[ "$got" = "IRQ10" ] || fail "after closing jumper 7 the box reads '$got', not IRQ10"
click_jumper 7
until_true 10 "clicking the closed jumper 7 did not open it" bank_reads ooooooooooo
got=$(box_text 40 31)
[ "$got" = "None" ] || fail "after opening jumper 7 the box reads '$got', not None"
# From the words: the user types an item into the box and confirms it.
box_text 40 31 >/dev/null
xdotool type --delay 50 IRQ15
xdotool key Return
until_true 10 "choosing IRQ15 in the box did not close jumper 11 alone" bank_reads ooooooooooC
echo "ok: IRQ jumpers and the box follow each other"
# A double-click on jumper 3 (IRQ4) changes it once: closed, the box reads IRQ4.
xdotool mousemove $((ox + 137)) $((oy + 17 * 3 + 11)) click --repeat 2 --delay 80 1
until_true 10 "after a double-click on jumper 3 it is not closed alone" bank_reads ooCoooooooo
holds "after a double-click on jumper 3 it did not stay closed alone" bank_reads ooCoooooooo
got=$(box_text 40 31)
[ "$got" = "IRQ4" ] || fail "after a double-click on jumper 3 the box reads '$got', not IRQ4"
echo "ok: a double-click on an IRQ jumper changes it once"
done_button

# ---- 4. CLKX1/CLKX4: three clicks walk the cap ------------------------------------------------------
# The jumper stands at (139, 23), 43 x 18, upright: the cap over the left and middle pins covers
# column 3, over the middle and right pins column 39. The box's field is at (15, 20).

pin Clock
until_true 10 "the clock cap is not on the left at the start" cap_is L
for step in "R X4" "O X1" "L X1"; do
  read -r state text <<<"$step"
  xdotool mousemove $((ox + 139 + 21)) $((oy + 23 + 9)) click 1
  until_true 10 "the clock cap did not move to $state" cap_is "$state"
  got=$(box_text 55 30)
  [ "$got" = "$text" ] || fail "with the cap at $state the box reads '$got', not $text"
done
echo "ok: three clicks on the clock jumper read X4, X1 (cap off), X1"
xdotool mousemove $((ox + 139 + 21)) $((oy + 23 + 9)) click --repeat 2 --delay 80 1
until_true 10 "after a double-click the clock cap is not on the right" cap_is R
holds "after a double-click the clock cap did not stay on the right" cap_is R
got=$(box_text 55 30)
[ "$got" = "X4" ] || fail "after a double-click on the clock jumper the box reads '$got', not X4"
echo "ok: a double-click on the clock jumper moves the cap one step"
done_button

# ---- 5. File, Exit ends the program cleanly after all this ------------------------------------------
running || fail "the program ended during the test: $(cat "$work/program.log")"
exit_by_menu "$main"
[ "$exit_status" = "0" ] || fail "File, Exit did not end the program with exit code 0 (status: $exit_status): $(tail -n 30 "$work/program.log")"
echo "ok: File, Exit ends the program with exit code 0"
