#!/usr/bin/env bash
# Installs every Debian package the project needs; does nothing when all are present.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev libjpeg-dev libgtest-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils openbox imagemagick librsvg2-bin
  fonts-dejavu-core fonts-liberation2
  # the fuzzing programs: the compiler, and its runtime libraries (libFuzzer, ASan, UBSan),
  # which the compiler package only recommends
  clang libclang-rt-dev
  dpkg-dev file desktop-file-utils appstream lintian debootstrap  # the Debian package, its checks
  weston xwayland qt6-wayland xautomation libxcb1-dev             # the Wayland session test
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
