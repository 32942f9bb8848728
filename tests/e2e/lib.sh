# lib.sh: helpers the end-to-end scripts share. A script sets `work` (its scratch folder) and
# `pid=""` first, and `failure_screenshot` (a file for the screen when a check fails) where it
# wants one, then does `source "$(dirname "$0")/lib.sh"`. Sourcing sets the EXIT trap.
#
#   fail MESSAGE...             prints "FAIL: MESSAGE" (saving the screen to $failure_screenshot
#                               when that is set) and ends the script with status 1
#   running                     true while the program $pid runs (an unreaped finished one counts
#                               as ended)
#   stop_program                TERM, up to 3 s, then KILL for the program; clears pid
#   cleanup                     the EXIT trap: stops the program, removes $work, keeps the status
#   wait_for_exit               waits up to 10 s for the program to end; sets exit_status to its
#                               exit code, or "still running"
#   exit_by_menu WINDOW [KEY]   File, Exit (KEY, default e) on the main window WINDOW through choose;
#                               sets exit_status to the program's exit code, or "still running"
#                               when it did not end within 10 s of a try
#   choose WINDOW MENU-KEY ITEM-KEY CHECK...
#                               a menu item by its keys: activates WINDOW, presses MENU-KEY, waits
#                               for the menu to show, presses ITEM-KEY, then runs CHECK (which may
#                               wait) until it succeeds; up to 3 tries, with Esc between them for a
#                               menu that a lost key left open; fails after the third
#   require TOOL...             fails unless every tool, DISPLAY and the executable $program are there
#   until_true SECONDS WHAT CMD...
#                               runs CMD every 0.2 s until it succeeds, or fails with WHAT and what
#                               the readings left in `seen`; with until_true_watches_program set,
#                               a program that ended fails it at once
#   active_is CAPTION           the window of exactly that caption is the active window
#   holds WHAT CMD...           CMD keeps succeeding for a second (a change that takes no longer
#                               would show), or fails with WHAT
#   visible_window CAPTION      prints the id of the visible window of exactly that caption
#   has_window / no_window CAPTION
#                               whether such a window is (not) shown
#   matching_window PATTERN     prints the id of a visible window whose caption matches, or nothing
#   appears PATTERN             true once a visible window's caption matches PATTERN, within 3 s
#   wait_shown TITLE WHAT [NOT-ID]
#                               waits up to 10 s (wait_shown_seconds) for a visible window matching
#                               TITLE (other than NOT-ID); prints its id
#   wait_hidden TITLE WHAT      waits up to 10 s for no visible window matching TITLE
#   activate WINDOW             makes the window the active one, retrying while the window manager
#                               settles
#   press WINDOW KEY...         the keys go to the window once it is active
#   geometry WINDOW             prints "x y width height" of its client area on the screen
#   origin WINDOW               sets ox, oy, ow and oh to the same
#   photograph_origin WINDOW    sets image_x and image_y, the screen place of the photograph on
#                               the main window WINDOW (image_width x image_height), centred as
#                               the program centres it
#   shot                        saves the screen to $work/screen.png
#   colours X,Y...              one line "r g b" per point of the last shot, read in one pass
#   save_screen NAME            with $shots set, saves the screen there as NAME
#
# Readers of the drawn settings panels, for the window whose client area origin last set; each
# takes a shot and leaves its reading in `seen`:
#   switches / switches_read WORD   the base-address switches A3..A9 (O on, F off, ? neither)
#   bank / bank_reads WORD          the IRQ jumpers 1..11 (C closed, o open, ? neither)
#   cap / cap_is L|R|O|?            the clock jumper's cap (left, right, none)

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${failure_screenshot:-}" ]; then
    import -window root "$failure_screenshot" 2>/dev/null &&
      echo "the screen saved to $failure_screenshot" >&2
  fi
  exit 1
}

running() {
  local state
  [ -n "$pid" ] || return 1
  state=$(awk '/^State:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

stop_program() {
  if running; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 30); do running || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  pid=""
}

wait_for_exit() {
  exit_status="still running"
  for _ in $(seq 1 100); do
    if ! running; then
      exit_status=0
      wait "$pid" || exit_status=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
}

# The program's shown windows, menus included, one id a line.
program_windows() { xdotool search --onlyvisible --pid "$pid" '' 2>/dev/null | sort || true; }

# menu_opened BEFORE: a window of the program shows that was not among BEFORE.
menu_opened() { [ -n "$(comm -13 <(echo "$1") <(program_windows))" ]; }

choose() {
  local window=$1 menu_key=$2 item_key=$3 try before
  shift 3
  for try in 1 2 3; do
    before=$(program_windows)
    timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$menu_key"
    for _ in $(seq 1 30); do
      if menu_opened "$before"; then
        xdotool key --clearmodifiers "$item_key"
        "$@" && return 0
        break
      fi
      sleep 0.1
    done
    running || return 1
    xdotool key Escape Escape 2>/dev/null || true  # a menu left open by a lost key
  done
  fail "$menu_key, $item_key on window $window did not lead to: $*"
}

exited() {
  wait_for_exit
  [ "$exit_status" != "still running" ]
}

exit_by_menu() {
  choose "$1" alt+f "${2:-e}" exited || true
}

cleanup() {
  local status=$?
  stop_program
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || fail "'$tool' is missing; run scripts/install-deps.sh"
  done
  [ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set; run through tests/e2e/with-x.sh"
  [ -x "$program" ] || fail "no program at $program"
}

seen=""
until_true() {
  local seconds=$1 what=$2 i
  shift 2
  seen=""
  for i in $(seq 1 $((seconds * 5))); do
    "$@" && return 0
    [ -z "${until_true_watches_program:-}" ] || running || fail "the program ended while waiting: $what"
    sleep 0.2
  done
  fail "$what (waited ${seconds} s${seen:+, saw $seen})"
}

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(visible_window "$1")" ]; }

holds() {
  local what=$1 _
  shift
  for _ in $(seq 1 10); do
    "$@" || fail "$what (saw $seen)"
    sleep 0.1
  done
}

visible_window() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
has_window() { [ -n "$(visible_window "$1")" ]; }
no_window() { [ -z "$(visible_window "$1")" ]; }

matching_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}

# within TRIES COMMAND...: true once COMMAND succeeds, tried every 0.1 s.
within() {
  local tries=$1 _
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
matches() { [ -n "$(matching_window "$1")" ]; }
matches_none() { [ -z "$(matching_window "$1")" ]; }

# appears PATTERN: true once a window matches, within 3 s; appears_gone: once none does, within 5 s.
appears() { within 30 matches "$1"; }
appears_gone() { within 50 matches_none "$1"; }

wait_shown() {
  local window="" deadline=$((SECONDS + ${wait_shown_seconds:-10}))
  while [ "$SECONDS" -lt "$deadline" ]; do
    window=$(matching_window "$1")
    [ -n "$window" ] && [ "$window" != "${3:-}" ] && break
    window=""
    running || fail "the program ended: $(cat "$work/program.log")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "$2 did not come up within ${wait_shown_seconds:-10} s"
  echo "$window"
}

# dismiss WINDOW PATTERN WHAT: presses Esc in WINDOW until no window matches PATTERN, giving
# each press 5 s, as a user presses again when a busy program let the first press go by.
dismiss() {
  local _
  for _ in 1 2 3; do
    matches_none "$2" && return 0
    press "$1" Escape
    appears_gone "$2" && return 0
  done
  fail "$3 is still shown after three presses of Esc"
}

wait_hidden() {
  within 100 matches_none "$1" || fail "$2 is still shown after 10 s"
}

activate() {
  local window=$1 deadline=$((SECONDS + 20))
  while [ "$SECONDS" -lt "$deadline" ]; do
    timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && return 0
    sleep 0.3
  done
  fail "could not activate window $window within 20 s"
}

press() {
  local window=$1
  shift
  activate "$window"
  xdotool key --clearmodifiers "$@"
}

geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}

origin() {
  local info
  info=$(xwininfo -id "$1")
  ox=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
  oy=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
  ow=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  oh=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
}

# The main window's fixed frame (sizeable border) and menu bar, by which the program reckons its
# outer size, and the photograph's size.
frame_border=4
frame_caption=23
menu_bar=20
image_width=600
image_height=221
photograph_origin() {
  local x y width height
  read -r x y width height < <(geometry "$1")
  image_x=$((x + (width + 2 * frame_border - image_width) / 2))
  image_y=$((y + menu_bar + (height + frame_caption + frame_border - image_height) / 2))
}

shot() { import -window root "$work/screen.png"; }

colours() {
  local format="" point
  for point in "$@"; do
    format+="%[fx:int(255*p{$point}.r+0.5)] %[fx:int(255*p{$point}.g+0.5)] %[fx:int(255*p{$point}.b+0.5)]\n"
  done
  convert "$work/screen.png" -format "$format" info:
}

save_screen() {
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  import -window root "$shots/$1"
}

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
