#!/usr/bin/env bash
# wayland_session.sh PROGRAM MOVENOTICE: the program in a Wayland session, with Qt's Wayland
# platform installed and no platform named. Under a headless compositor (weston) with XWayland it
# runs on the X server: its main window is an X window there, and the pointer on a circle opens
# the circle's pop-up window. Without an X server it stops at once with a message that says why.
# Where the pop-up opens is not checked here: weston's window manager places the windows of X
# programs itself, whatever place a program asks for.
# Needs no display of its own (it starts the compositor); runs under tests/e2e/with-x.sh with the
# other end-to-end tests. The pointer moves through XTest (xte): the headless compositor has no
# pointer of its own, and XWayland cannot warp a pointer that does not exist.
set -euo pipefail

program=${1:?usage: wayland_session.sh PROGRAM MOVENOTICE}
move_notice=${2:?usage: wayland_session.sh PROGRAM MOVENOTICE}
work=$(mktemp -d "${TMPDIR:-/tmp}/wayland_session.XXXXXX")
pid=""
compositor=""

source "$(dirname "$0")/lib.sh"
require weston Xwayland xte xdotool xwininfo xdpyinfo
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  fail "Qt's Wayland platform is not installed (qt6-wayland); the test would prove nothing"
stop_compositor() {
  stop_program
  if [ -n "$compositor" ]; then
    kill -TERM "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap 'status=$?; stop_compositor; exit $status' EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p -m 1777 /tmp/.X11-unix
socket=wayland-vela-$$
unset QT_QPA_PLATFORM

# 1. No X server in the session: the program says why and stops, with status 1.
status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" "$program" >"$work/stop.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "without an X server the program ended with status $status: $(cat "$work/stop.log")"
grep -q "WAYLAND_DISPLAY=$socket" "$work/stop.log" && grep -q "DISPLAY is not set" "$work/stop.log" ||
  fail "the message does not say why the program stops: $(cat "$work/stop.log")"
echo "ok: without an X server the program stops and says why"

# 2. The compositor, and its X server, started on the first client.
weston --no-config --backend=headless-backend.so --width=1280 --height=1024 --xwayland \
  --socket="$socket" --log="$work/weston.log" >"$work/weston.out" 2>&1 &
compositor=$!
x_display=""
# The log appears a moment after weston starts; until then there is nothing to read.
for _ in $(seq 1 100); do
  x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null || true)
  [ -n "$x_display" ] && break
  kill -0 "$compositor" 2>/dev/null || fail "weston ended at start: $(tail -n 5 "$work/weston.log")"
  sleep 0.1
done
[ -n "$x_display" ] || fail "weston started no X server within 10 s"
export WAYLAND_DISPLAY=$socket DISPLAY=$x_display
until_true 20 "XWayland answers on $DISPLAY" xdpyinfo >/dev/null 2>&1

# 3. The program, with WAYLAND_DISPLAY and DISPLAY both set: its main window is on the X server.
"$program" >"$work/program.log" 2>&1 &
pid=$!
main=$(wait_shown '^Setup$' "the main window 'Setup' on the X display $DISPLAY")
echo "ok: the main window is an X window on XWayland ($DISPLAY)"

# 4. The pointer on a circle opens its window. weston moves the frames of the X windows it
# manages without telling the program where its window went (the notice a window manager owes a
# program that it moves); MoveNotice sends that notice, as other desktops' window managers do.
# The help window comes up by itself in front of the photograph; the close box in its title bar
# (weston's frame, above the window's top right corner) hides it.
# On a busy machine the frame may not be drawn yet when the window is: as a user would, click
# the close box again while the window stays.
help=$(wait_shown '^Instructions for Settings utility$' "the help window")
help_closed() {
  [ -z "$(matching_window '^Instructions for Settings utility$')" ] && return 0
  read -r help_x help_y help_width help_height < <(geometry "$help")
  xte "mousemove $((help_x + help_width - 14)) $((help_y - 14))" "mouseclick 1"
  appears_gone '^Instructions for Settings utility$'
}
until_true 30 "the help window is hidden after clicks on its close box" help_closed
photograph_origin "$main"
circle_x=$((image_x + 28))  # the circle over the first address switch
circle_y=$((image_y + 43))
# on_circle: the notice (again, should weston have moved the frame since), then the pointer from
# beside the photograph onto the circle; true once the circle's window is up.
on_circle() {
  "$move_notice" "$main"
  xte "mousemove $((image_x + 300)) $((image_y + image_height + 150))" "mousemove $circle_x $circle_y"
  sleep 0.5
  has_window "Base Address"
}
until_true_watches_program=1
until_true 10 "the circle's window 'Base Address' opens under the pointer" on_circle
popup=$(visible_window "Base Address")
read -r popup_x popup_y popup_width popup_height < <(geometry "$popup")
echo "ok: the pointer on a circle opens its window ($popup_width x $popup_height at $popup_x,$popup_y)"
