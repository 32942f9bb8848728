#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. With a display it runs in the
# foreground. Without one (DISPLAY empty or not answering) it runs on a private X server
# with a window manager, and once its main window is up a screenshot of the screen is
# saved to build/screenshot.png and the program is ended.
set -euo pipefail
cd "$(dirname "$0")"

program=build/app/vela-setup
screenshot=build/screenshot.png

bash scripts/install-deps.sh

echo "==> Building build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if ! ninja -C build -t query vela-setup >/dev/null 2>&1; then
  echo "run.sh: $program does not exist yet: the build defines no vela-setup program to start." >&2
  exit 1
fi
cmake --build build -j 2 --target vela-setup

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

# show_and_capture PROGRAM SCREENSHOT: runs on the harness's display. Starts the program,
# waits for its main window (or, failing that, any window of it), lets it paint, saves the
# screen and ends the program.
show_and_capture() {
  local program=$1 screenshot=$2 timeout=${VELA_RUN_TIMEOUT:-30} pid window="" deadline status=0
  "$program" &
  pid=$!
  deadline=$((SECONDS + timeout))
  while [ -z "$window" ] && [ "$SECONDS" -lt "$deadline" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || status=$?
      echo "run.sh: $program ended with status $status before showing its main window." >&2
      return 1
    fi
    window=$(xdotool search --onlyvisible --name '^Setup$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] || sleep 0.2
  done
  if [ -z "$window" ]; then
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || true
    if [ -z "$window" ]; then
      echo "run.sh: no window of $program appeared within ${timeout}s." >&2
      status=1
    else
      echo "run.sh: the main window \"Setup\" did not appear within ${timeout}s;" \
        "the screenshot shows the windows the program has open." >&2
    fi
  fi
  sleep 1.5  # the first paint, and the help window that follows it
  if import -window root "$screenshot"; then
    echo "Screenshot saved to $screenshot"
  else
    echo "run.sh: the screenshot could not be taken." >&2
    status=1
  fi
  kill -TERM "$pid" 2>/dev/null || true
  deadline=$((SECONDS + 5))
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return "$status"
}
export -f show_and_capture

echo "==> No usable display: starting $program on a private X server"
exec tests/e2e/with-x.sh bash -c 'show_and_capture "$@"' show_and_capture "$program" "$screenshot"
