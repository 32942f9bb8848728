#!/usr/bin/env bash
# main_window.sh PROGRAM: the main window as a user sees it. It opens maximised as "Setup" with a
# white background and the card photograph centred in it; File, Exit ends the program with exit
# code 0, and so does closing the window through the window manager (Alt+F4).
# Run through tests/e2e/with-x.sh (a display with a window manager).
set -euo pipefail

program=${1:?usage: main_window.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
photo="$here/../../resources/card-photo.jpg"
work=$(mktemp -d "${TMPDIR:-/tmp}/main_window.XXXXXX")
pid=""

# The form's fixed frame (sizeable border) and menu bar, as the program reckons its outer size.
frame_border=4
frame_caption=23
menu_bar=20
image_width=600
image_height=221
photo_width=599

source "$(dirname "$0")/lib.sh"
require xdotool xprop xwininfo import convert
[ -f "$photo" ] || fail "no photograph at $photo"

start_program() {
  "$program" >"$work/program.log" 2>&1 &
  pid=$!
}

# Prints the id of the visible window named exactly "Setup", waiting up to 30 s for it (a
# sanitizer build starts slowly).
wait_for_window() {
  wait_shown_seconds=30 wait_shown '^Setup$' "a visible window named 'Setup'"
}

# The help window comes up by itself shortly after start, in front of the photograph; its close
# box hides it.
dismiss_help() {
  local help="" title='^Instructions for Settings utility$'
  for _ in $(seq 1 100); do
    help=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) || true
    [ -n "$help" ] && break
    sleep 0.1
  done
  [ -n "$help" ] || fail "the help window did not come up within 10 s"
  activate "$help"
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 1 100); do
    [ -z "$(xdotool search --onlyvisible --name "$title" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "the help window's close box did not hide it"
}

# Prints "r g b" for each point "x,y" of an image file.
pixels() {
  local file=$1 format="" point
  shift
  for point in "$@"; do
    format+="%[fx:int(255*p{$point}.r+0.5)] %[fx:int(255*p{$point}.g+0.5)] %[fx:int(255*p{$point}.b+0.5)]\n"
  done
  convert "$file" -format "$format" info:
}

# close_with HOW WINDOW KEYS...: presses the keys in the running program's window and expects
# the program to end with exit code 0.
close_with() {
  local how=$1 window=$2 try key
  shift 2
  for try in 1 2 3; do
    activate "$window"
    for key in "$@"; do
      xdotool key --clearmodifiers "$key"
      sleep 0.5
    done
    wait_for_exit
    [ "$exit_status" != "still running" ] && break
    xdotool key Escape Escape 2>/dev/null || true  # a menu left open by a lost key
  done
  [ "$exit_status" = "0" ] || fail "$how: the program did not end with exit code 0 (status: $exit_status)"
  echo "ok: $how ends the program with exit code 0"
}

# 1. The window: maximised, white, the photograph centred.
start_program
window=$(wait_for_window)
dismiss_help

state=$(xprop -id "$window" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] ||
  fail "the window is not maximised: $state"

read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
info=$(xwininfo -id "$window")
window_x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
window_y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
window_width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
window_height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
echo "screen ${screen_width}x${screen_height}, window ${window_width}x${window_height} at $window_x,$window_y"
# Maximised under the window manager: the full width, the height less at most its title bar.
[ "$window_width" -ge $((screen_width - 10)) ] || fail "window width $window_width does not fill the screen"
[ "$window_height" -ge $((screen_height - 80)) ] || fail "window height $window_height does not fill the screen"

# Where the program centres the photograph: in its client area (below the menu bar), at half of
# the outer size (the window with its fixed frame) less the image's size, truncated.
client_x=$window_x
client_y=$((window_y + menu_bar))
outer_width=$((window_width + 2 * frame_border))
outer_height=$((window_height - menu_bar + frame_caption + frame_border + menu_bar))
image_x=$((client_x + (outer_width - image_width) / 2))
image_y=$((client_y + (outer_height - image_height) / 2))
echo "photograph expected at $image_x,$image_y"

# Points of the image (x, y), compared with photograph pixel (x * 599 div 600, y); none lies in a
# highlight circle's ellipse, where the circle tints the photograph.
image_points=("0,0" "599,0" "0,220" "599,220" "60,40" "150,120" "300,110" "420,60" "541,100" "28,190" "330,190")
screen_points=()
photo_points=()
for point in "${image_points[@]}"; do
  x=${point%,*}
  y=${point#*,}
  screen_points+=("$((image_x + x)),$((image_y + y))")
  photo_points+=("$((x * photo_width / image_width)),$y")
done
# White background: beside the photograph, above it and near the client area's corners.
white_points=("$((client_x + 5)),$((client_y + 5))" "$((image_x - 3)),$((image_y + 100))"
              "$((image_x + 300)),$((image_y - 3))" "$((image_x + image_width + 2)),$((image_y + 100))"
              "$((window_x + window_width - 6)),$((window_y + window_height - 6))")

pixels "$photo" "${photo_points[@]}" >"$work/photo.txt"
tolerance=12  # per channel, for two decodings of the same JPEG file
matched=false
for _ in $(seq 1 50); do  # the first paint may take a moment
  import -window root "$work/screen.png"
  pixels "$work/screen.png" "${screen_points[@]}" >"$work/screen.txt"
  if paste -d' ' "$work/screen.txt" "$work/photo.txt" | awk -v t="$tolerance" '
      function abs(v) { return v < 0 ? -v : v }
      { if (abs($1 - $4) > t || abs($2 - $5) > t || abs($3 - $6) > t) bad++ }
      END { exit bad > 0 }'; then
    matched=true
    break
  fi
  sleep 0.2
done
if ! $matched; then
  cp "$work/screen.png" "${TMPDIR:-/tmp}/main_window_failure.png" 2>/dev/null || true
  echo "screen (r g b) vs photograph at ${image_points[*]}:" >&2
  paste -d' ' "$work/screen.txt" "$work/photo.txt" >&2
  fail "the photograph is not where the centring puts it (screen saved to ${TMPDIR:-/tmp}/main_window_failure.png)"
fi
echo "ok: the photograph is drawn stretched at $image_x,$image_y"

pixels "$work/screen.png" "${white_points[@]}" >"$work/white.txt"
if grep -qv '^255 255 255$' "$work/white.txt"; then
  echo "points ${white_points[*]}:" >&2
  cat "$work/white.txt" >&2
  fail "the background is not white"
fi
echo "ok: the window is maximised with a white background"

# 2. File, Exit.
close_with "File, Exit" "$window" alt+f e

# 3. The window manager's close (the close box's action).
start_program
window=$(wait_for_window)
close_with "Closing the window" "$window" alt+F4
