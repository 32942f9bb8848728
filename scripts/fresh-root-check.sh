#!/usr/bin/env bash
# fresh-root-check.sh [COMMAND]
# Runs COMMAND (default: "./run.sh && ./test.sh") as root in a clone of the repository's
# current commit inside a new Debian 12 system, to show that the project's own scripts
# install everything it needs. Needs root (or sudo) and network access to the mirror.
#
# The bare system (debootstrap --variant=minbase bookworm: only the packages Debian cannot do
# without, less than a standard installation has) is made once and kept in FRESH_ROOT/base; every
# check works in a new copy of it, FRESH_ROOT/run, with /proc, /sys, /dev, /dev/pts and
# /dev/shm mounted in. On exit, also when interrupted, the processes left in the copy are
# ended and the mounts undone; the copy stays for a look until the next check.
# Only committed work is checked: the clone is of HEAD.
#
# Environment: FRESH_ROOT (default /var/tmp/vela-fresh-root),
#              FRESH_MIRROR (default http://deb.debian.org/debian).
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=FRESH_ROOT,FRESH_MIRROR "$0" "$@"
fi

# Root reads and clones a repository that another user may own.
git=(git -c safe.directory='*')
repo=$("${git[@]}" -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$("${git[@]}" -C "$repo" rev-parse HEAD)
command=${1:-./run.sh && ./test.sh}
top=$(realpath -m "${FRESH_ROOT:-/var/tmp/vela-fresh-root}")
mirror=${FRESH_MIRROR:-http://deb.debian.org/debian}
base=$top/base
run=$top/run
clone=/root/vela-setup
variant=minbase

case $top/ in
  "$repo"/*) echo "fresh-root-check: FRESH_ROOT must lie outside the repository" >&2; exit 2 ;;
esac

if [ "$(cat "$base/.complete" 2>/dev/null)" != "$variant bookworm" ]; then
  command -v debootstrap >/dev/null || { apt-get update -qq && apt-get install -y -qq debootstrap; }
  rm -rf --one-file-system "$base"
  mkdir -p "$base"
  echo "==> Making a bare Debian 12 system in $base"
  debootstrap --variant="$variant" bookworm "$base" "$mirror"
  echo "$variant bookworm" >"$base/.complete"
fi

mounted=()
cleanup() {
  local status=$? pid i
  trap - EXIT INT TERM HUP
  set +e
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$run" ] && kill -TERM "${pid#/proc/}" 2>/dev/null
  done
  sleep 1
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$run" ] && kill -KILL "${pid#/proc/}" 2>/dev/null
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

if mount | grep -q " on $run/"; then
  echo "fresh-root-check: $run still has mounts; is another check running?" >&2
  exit 1
fi
echo "==> Copying the bare system to $run"
rm -rf --one-file-system "$run"
cp -a "$base" "$run"
cp /etc/resolv.conf "$run/etc/resolv.conf"  # the host's name servers as they are now
# Packages must not start services in the host's process space.
printf '#!/bin/sh\nexit 101\n' >"$run/usr/sbin/policy-rc.d"
chmod 755 "$run/usr/sbin/policy-rc.d"

for dir in proc sys dev dev/pts dev/shm; do
  mount --bind "/$dir" "$run/$dir"
  mounted+=("$run/$dir")
done

echo "==> Cloning $commit into $clone"
"${git[@]}" clone --quiet --no-hardlinks --no-checkout "$repo" "$run$clone"
"${git[@]}" -C "$run$clone" checkout --quiet --detach "$commit"

echo "==> Running in the new system: $command"
status=0
chroot "$run" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c "cd $clone && $command" || status=$?
echo "==> The command ended with status $status"
exit "$status"
