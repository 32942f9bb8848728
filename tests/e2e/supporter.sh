#!/usr/bin/env bash
# supporter.sh PROGRAM: the frame around the board view as a user meets it. A header line stands at
# the top of the main window; shortly after start the help window "Instructions for Settings
# utility" comes up by itself; Esc and Enter hide it (both press Start); Help, "How to use this
# program" shows it again; Help, "Technical Support" shows the support window and Esc hides it.
# Run through tests/e2e/with-x.sh. With VELA_E2E_SCREENSHOTS set to a folder, the screen is saved
# there with each window up (help.png, support.png).
set -euo pipefail

program=${1:?usage: supporter.sh PROGRAM}
work=$(mktemp -d "${TMPDIR:-/tmp}/supporter.XXXXXX")
shots=${VELA_E2E_SCREENSHOTS:-}
pid=""
help_title='^Instructions for Settings utility$'
support_title='^Technical Support$'

source "$(dirname "$0")/lib.sh"
require xdotool xwininfo import convert

# choose_from_menu MAIN MENU-KEY ITEM-KEY TITLE WHAT: chooses a menu item by its mnemonics and waits
# for the window it shows; prints its id.
choose_from_menu() {
  local main=$1 first=$2 second=$3 title=$4 what=$5
  choose "$main" "$first" "$second" appears "$title" >&2
  wait_shown "$title" "$what"
}

"$program" >"$work/program.log" 2>&1 &
pid=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Setup$' 2>/dev/null | head -n 1) || true
[ -n "$main" ] || fail "no main window 'Setup' within 30 s: $(cat "$work/program.log")"

# 1. The help window comes up by itself, centred on the main window.
help=$(wait_shown "$help_title" "the help window")
echo "ok: the help window comes up by itself"

# Its help text stands on the light grey of the rich-text box, which fills most of the window.
info=$(xwininfo -id "$help")
help_x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
help_y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
help_width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
help_height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
grey=0
for _ in $(seq 1 50); do  # the first paint may take a moment
  import -window root "$work/screen.png"
  grey=$(convert "$work/screen.png" -crop "${help_width}x${help_height}+${help_x}+${help_y}" +repage \
    -fill black +opaque 'rgb(221,221,221)' -fill white -opaque 'rgb(221,221,221)' -colorspace Gray \
    -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$grey" -gt $((help_width * help_height / 3)) ] && break
  sleep 0.2
done
[ "$grey" -gt $((help_width * help_height / 3)) ] ||
  fail "the help window (${help_width}x${help_height}) shows only $grey pixels of the help box's grey"
echo "ok: the help text is shown on the help box's grey ($grey pixels)"
save_screen help.png

# 2. The header line: dark text in the band right under the menu bar, centred across the window.
info=$(xwininfo -id "$main")
main_x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
main_y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
main_width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
band_top=$((main_y + 20))  # below the menu bar
import -window root "$work/screen.png"
dark=$(convert "$work/screen.png" -crop "$((main_width / 2))x30+$((main_x + main_width / 4))+$band_top" +repage \
  -colorspace Gray -threshold 30% -negate -format '%[fx:int(mean*w*h+0.5)]' info:)
outside=$(convert "$work/screen.png" -crop "40x30+$((main_x + 2))+$band_top" +repage \
  -colorspace Gray -threshold 30% -negate -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$dark" -gt 200 ] || fail "no header text under the menu bar ($dark dark pixels)"
[ "$outside" -eq 0 ] || fail "the header is not centred: $outside dark pixels at its left end"
echo "ok: the header line is at the top of the main window ($dark dark pixels)"

# 3. Esc and Enter both press Start, which hides the help window.
dismiss "$help" "$help_title" "the help window after Esc"
echo "ok: Esc hides the help window"

# 4. Help, "How to use this program" shows it again.
help=$(choose_from_menu "$main" alt+h o "$help_title" "the help window")
echo "ok: Help, How to use this program shows the help window again"
press "$help" Return
wait_hidden "$help_title" "the help window after Enter"
echo "ok: Enter hides the help window"

# 5. Help, "Technical Support" shows the support window; Esc hides it.
support=$(choose_from_menu "$main" alt+h t "$support_title" "the support window")
sleep 0.5
save_screen support.png
echo "ok: Help, Technical Support shows the support window"
dismiss "$support" "$support_title" "the support window after Esc"
echo "ok: Esc hides the support window"

# 6. The program still ends cleanly.
exit_by_menu "$main"
[ "$exit_status" = 0 ] || fail "File, Exit: exit status $exit_status"
echo "ok: File, Exit ends the program with exit code 0"
