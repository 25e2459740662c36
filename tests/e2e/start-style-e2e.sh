#!/usr/bin/env bash
# The width of new shapes shows at start-up, end to end: the real program is
# started twice, first with the shipped preferences (width 2), then with
# "INITIAL_PEN_WIDTH=4" in them; the line toolbar shows another width button
# pressed the second time. (The colour buttons of the command-line bar show
# no pressed state in the window.)
#
#   start-style-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
ini=$XDG_CONFIG_HOME/KVL_Preferences/Korvaline.ini

# The width buttons of the line toolbar on the right.
width_buttons=60x260+1220+60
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
sed -i 's/^INITIAL_PEN_WIDTH=.*/INITIAL_PEN_WIDTH=4/' "$ini"
start_program changed
pointer_away
snapshot changed
differs shipped changed "$width_buttons" ||
  fail "width 4 in the preferences shows the same width button pressed (see $e2e_out/e2e-changed.png)"
exit_program "with width 4"
echo "e2e: width of new shapes at start-up: passed"
