#!/usr/bin/env bash
# Tools of the tool groups' new entries, end to end, in the real program
# under a virtual display: from the Tools menu, by the keyboard through the
# groups' sub-menus, a hyperbola by its foci and a point (Conics >
# Hyperbolas), the point symmetric to another about a centre
# (Transformations > Images), and the integral region of the graph that the
# function definition dialog draws, between two points (Loci > Regions).
# The drawing is saved with Ctrl+S and read back headless by test_shell.
#
#   reach-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"

checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

# Places in the window: the Tools menu's title, the point group's button.
menu_tools=(184 8)
point_button=(20 117)
# The Tools menu's group sub-menus, by their place in it (from 0).
tools_conics=11
tools_loci=12
tools_transformations=13

# down N: N steps down the open menu.
down() {
  local i
  for ((i = 0; i < $1; i++)); do xdotool key --delay 40 Down; done
  sleep 0.2
}

# from_tools GROUP STEPS...: opens the Tools menu and goes to the group's
# sub-menu; for each step opens the sub-menu of the item reached (its first
# item is then chosen, the keyboard skipping disabled ones) and goes that
# many items down; Return chooses the item reached.
from_tools() {
  open_menu_at "${menu_tools[@]}" "Tools"
  down $(($1 + 1))
  shift
  local step
  for step in "$@"; do
    keys Right
    down "$step"
  done
  keys Return
}

start_program first

# The drawing sheet in window pixels: its origin and 47 pixels a unit (the
# shipped sheet's origin, 481, 686, inside the drawing area at 54, 21; the
# 963 x 1372 sheet opens scrolled to the middle of the 1280 x 1024 work
# area, down by (1372 - 1024) / 2 + 70 = 244 pixels, not across).
ox=535
oy=$((707 - 244))
# at X Y: the window pixels of the world point (X, Y in tenths).
at() { echo "$((ox + $1 * 47 / 10)) $((oy - $2 * 47 / 10))"; }

# A hyperbola with foci A, B through X: three clicks.
from_tools "$tools_conics" 13 1
click_at 800 250
click_at 950 250
click_at 990 330
pointer_away
snapshot hyperbola

# Two points, then the point symmetric to the second about the first.
click_at "${point_button[@]}"
click_at 760 850
click_at 880 880
from_tools "$tools_transformations" 11 1
click_at 760 850
click_at 880 880
pointer_away
snapshot symmetric

# The graph of the function definition dialog's default fields (OK is its
# first button; Return would go into its formulas), two points below it and
# the integral region between them. The dialog's entry is the ninth from
# the end of the Tools menu: Up with no item chosen starts at the end.
open_menu_at "${menu_tools[@]}" "Tools"
for _ in $(seq 9); do xdotool key --delay 40 Up; done
keys Return
dialog=$(wait_for_window 'Ορισμού Συνάρτησης')
sleep 0.5
xdotool mousemove --sync --window "$dialog" 262 400 click 1
sleep 1
wait_until_drawn
click_at "${point_button[@]}"
read -r p1x p1y <<< "$(at -60 -25)"
read -r p2x p2y <<< "$(at -30 -25)"
click_at "$p1x" "$p1y"
click_at "$p2x" "$p2y"
# Loci > Regions is the group's last entry: Up from its first wraps to it.
open_menu_at "${menu_tools[@]}" "Tools"
down $((tools_loci + 1))
keys Right
keys Up
keys Right
keys Return
# The graph at x = -4.5: c1 - a bx / (1 + (bx)^2) with a 5, b 1.3, c1 -1.2.
read -r gx gy <<< "$(at -45 -4)"
click_at "$p1x" "$p1y"
click_at "$gx" "$gy"
click_at "$p2x" "$p2y"
pointer_away
snapshot region

# Saved as a user saves, then read back without a window.
save_drawing_as reach
wait_until_drawn
exit_program "after the drawing was saved"

check_saved "the saved drawing does not hold the three constructions" 'SavedReach*' KVL_E2E_REACH_DRAWING="$saved"
echo "e2e: passed"
