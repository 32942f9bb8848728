#!/usr/bin/env bash
# example_page.sh PROGRAM STANDIN-FOLDER: the example card page as a user meets it.
# - With the stand-in driver reporting three cards, the cards-installed window "VELA-AD Cards
#   installed" comes up by itself with a line per card; after Esc hides it, the first entry of the
#   File menu shows it again.
# - Without a driver library the window reads "No Card Found" (one line).
# - With every simulated channel reading bad (VELA_EXAMPLE_CHANNELS=bad), Start brings up the
#   "Total A/D failure" box; Retry runs the next pass, which fails again; Cancel ends the run, no
#   box comes back, and the button has its Start role again: pressing it starts a new run.
# - A driver that reports the largest count there is (2147483647) is a failing one: the window
#   comes up as soon as with three cards and reads "No Card Found"; closing the main window ends
#   the program.
# Run through tests/e2e/with-x.sh. With VELA_E2E_SCREENSHOTS set to a folder, the screen is saved
# there with each window up (example-cards.png, example-no-card.png, example-failure.png).
set -euo pipefail

program=${1:?usage: example_page.sh PROGRAM STANDIN-FOLDER}
standin=${2:?usage: example_page.sh PROGRAM STANDIN-FOLDER}
work=$(mktemp -d "${TMPDIR:-/tmp}/example_page.XXXXXX")
shots=${VELA_E2E_SCREENSHOTS:-}
pid=""
cards_title='^VELA-AD Cards installed$'
help_title='^Instructions for Settings utility$'
failure_title='^Total A/D failure$'
menu_bar=20
# The Start/Stop button's middle in the main window's client area: panel 16, 48; button 8, 224,
# 90 x 25.
button_x=$((16 + 8 + 45))
button_y=$((48 + 224 + 12))

source "$(dirname "$0")/lib.sh"
require xdotool xwininfo import convert
[ -d "$standin" ] || fail "no stand-in driver folder at $standin"

# text_rows WINDOW: the number of pixel rows with dark text inside the cards window's list (the
# list fills the top 89 pixels; its frame and scroll bar are left out).
text_rows() {
  local x y w h rows=0 last=-1
  read -r x y w h <<<"$(geometry "$1")"
  # The painting may take a moment and come in parts on a busy machine: the count is read until
  # two screenshots in a row agree.
  for _ in $(seq 1 30); do
    import -window root "$work/screen.png"
    rows=$(convert "$work/screen.png" -crop "250x83+$((x + 4))+$((y + 3))" +repage -colorspace Gray \
      -threshold 40% -negate -scale '1x83!' -threshold 0 -format '%[fx:int(mean*h+0.5)]' info:)
    [ "$rows" -gt 0 ] && [ "$rows" -eq "$last" ] && break
    last=$rows
    sleep 0.2
  done
  echo "$rows"
}

# start_program ENV...: starts the program with the environment given; prints the main window.
start_program() {
  env "$@" "$program" >"$work/program.log" 2>&1 &
  pid=$!
  main=$(wait_shown_seconds=30 wait_shown '^Setup$' "the main window 'Setup'")
}

# 1. Three cards: the window lists three lines; the File menu's first entry shows it again.
start_program LD_LIBRARY_PATH="$standin" VELA_STANDIN_CARDS=3
cards=$(wait_shown "$cards_title" "the cards-installed window")
rows=$(text_rows "$cards")
[ "$rows" -ge 27 ] || fail "the cards window shows $rows rows of text, not three lines"
save_screen example-cards.png
echo "ok: with three cards the cards window comes up by itself with three lines ($rows rows of text)"
dismiss "$cards" "$cards_title" "the cards window after Esc"
help=$(wait_shown "$help_title" "the help window")
dismiss "$help" "$help_title" "the help window after Esc"
choose "$main" alt+f Return appears "$cards_title"
cards=$(wait_shown "$cards_title" "the cards window from the File menu's first entry")
echo "ok: the File menu's first entry shows the cards window again"
stop_program

# 2. No driver library: "No Card Found", one line.
start_program LD_LIBRARY_PATH=/nonexistent-driver-folder VELA_STANDIN_CARDS=3
cards=$(wait_shown "$cards_title" "the cards-installed window")
rows=$(text_rows "$cards")
[ "$rows" -ge 6 ] && [ "$rows" -le 16 ] || fail "without a driver the cards window shows $rows rows of text, not one line"
save_screen example-no-card.png
echo "ok: without a driver the cards window shows one line ($rows rows of text)"
stop_program

# 3. Every channel reads bad: Start, the failure box, Retry, Cancel, and Start again.
start_program LD_LIBRARY_PATH="$standin" VELA_STANDIN_CARDS=1 VELA_EXAMPLE_CHANNELS=bad
cards=$(wait_shown "$cards_title" "the cards-installed window")
dismiss "$cards" "$cards_title" "the cards window after Esc"
help=$(wait_shown "$help_title" "the help window")
dismiss "$help" "$help_title" "the help window after Esc"

click_start() {
  local x y w h
  read -r x y w h <<<"$(geometry "$main")"
  activate "$main"
  xdotool mousemove --sync $((x + button_x)) $((y + menu_bar + button_y)) click 1
}
click_start
box=$(wait_shown "$failure_title" "the Total A/D failure box")
sleep 0.3
save_screen example-failure.png
echo "ok: Start with every channel reading bad brings up the Total A/D failure box"

# Retry: the focus starts on Cancel, the default button; Tab goes to Retry. The next pass fails
# again and brings up a new box.
press "$box" Tab space
box=$(wait_shown "$failure_title" "the box after Retry" "$box")
echo "ok: Retry runs the next pass, which brings the box up again"

# Cancel (Esc) ends the run: no pass follows, so no box comes back.
dismiss "$box" "$failure_title" "the failure box after Cancel"
for _ in $(seq 1 15); do  # ten passes' time
  [ -z "$(matching_window "$failure_title")" ] || fail "a box came back after Cancel"
  sleep 0.1
done
echo "ok: Cancel ends the run"

# The button has its Start role back: pressing it starts a run, which fails again.
click_start
box=$(wait_shown "$failure_title" "the failure box after Start again")
echo "ok: the button has its Start role back"

# The program still ends cleanly (a sanitizer build reports leaks at this exit).
dismiss "$box" "$failure_title" "the failure box after Cancel"
exit_by_menu "$main" x
[ "$exit_status" = 0 ] || fail "File, Exit: exit status $exit_status: $(cat "$work/program.log")"
echo "ok: File, Exit ends the program with exit code 0"

# 4. The largest count: no card listed, and the program is as quick to come up and to end.
start_program LD_LIBRARY_PATH="$standin" VELA_STANDIN_CARDS=2147483647
cards=$(wait_shown "$cards_title" "the cards-installed window with a count of 2147483647")
rows=$(text_rows "$cards")
[ "$rows" -ge 6 ] && [ "$rows" -le 16 ] || fail "with the largest count the cards window shows $rows rows of text, not one line"
dismiss "$cards" "$cards_title" "the cards window after Esc"
help=$(wait_shown "$help_title" "the help window")
dismiss "$help" "$help_title" "the help window after Esc"
press "$main" alt+F4
wait_for_exit
[ "$exit_status" = 0 ] || fail "with the largest count Alt+F4 ended with $exit_status: $(cat "$work/program.log")"
echo "ok: a driver reporting the largest count lists no card, and closing the window ends the program"
