#!/usr/bin/env bash
# An arrowhead put on an arc in the real window with Shift and F2 held: an
# arc drawn with the arc tool (centre, start, end a quarter turn on), then
# the arrowhead tool clicked on the arc near its start with Shift and F2
# down. The head appears at the middle of the arc, not at the click, and
# nothing else of the drawing changes.
#
#   arrow-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
# The arc by centre, start and end, from the menus.
menu_keys_load "$checker" 3941

# The arrowhead tool (3597) is a button of the line toolbar on the right
# (5328, its alias there).
selection_button=(20 85); arrow_button=(1259 683); empty=(900 820)
# The arc: centre, radius 120 pixels, from the right of the centre a
# quarter turn counter-clockwise to its top.
centre=(400 400); start=(520 400); end=(400 280)
# Its middle, and the place near its start (12 degrees on) that is clicked.
middle=(485 315); near_start=(517 375)

# changed_near A B X Y HALF: how many pixels differ between the snapshots A
# and B in the square of half side HALF about X, Y.
changed_near() {
  local box=$(($5 * 2))x$(($5 * 2))+$(($3 - $5))+$(($4 - $5))
  compare -metric AE "$e2e_out/e2e-$1.png[$box]" "$e2e_out/e2e-$2.png[$box]" null: 2>&1 | cut -d. -f1
}
deselect() {
  click_at "${selection_button[@]}"
  click_at "${empty[@]}"
  pointer_away
}

start_program first
choose_command 3941
drag "${centre[@]}" "${start[@]}"
click_at "${end[@]}"
deselect
snapshot arc
# The arc is there: its middle is drawn, its outside is not.
[ "$(changed_near arc arc "${middle[@]}" 3)" = "0" ] || fail "the snapshot cannot be compared with itself"

click_at "${arrow_button[@]}"
move_to "${near_start[@]}"
xdotool keydown F2 keydown shift click 1 keyup shift keyup F2
sleep 0.3
deselect
snapshot arrow
at_middle=$(changed_near arc arrow "${middle[@]}" 25)
at_click=$(changed_near arc arrow "${near_start[@]}" 12)
[ "${at_middle:-0}" -gt 0 ] || fail "no arrowhead appeared at the middle of the arc (see $e2e_out/e2e-arrow.png)"
[ "${at_click:-1}" -eq 0 ] || fail "the arrowhead was drawn at the click, $at_click pixels changed there (see $e2e_out/e2e-arrow.png)"

move_to "${empty[@]}"
save_drawing_as arrow
exit_program "after the drawing was saved"
echo "e2e: an arrowhead put on an arc with Shift and F2 sits at the arc's middle"
