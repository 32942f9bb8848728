#!/usr/bin/env bash
# accessibility.sh PROGRAM: the program as a screen reader finds it. On a private D-Bus session,
# where the accessibility bus starts on demand, the program runs with assistive technology on
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) and accessibility.py drives it through that bus alone:
# the IRQ5 check box, the base-address field and switch block, the circles under the photograph.
# File, Exit then ends the program with exit code 0.
# Run through tests/e2e/with-x.sh (a display with a window manager).
set -euo pipefail

program=${1:?usage: accessibility.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)

# A session bus of our own: the accessibility bus and its registry start on it when first asked.
if [ -z "${VELA_A11Y_SESSION:-}" ]; then
  if ! command -v dbus-run-session >/dev/null 2>&1; then
    echo "FAIL: 'dbus-run-session' is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
  VELA_A11Y_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/accessibility.XXXXXX")
pid=""
failure_screenshot="${TMPDIR:-/tmp}/accessibility_failure.png"
source "$here/lib.sh"
require xdotool import
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing; run scripts/install-deps.sh"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "the accessibility bus (at-spi2-core) is missing; run scripts/install-deps.sh"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
pid=$!

if ! /usr/bin/python3 "$here/accessibility.py" "$(basename "$program")"; then
  echo "--- the program's output ---" >&2
  cat "$work/program.log" >&2
  fail "the program did not read as expected on the accessibility bus"
fi

main=$(visible_window Setup)
[ -n "$main" ] || fail "no window 'Setup' to end the program from"
exit_by_menu "$main"
[ "$exit_status" = 0 ] || fail "File, Exit ended the program with '$exit_status': $(cat "$work/program.log")"
echo "PASS: the circles, the IRQ5 check box and the switch block read as a screen reader hears them"
