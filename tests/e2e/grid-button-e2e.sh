#!/usr/bin/env bash
# The grid button of the line toolbar on a new drawing, end to end: the first
# press draws the grid and shows the button pressed, the second takes the
# grid away and the button comes up again (the drawing as it was before), the
# third draws the same grid again.
#
#   grid-button-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

# The grid button (5327) is on the line toolbar on the right, between the
# axes button and the arrowhead.
grid_button=(1259 642)
view_area=920x850+52+20
button_area=28x28+1245+628

# pixels_changed A B AREA: how many pixels of AREA differ between two pictures.
pixels_changed() {
  local n
  n=$(compare -metric AE "$e2e_out/e2e-$1.png[$3]" "$e2e_out/e2e-$2.png[$3]" null: 2>&1 | cut -d' ' -f1)
  [[ "$n" =~ ^[0-9]+$ ]] || fail "the pictures $1 and $2 could not be compared: $n"
  echo "$n"
}
press_grid() {
  click_at "${grid_button[@]}"
  wait_until_drawn
  picture "$1"
}

start_program grid
picture none
press_grid first
# A grid of five cells per unit covers the sheet: many pixels change.
[ "$(pixels_changed none first "$view_area")" -gt 2000 ] ||
  fail "the first press drew no grid (see $e2e_out/e2e-first.png)"
[ "$(pixels_changed none first "$button_area")" -gt 0 ] || fail "the grid button is not shown pressed"

press_grid second
[ "$(pixels_changed none second "$view_area")" = 0 ] ||
  fail "the second press did not take the grid away (see $e2e_out/e2e-second.png)"
[ "$(pixels_changed none second "$button_area")" = 0 ] || fail "the grid button stayed pressed without a grid"

press_grid third
[ "$(pixels_changed first third "$view_area")" = 0 ] ||
  fail "the third press did not draw the same grid again (see $e2e_out/e2e-third.png)"
[ "$(pixels_changed first third "$button_area")" = 0 ] || fail "the grid button is not pressed with the grid"

exit_program "after three presses of the grid button"
echo "e2e: grid button: passed"
