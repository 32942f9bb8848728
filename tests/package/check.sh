#!/usr/bin/env bash
# check.sh DEB PROGRAM: the Debian package as built (`cmake --build build --target package`):
# exactly the files it should hold, dependencies taken from the linked libraries, and the verdicts
# of the desktop's and Debian's validators on its menu entry, its AppStream metadata and the
# package as a whole. PROGRAM is the build's program, to tell a package that is out of date.
set -euo pipefail

deb=${1:?usage: check.sh DEB PROGRAM}
program=${2:?usage: check.sh DEB PROGRAM}
app_id=org.velasetup.VelaSetup
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

for tool in dpkg-deb desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: '$tool' is missing; run scripts/install-deps.sh" >&2; exit 1; }
done
[ -f "$deb" ] || { echo "FAIL: no package at $deb; make it with: cmake --build build --target package" >&2; exit 1; }
[ "$deb" -nt "$program" ] ||
  { echo "FAIL: $deb is older than $program; make it again with: cmake --build build --target package" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/check-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"

# 1. The files, no more and no fewer: the program and what a desktop needs, nothing of the
# example page or the stand-in driver.
expected=(
  usr/bin/vela-setup
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
expected+=(usr/share/man/man1/vela-setup.1.gz usr/share/doc/vela-setup/copyright usr/share/doc/vela-setup/changelog.gz)
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$listed" = "$wanted" ]; then
  ok "the package holds exactly its ${#expected[@]} files"
else
  fail "the package's files differ from those expected (< package, > expected):
$(diff <(echo "$listed") <(echo "$wanted") | grep '^[<>]')"
fi
owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$owners" ] && ok "every file belongs to root" || fail "files not owned by root: $owners"
[ -x "$work/root/usr/bin/vela-setup" ] || fail "/usr/bin/vela-setup is not executable"

# 2. Dependencies from the libraries the program links, with their versions.
depends=$(dpkg-deb -f "$deb" Depends)
missing=""
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
  awk -F', ' -v want="$library (>= " '{ for (i = 1; i <= NF; i++) if (index($i, want) == 1) found = 1 }
    END { exit !found }' <<<"$depends" || missing+=" $library"
done
[ -z "$missing" ] && ok "Depends: $depends" || fail "Depends lacks$missing (with a version): $depends"

# 3. The version the package, its changelog and its AppStream release agree on.
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(zcat "$work/root/usr/share/doc/vela-setup/changelog.gz" | sed -n '1s/^vela-setup (\([^)]*\)).*/\1/p')
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$work/root/usr/share/metainfo/$app_id.metainfo.xml")
if [ "$changelog_version" = "$version" ] && [ "$release" = "$version" ]; then
  ok "version $version in the package, its changelog and its metadata"
else
  fail "versions differ: package $version, changelog '$changelog_version', metadata release '$release'"
fi

# 4. The menu entry: valid, starting the packaged program, with an icon the package holds.
desktop="$work/root/usr/share/applications/$app_id.desktop"
if output=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$output" ]; then
  ok "desktop-file-validate accepts the menu entry"
else
  fail "desktop-file-validate: $output"
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$work/root/usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line does not start a program in /usr/bin of the package"
[ -f "$work/root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon names no icon of the package"
grep -qx 'Categories=Settings;HardwareSettings;' "$desktop" || fail "the menu entry is not under Settings"

# 5. The AppStream metadata, checked as installed (the validator reads the file's place too).
if output=$(appstreamcli validate --no-net --explain "$work/root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1); then
  ok "appstreamcli accepts the metadata"
else
  fail "appstreamcli validate: $output"
fi

# 6. Debian's checks of the whole package: no error and no warning. A warning that cannot be
# helped is to be explained in packaging/ and passed here by name.
if output=$(lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges'); [ -z "$output" ]; then
  ok "lintian reports no error and no warning"
else
  fail "lintian:
$output"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
