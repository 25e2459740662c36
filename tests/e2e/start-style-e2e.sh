#!/usr/bin/env bash
# The width and the pen colour of new shapes show at start-up, end to end:
# the real program is started twice, first with the shipped preferences
# (width 2, black), then with "INITIAL_PEN_WIDTH=4" and "strPenColor=red" in
# them; the second time the line toolbar shows another width button pressed
# and the command-line bar another colour button.
#
#   start-style-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
ini=$XDG_CONFIG_HOME/KVL_Preferences/Korvaline.ini

# The width buttons of the line toolbar on the right; the colour buttons of
# the command-line bar above the status bar.
width_buttons=60x260+1220+60
colour_buttons=700x30+555+945
differs() { # differs PICTURE_A PICTURE_B REGION
  local changed
  changed=$(compare -metric AE -fuzz 5% "$e2e_out/e2e-$1.png[$3]" "$e2e_out/e2e-$2.png[$3]" null: 2>&1)
  [[ "$changed" =~ ^[0-9]+$ ]] || fail "the pictures could not be compared: $changed"
  [ "$changed" -gt 20 ]
}

start_program shipped
pointer_away
snapshot shipped
exit_program "with the shipped style"

grep -q '^INITIAL_PEN_WIDTH=' "$ini" || fail "the preferences hold no INITIAL_PEN_WIDTH"
grep -q '^strPenColor=' "$ini" || fail "the preferences hold no strPenColor"
sed -i 's/^INITIAL_PEN_WIDTH=.*/INITIAL_PEN_WIDTH=4/; s/^strPenColor=.*/strPenColor=red/' "$ini"
start_program changed
pointer_away
snapshot changed
differs shipped changed "$width_buttons" ||
  fail "width 4 in the preferences shows the same width button pressed (see $e2e_out/e2e-changed.png)"
differs shipped changed "$colour_buttons" ||
  fail "a red pen in the preferences shows the same colour button pressed (see $e2e_out/e2e-changed.png)"
exit_program "with width 4 and a red pen"
echo "e2e: width and pen colour of new shapes at start-up: passed"
