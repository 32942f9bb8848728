#!/usr/bin/env bash
# install-test.sh [DEB]: the Debian package installed into a fresh Debian 12 root, used and
# removed, as a user of a new machine would. It makes the package from build/ (or takes DEB),
# makes a minimal bookworm root with debootstrap, installs the package there with
# `apt-get install ./vela-setup_*.deb` (so apt brings in what the package depends on, and
# nothing the build machine happens to have counts), starts the menu entry's Exec line in that
# root on a private X server with a window manager (tests/e2e/with-x.sh), waits for the main
# window "Setup", ends the program with File, Exit, removes the package and checks that none of
# its files is left. Needs root and the Debian mirror; takes a few minutes, most of it debootstrap.
# Environment: MIRROR (default http://deb.debian.org/debian), KEEP_ROOT=1 keeps the root.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
app_id=org.velasetup.VelaSetup

# On the display: the program started in ROOT from the menu entry, then File, Exit.
if [ "${1:-}" = --on-display ]; then
  root=$2
  work=$(mktemp -d "${TMPDIR:-/tmp}/install-test-x.XXXXXX")
  pid=""
  program="$root/usr/bin/vela-setup"
  source "$top/tests/e2e/lib.sh"
  require xdotool xwininfo
  exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app_id.desktop")
  [ -n "$exec_line" ] || fail "the menu entry has no Exec line"
  # The root sees the display's socket; its own run-time folder for Qt.
  mkdir -p "$root/tmp/.X11-unix" "$root/run/user/0"
  chmod 700 "$root/run/user/0"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  trap 'status=$?; stop_program; umount "$root/tmp/.X11-unix" 2>/dev/null || true; rm -rf "$work"; exit $status' EXIT
  chroot "$root" /usr/bin/env -i DISPLAY="$DISPLAY" HOME=/root XDG_RUNTIME_DIR=/run/user/0 \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 /bin/sh -c "exec $exec_line" >"$work/program.log" 2>&1 &
  pid=$!
  main=$(wait_shown '^Setup$' "the main window 'Setup' of the installed program")
  echo "ok: Exec=$exec_line in the fresh root shows the main window"
  exit_by_menu "$main"
  [ "$exit_status" = 0 ] || fail "File, Exit: the program's exit status is $exit_status: $(cat "$work/program.log")"
  echo "ok: File, Exit ends it with status 0"
  exit 0
fi

[ "$(id -u)" -eq 0 ] || { echo "install-test: needs root (debootstrap, chroot)" >&2; exit 1; }
for tool in debootstrap dpkg-deb chroot; do
  command -v "$tool" >/dev/null || { echo "install-test: '$tool' is missing; run scripts/install-deps.sh" >&2; exit 1; }
done
deb=${1:-}
if [ -z "$deb" ]; then
  echo "==> Making the package"
  cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
  cmake --build "$top/build" -j 2
  cmake --build "$top/build" --target package
  deb=$(ls -t "$top"/build/vela-setup_*.deb | head -n 1)
fi
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")

root=$(mktemp -d "${TMPDIR:-/tmp}/install-test-root.XXXXXX")
mounted=()
cleanup() {
  local status=$? m
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
  if [ "${KEEP_ROOT:-}" = 1 ]; then echo "the root is kept in $root"; else rm -rf --one-file-system "$root"; fi
  exit "$status"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "==> A fresh Debian 12 root in $root"
debootstrap --variant=minbase bookworm "$root" "${MIRROR:-http://deb.debian.org/debian}" >"$root.debootstrap.log" 2>&1 ||
  { tail -n 20 "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; fail "debootstrap failed"; }
rm -f "$root.debootstrap.log"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
cp /etc/resolv.conf "$root/etc/resolv.conf"

echo "==> apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
chroot "$root" /bin/sh -c "cd /tmp && apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o APT::Sandbox::User=root ./$(basename "$deb")" ||
  fail "the package did not install"
chroot "$root" dpkg-query -W -f='${Status}\n' vela-setup | grep -q 'install ok installed' || fail "dpkg does not list the package as installed"
echo "ok: installed with what it depends on"

"$top/tests/e2e/with-x.sh" "$0" --on-display "$root"

echo "==> apt-get remove vela-setup"
chroot "$root" /bin/sh -c "DEBIAN_FRONTEND=noninteractive apt-get remove -y -q vela-setup" || fail "the package did not go away"
left=""
while read -r path; do
  path=${path#./}
  [ -n "$path" ] || continue
  if [ -e "$root/$path" ] && [ ! -d "$root/$path" ]; then left+=" /$path"; fi
  case $path in usr/share/doc/vela-setup/ | */$app_id* ) [ -e "$root/$path" ] && left+=" /$path" ;; esac
done < <(dpkg-deb -c "$deb" | awk '{ print $6 }')
[ -z "$left" ] || fail "files of the package left after its removal:$left"
! chroot "$root" dpkg-query -W -f='${Status}\n' vela-setup 2>/dev/null | grep -q 'installed' ||
  fail "dpkg still lists the package as installed"
echo "ok: removed, and none of its files is left"
