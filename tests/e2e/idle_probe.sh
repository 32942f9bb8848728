#!/usr/bin/env bash
# The first idle moment comes after the shown main window's first paint, as on the desktop the
# program was designed for: idle work (the supporter's set-up) does not hold the page back.
set -euo pipefail
probe="$1"
out=$(timeout 20 "$probe" 2>/dev/null)
if [ "$(printf '%s\n' "$out" | head -2 | tr '\n' ' ')" != "painted idle " ]; then
  echo "expected the paint before the idle moment; the probe said:"; printf '%s\n' "$out"; exit 1
fi
