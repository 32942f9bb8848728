#!/usr/bin/env bash
# scale_200.sh PROGRAM: at Qt's scale factor 2 the program is the program at 1:1, twice as big.
# It runs once at 1 and once at 2; each time the help window's Start opens the first circle's
# window ("Base Address", pinned), Esc closes it again. At 2:
#   - that window is exactly twice the size;
#   - the switch block drawn in it is made of 2 x 2 blocks, and but for its text the 1:1 pixels;
#     the photograph with its circles is the 1:1 pixels with each pixel a 2 x 2 block;
#   - the header line across the main window is text drawn at device resolution (not made of
#     2 x 2 blocks), twice the size, its edges smoothed as at 1:1;
#   - the pointer on a circle, at twice its 1:1 place on the screen, opens its window.
# Run through tests/e2e/with-x.sh. With SHOTS set to a folder, the screens are left there.
set -euo pipefail

program=${1:?usage: scale_200.sh PROGRAM}
work=$(mktemp -d "${TMPDIR:-/tmp}/scale_200.XXXXXX")
shots=${SHOTS:-}
pid=""
failure_screenshot=${shots:+$shots/failure.png}

# The form's fixed frame (sizeable border) and menu bar, as the program reckons its outer size,
# and the photograph, in the program's own (1:1) pixels.
frame_border=4
frame_caption=23
menu_bar=20
image_width=600
image_height=221
# The switch block in the base-address panel, which lies at the window's client origin, and its
# text, turned with it (the label band, "ON"): text in a drawing is drawn as Qt draws text for the
# screen's scale (unhinted on a scaled screen), so its 1:1 pixels differ between the two runs.
block="61x102+88+8"
block_text=("23x102+0+0" "13x24+48+0")
# The header line: below the menu bar, across the main window.
header_height=30

source "$(dirname "$0")/lib.sh"
require xdotool xwininfo import convert compare
[ -z "$shots" ] || mkdir -p "$shots"

help="Instructions for Settings utility"

# crop NAME GEOMETRY: cuts GEOMETRY (WxH+X+Y) out of the last shot into $work/NAME.png.
crop() { convert "$work/screen.png" -crop "$2" +repage "$work/$1.png"; }
# scaled GEOMETRY FACTOR: the geometry with every number multiplied, offsets from (ox, oy).
scaled() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  echo "$((w * $2))x$((h * $2))+$((ox + x * $2))+$((oy + y * $2))"
}
# differing A B: the number of pixels in which two pictures of one size differ.
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
# blocks_of NAME REFERENCE: the shot's NAME equals REFERENCE (1:1) with each pixel doubled.
blocks_of() {
  convert "$work/$2.png" -sample 200% "$work/$2-x2.png"
  seen=$(differing "$1" "$2-x2")
  [ "$seen" = 0 ]
}
# in_blocks NAME: NAME is made of 2 x 2 blocks of one colour each.
in_blocks() {
  convert "$work/$1.png" -sample 50% -sample 200% "$work/$1-blocks.png"
  seen=$(differing "$1" "$1-blocks")
  [ "$seen" = 0 ]
}
# without_text NAME FACTOR: NAME, a switch block at FACTOR, with its text painted over, to NAME-drawing.
without_text() {
  local area w h x y draws=()
  for area in "${block_text[@]}"; do
    IFS='x+' read -r w h x y <<<"$area"
    draws+=(-draw "rectangle $((x * $2)),$((y * $2)) $(((x + w) * $2 - 1)),$(((y + h) * $2 - 1))")
  done
  convert "$work/$1.png" -fill magenta "${draws[@]}" "$work/$1-drawing.png"
}
# shades NAME: the number of colours in NAME; text on a plain background with smoothed edges
# has many, aliased text two.
shades() { convert "$work/$1.png" -format %k info:; }

# run SCALE: starts the program at that scale factor, opens "Base Address" through the help
# window, leaves in $work the window's size (size-SCALE), and after Esc the main window's id in
# `main` and its client area in `main_origin`.
run() {
  local scale=$1 window
  QT_SCALE_FACTOR=$scale "$program" >"$work/program.log" 2>&1 &
  pid=$!
  main=$(wait_shown '^Setup$' "the main window at scale $scale")
  xdotool mousemove 5 5
  window=$(wait_shown "^$help\$" "the help window at scale $scale")
  press "$window" Return
  window=$(wait_shown '^Base Address$' "'Base Address' at scale $scale")
  origin "$window"
  echo "$ow $oh" >"$work/size-$scale"
  if [ "$scale" = 1 ]; then
    until_true 10 "the switch block drawn at 1:1" switches_read OOOOOOF
    crop block-1 "$(scaled "$block" 1)"
    without_text block-1 1
  else
    until_true 10 "the switch block at scale 2 in 2 x 2 blocks, its drawing the 1:1 one" \
      eval 'shot && crop block-2 "$(scaled "$block" 2)" && in_blocks block-2 &&
        without_text block-2 2 && blocks_of block-2-drawing block-1-drawing'
  fi
  save_screen "base-address-$scale.png"
  dismiss "$window" '^Base Address$' "'Base Address' after Esc at scale $scale"
  origin "$main"
  main_origin="$ox $oy $ow $oh"
}

# photograph SCALE: the photograph's place on the screen, from the main window's client area.
photograph() {
  local s=$1 outer_width outer_height
  read -r ox oy ow oh <<<"$main_origin"
  outer_width=$((ow / s + 2 * frame_border))
  outer_height=$((oh / s + frame_caption + frame_border))
  echo "${image_width}x${image_height}+$(((outer_width - image_width) / 2))+$((menu_bar + (outer_height - image_height) / 2))"
}

# settled NAME GEOMETRY: a new shot's GEOMETRY, cut to NAME, is as it was in the shot before.
settled() {
  [ -f "$work/$1.png" ] && mv "$work/$1.png" "$work/$1-before.png"
  shot && crop "$1" "$2" && [ -f "$work/$1-before.png" ] && [ "$(differing "$1" "$1-before")" = 0 ]
}

# 1. At 1:1: the drawing, the photograph and the header line as references.
run 1
until_true 10 "the photograph at 1:1 painted after Esc" settled photo-1 "$(scaled "$(photograph 1)" 1)"
read -r ox oy ow oh <<<"$main_origin"
crop header-1 "$(scaled "${ow}x${header_height}+0+${menu_bar}" 1)"
header_1=$(convert "$work/header-1.png" -trim -format "%w %h" info:)
[ "$(shades header-1)" -gt 8 ] || fail "the header line at 1:1 has $(shades header-1) colours: its edges are not smoothed"
stop_program

# 2. At 2.
run 2
read -r w1 h1 <"$work/size-1"
read -r w2 h2 <"$work/size-2"
[ "$w2 $h2" = "$((2 * w1)) $((2 * h1))" ] ||
  fail "'Base Address' is ${w2}x${h2} at scale 2, ${w1}x${h1} at 1:1"
echo "ok: 'Base Address' is twice the size (${w2}x${h2}); its switch block is made of 2 x 2 blocks, the 1:1 drawing but for its text"

geometry=$(photograph 2)
until_true 10 "the photograph with its circles at scale 2 as the 1:1 one in 2 x 2 blocks" \
  eval 'shot && crop photo-2 "$(scaled "$geometry" 2)" && blocks_of photo-2 photo-1'
save_screen main-2.png
echo "ok: the photograph with its circles is the 1:1 picture in 2 x 2 blocks"

read -r ox oy ow oh <<<"$main_origin"
crop header-2 "$(scaled "$((ow / 2))x${header_height}+0+${menu_bar}" 2)"
convert "$work/header-2.png" -sample 50% -sample 200% "$work/header-2-blocks.png"
uneven=$(differing header-2 header-2-blocks)
[ "$uneven" -gt 100 ] || fail "the header line at scale 2 is made of 2 x 2 blocks ($uneven pixels differ from them)"
read -r hw1 hh1 <<<"$header_1"
read -r hw2 hh2 <<<"$(convert "$work/header-2.png" -trim -format "%w %h" info:)"
[ $((hw2 - 2 * hw1)) -le 8 ] && [ $((2 * hw1 - hw2)) -le 8 ] && [ $((hh2 - 2 * hh1)) -le 6 ] &&
  [ $((2 * hh1 - hh2)) -le 6 ] || fail "the header's text is ${hw2}x${hh2} at scale 2, ${hw1}x${hh1} at 1:1"
[ "$(shades header-2)" -gt 8 ] || fail "the header line at scale 2 has $(shades header-2) colours: its edges are not smoothed"
echo "ok: the header line is drawn at device resolution ($uneven pixels off the 2 x 2 blocks), ${hw2}x${hh2} against ${hw1}x${hh1}, its edges smoothed ($(shades header-1) and $(shades header-2) colours)"

# The circle "Load" (its middle at (541, 45) of the photograph) at twice its 1:1 place.
IFS='x+' read -r _ _ px py <<<"$geometry"
xdotool mousemove $((ox + 2 * (px + 541))) $((oy + 2 * (py + 45)))
until_true_watches_program=1 until_true 10 "'Termination Load' opens under the pointer at scale 2" has_window "Termination Load"
xdotool mousemove $((ox + 2 * (px + 300))) $((oy + 2 * (py + image_height) + 40))  # below the photograph
until_true 10 "'Termination Load' closes when the pointer goes away at scale 2" no_window "Termination Load"
echo "ok: the pointer on a circle opens its window at scale 2, away closes it"

# File, Exit ends the program with exit code 0 (a sanitizer build's program reports what it found
# through the exit code).
exit_by_menu "$main"
[ "$exit_status" = 0 ] || fail "File, Exit at scale 2: exit status $exit_status; $(tail -n 20 "$work/program.log")"
echo "ok: File, Exit at scale 2 ends the program with exit code 0"
