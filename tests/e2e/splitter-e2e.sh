#!/usr/bin/env bash
# The drawing split into four views in the real program: the View menu's
# last item, "Διαίρεση", chosen with the keys, splits the new drawing into
# two rows and two columns; a point made with the point tool in the top-left
# pane shows in the bottom-right pane as well; "Διαίρεση" again joins the
# panes; the drawing is saved and the program ends cleanly.
#
#   splitter-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"

e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
start_program split

# The menu bar's Tools and View menus; "Διαίρεση" is the View menu's last
# item (Up with no item chosen goes there).
menu_tools=(184 8)
menu_view=(307 8)
choose_split() {
  open_menu_at "${menu_view[@]}" "View"
  keys Up Return
  pointer_away
  wait_until_drawn
}
# The bottom-right quarter of the drawing area, inside the window and clear
# of the bars around it.
quarter() { convert "$1" -crop 420x300+700+560 +repage "$2"; }
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != "0" ]; }

pointer_away
snapshot one-pane
choose_split
snapshot four-panes
quarter "$e2e_out/e2e-one-pane.png" "$work/one.png"
quarter "$e2e_out/e2e-four-panes.png" "$work/four.png"
differs "$work/one.png" "$work/four.png" || fail "the View menu's Διαίρεση did not split the drawing"

# Tools > Points > the point tool, with the keys, then a click in the
# top-left pane.
open_menu_at "${menu_tools[@]}" "Tools"
keys Down Down Right Return
click_at 240 220
pointer_away
wait_until_drawn
snapshot point-made
quarter "$e2e_out/e2e-point-made.png" "$work/point.png"
differs "$work/four.png" "$work/point.png" || fail "the point made in the top-left pane is not in the bottom-right pane"

# Joined again: the bottom-right quarter shows one view, the point in it
# no more (it stands near the top-left).
choose_split
snapshot joined
quarter "$e2e_out/e2e-joined.png" "$work/joined.png"
differs "$work/point.png" "$work/joined.png" || fail "Διαίρεση again did not join the panes"

# Saved, so that the end asks nothing.
save_drawing_as split
wait_until_drawn
exit_program "after joining the panes"
echo "e2e: the split drawing repaints its four views"
