#!/usr/bin/env bash
# The drawing bars follow the drawing, end to end: in the real program with a
# drawing open, File > "Νέο πρόγραμμα" shows the program's bars in place of
# the drawing's; a click on the drawing's tab brings back the main toolbar,
# the line toolbar and the command-line bar as they were before.
#
#   bars-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

menu_keys_load "$checker" 5598
start_program bars
pointer_away
snapshot drawing
height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
[ -n "$height" ] || fail "the main window's size is unknown"

# The bars as the picture shows them: the main toolbar on the left, the line
# toolbar on the right, the command-line bar above the status bar.
main_toolbar=48x600+0+24
line_toolbar=60x600+1220+24
command_bar=500x30+0+$((height - 58))
same_as_before() { # same_as_before PICTURE REGION
  local changed
  changed=$(compare -metric AE -fuzz 5% "$e2e_out/e2e-drawing.png[$2]" "$e2e_out/e2e-$1.png[$2]" null: 2>&1)
  [[ "$changed" =~ ^[0-9]+$ ]] || fail "the pictures could not be compared: $changed"
  [ "$changed" -le 40 ]
}

choose_command 5598
# The program editor's caret blinks: the window never settles.
sleep 1.5
pointer_away
snapshot program
same_as_before program "$main_toolbar" && fail "the main toolbar stayed with the program document"

# The drawing's tab is the first of the row above the second status bar.
click_at 45 $((height - 48))
wait_until_drawn
pointer_away
snapshot back
same_as_before back "$main_toolbar" || fail "the main toolbar did not come back with the drawing (see $e2e_out/e2e-back.png)"
same_as_before back "$line_toolbar" || fail "the line toolbar did not come back with the drawing"
same_as_before back "$command_bar" || fail "the command-line bar did not come back with the drawing"

exit_program "after the drawing came back"
echo "e2e: drawing bars: passed"
