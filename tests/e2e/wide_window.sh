#!/usr/bin/env bash
# wide_window.sh PROGRAM: windows wider than one of the program's pictures may be (16,384
# pixels) paint without an error box and leave the program usable.
# - The main window, un-maximised by a double click on its title bar and made 17,000 pixels wide
#   through the window manager, shows the photograph in its middle; no box comes up (a circle's
#   window opening under the pointer shows the program idle after the paint); made wider again
#   it paints again, and File, Exit ends the program with exit code 0.
# - At a scale factor of 0.07 the maximised main window is over 18,000 of the program's pixels
#   wide: it comes up without a box, and Alt+F4 ends the program with exit code 0.
# Run through tests/e2e/with-x.sh.
set -euo pipefail

program=${1:?usage: wide_window.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
photo="$here/../../resources/card-photo.jpg"
work=$(mktemp -d "${TMPDIR:-/tmp}/wide_window.XXXXXX")
pid=""
main_title='^Setup$'  # also the caption of the program's error boxes
help_title='^Instructions for Settings utility$'
source "$(dirname "$0")/lib.sh"
require xdotool xprop xwininfo import convert
[ -f "$photo" ] || fail "no photograph at $photo"
until_true_watches_program=1

start_program() {
  env "$@" "$program" >"$work/program.log" 2>&1 &
  pid=$!
  main=$(timeout 30 xdotool search --sync --onlyvisible --name "$main_title" 2>/dev/null | head -n 1) || true
  [ -n "$main" ] || fail "no main window 'Setup' within 30 s: $(cat "$work/program.log")"
}

# The windows captioned "Setup": the main window alone, or it and error boxes.
only_the_main_window() {
  seen=$(xdotool search --onlyvisible --name "$main_title" 2>/dev/null | wc -l)
  [ "$seen" -eq 1 ]
}

not_maximised() {
  seen=$(xprop -id "$main" _NET_WM_STATE)
  [[ $seen != *MAXIMIZED* ]]
}

# is_placed WIDTH LEFT: the main window's client area has that width and left edge.
is_placed() {
  local x y w h
  read -r x y w h <<<"$(geometry "$main")"
  seen="${w} wide at $x"
  [ "$w" -eq "$1" ] && [ "$x" -eq "$2" ]
}

# Points of the photograph (x, y) and the photograph file's pixel (x * 599 div 600, y) at each.
image_points=("60,40" "150,120" "300,110" "420,60" "330,190")
photo_points=()
for point in "${image_points[@]}"; do photo_points+=("$((${point%,*} * 599 / image_width)),${point#*,}"); done
format=""
for point in "${photo_points[@]}"; do
  format+="%[fx:int(255*p{$point}.r+0.5)] %[fx:int(255*p{$point}.g+0.5)] %[fx:int(255*p{$point}.b+0.5)]\n"
done
convert "$photo" -format "$format" info: >"$work/photo.txt"

# The photograph is drawn where the program centres it in the main window.
photo_shown() {
  local point screen_points=()
  photograph_origin "$main"
  for point in "${image_points[@]}"; do screen_points+=("$((image_x + ${point%,*})),$((image_y + ${point#*,}))"); done
  shot
  colours "${screen_points[@]}" >"$work/screen.txt"
  seen=$(paste -d' ' "$work/screen.txt" "$work/photo.txt" | tr '\n' ';')
  paste -d' ' "$work/screen.txt" "$work/photo.txt" | awk '
    function abs(v) { return v < 0 ? -v : v }
    { if (abs($1 - $4) > 12 || abs($2 - $5) > 12 || abs($3 - $6) > 12) bad++ }
    END { exit bad > 0 }'
}

# widen WIDTH: the window manager sizes the main window and puts its middle on the screen.
widen() {
  local left=$((640 - $1 / 2))
  xdotool windowsize "$main" "$1" 600
  xdotool windowmove "$main" "$left" 100
  until_true 10 "the main window is $1 wide at $left" is_placed "$1" "$left"
  until_true 10 "the photograph in the middle of the $1 pixel wide window" photo_shown
}

# The program has been idle since the paint: the pointer on the IRQ circle opens its window.
idle_after_paint() {
  photograph_origin "$main"
  xdotool mousemove $((image_x + 248)) $((image_y + 147))
  wait_shown '^IRQ Level$' "the IRQ circle's window under the pointer" >/dev/null
  xdotool mousemove 640 900
  wait_hidden '^IRQ Level$' "the IRQ circle's window with the pointer away"
}

# 1. The main window made wider than a picture may be, twice.
start_program
help=$(wait_shown "$help_title" "the help window")
press "$help" alt+F4
wait_hidden "$help_title" "the help window after its close box"
read -r x y w h <<<"$(geometry "$main")"
xdotool mousemove $((x + w / 2)) $((y - 8)) click --repeat 2 --delay 100 1
until_true 10 "the title bar's double click un-maximises the main window" not_maximised
widen 17000
idle_after_paint
only_the_main_window || fail "an error box came up with the 17,000 pixel wide window ($seen windows 'Setup')"
echo "ok: the main window 17,000 pixels wide shows the photograph and no box"
widen 17500
idle_after_paint
only_the_main_window || fail "an error box came up when the window was widened again ($seen windows 'Setup')"
echo "ok: widened again it paints again, without a box"
exit_by_menu "$main"
[ "$exit_status" = 0 ] || fail "File, Exit: the program did not end with exit code 0 ($exit_status): $(cat "$work/program.log")"
echo "ok: File, Exit ends the program with exit code 0"

# 2. A screen scale that makes the maximised window over 18,000 of the program's pixels wide. The
# help window comes after the first idle moment, where an error of the first paint would show.
start_program QT_SCALE_FACTOR=0.07
wait_shown "$help_title" "the help window at scale 0.07" >/dev/null
only_the_main_window || fail "an error box came up at start at scale 0.07 ($seen windows 'Setup')"
press "$main" alt+F4
wait_for_exit
[ "$exit_status" = 0 ] || fail "Alt+F4 at scale 0.07: the program did not end with exit code 0 ($exit_status)"
echo "ok: at scale 0.07 the program starts without a box and Alt+F4 ends it"
