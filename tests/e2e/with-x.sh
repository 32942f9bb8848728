#!/usr/bin/env bash
# with-x.sh CMD...  runs CMD on a private X server (Xvfb, 1280x1024x24) with the openbox
# window manager, as a desktop would have it, and returns CMD's exit status.
# The server, the window manager and anything still running on the display are always
# ended afterwards, also when this script is interrupted. Needs no display, no D-Bus
# session and works as root.
#
# Environment: WITH_X_FIRST_DISPLAY (first display number tried, default 94),
#              WITH_X_TIMEOUT (seconds to wait for the server and the window manager, default 20).
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARG...]" >&2
  exit 2
fi

for tool in Xvfb openbox xdpyinfo xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with-x: '$tool' is missing; run scripts/install-deps.sh" >&2
    exit 2
  fi
done

first_display=${WITH_X_FIRST_DISPLAY:-94}
timeout=${WITH_X_TIMEOUT:-20}
work=$(mktemp -d "${TMPDIR:-/tmp}/with-x.XXXXXX")
# Every process started from here carries this mark, so the clean-up finds even those
# that left their parent behind.
export WITH_X_RUN_ID="$$-$RANDOM-$(date +%s%N)"
xvfb_pid=""
wm_pid=""
cmd_pid=""

log_tail() {  # log_tail NAME: shows the end of a helper's log after a failure
  [ -s "$work/$1.log" ] || return 0
  echo "--- last lines of $1's output ---" >&2
  tail -n 20 "$work/$1.log" >&2
}

own_pids() {  # the processes started under this harness, except this shell
  # Read with shell built-ins only: a helper program would carry the mark itself.
  local environ pid entry
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] && continue
    while IFS= read -r -d '' entry; do
      if [ "$entry" = "WITH_X_RUN_ID=$WITH_X_RUN_ID" ]; then
        echo "$pid"
        break
      fi
    done 2>/dev/null <"$environ" || true
  done
}

stop_pid() {  # stop_pid PID: TERM, a short grace period, then KILL
  local pid=$1 i
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for i in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

cleanup() {
  local status=$? pid
  trap - EXIT INT TERM HUP
  set +e
  stop_pid "$cmd_pid"
  for pid in $(own_pids); do kill -TERM "$pid" 2>/dev/null; done
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
  sleep 0.2
  for pid in $(own_pids); do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Start the server on the first free display number; another harness may take the same
# number at the same moment, so a server that dies at start moves on to the next one.
# A server whose files lie in another file system (a container or chroot beside this one)
# still answers on the shared abstract socket, so a number that answers is taken too.
display=""
n=$first_display
while [ "$n" -lt $((first_display + 50)) ]; do
  if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || xdpyinfo -display ":$n" >/dev/null 2>&1; then
    n=$((n + 1))
    continue
  fi
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/Xvfb.log" 2>&1 &
  xvfb_pid=$!
  deadline=$((SECONDS + timeout))
  while kill -0 "$xvfb_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    # The server that answers must be this one: the lock file names the server that holds the
    # number, and a harness that lost the race still sees the winner's server answer.
    if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ] &&
      xdpyinfo -display ":$n" >/dev/null 2>&1; then
      display=":$n"
      break
    fi
    sleep 0.1
  done
  [ -n "$display" ] && break
  if kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "with-x: Xvfb on :$n did not answer within ${timeout}s" >&2
    log_tail Xvfb
    exit 1
  fi
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  n=$((n + 1))
done
if [ -z "$display" ]; then
  echo "with-x: could not start Xvfb on any display from :$first_display to :$((n - 1))" >&2
  log_tail Xvfb
  exit 1
fi

export DISPLAY=$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Qt wants a private run-time directory; give it one of its own when there is none.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ] || [ ! -w "$XDG_RUNTIME_DIR" ]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
fi

# The system's default configuration, so that a user's own openbox settings change nothing.
wm_args=(--sm-disable)
[ -f /etc/xdg/openbox/rc.xml ] && wm_args+=(--config-file /etc/xdg/openbox/rc.xml)
openbox "${wm_args[@]}" >"$work/openbox.log" 2>&1 &
wm_pid=$!
deadline=$((SECONDS + timeout))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "with-x: openbox ended at start" >&2
    log_tail openbox
    exit 1
  fi
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "with-x: openbox did not become ready within ${timeout}s" >&2
    log_tail openbox
    exit 1
  fi
  sleep 0.1
done

# CMD runs in the background so that a signal reaches the clean-up at once; it keeps
# this script's standard input.
"$@" <&0 &
cmd_pid=$!
status=0
wait "$cmd_pid" || status=$?
cmd_pid=""
exit "$status"
