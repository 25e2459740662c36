#!/usr/bin/env bash
# Undo as a user meets it: two points, a circle, clicks that only select and
# deselect, a drag of the first point; then each Ctrl+Z changes the picture
# and gives back the picture from before the last thing that changed it
# (the drag, the circle, a point, the other point), never a picture that
# differs only in what was selected. Ctrl+Y brings the first point back.
#
#   undo-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
e2e_setup "$1" "$3"

# Places in the maximized window.
point_button=(20 117); circle_button=(18 373); selection_button=(20 85)
p1=(300 300); p2=(520 340); centre=(420 560); on_circle=(520 560)
p1_moved=(360 420); empty=(760 760)
view_area=920x850+52+20

# The drawing area as it is now, as OUTPUT_FOLDER/e2e-NAME.png.
picture() { pointer_away; snapshot "$1"; }
# The number of pixels in which two pictures of the drawing area differ.
differ() {
  compare -metric AE "$e2e_out/e2e-$1.png[$view_area]" "$e2e_out/e2e-$2.png[$view_area]" null: 2>&1 | cut -d' ' -f1
}
same() { [ "$(differ "$1" "$2")" = "0" ]; }

start_program first
picture empty

click_at "${point_button[@]}"
click_at "${p1[@]}"
picture one-point
click_at "${p2[@]}"
picture two-points
click_at "${circle_button[@]}"
drag "${centre[@]}" "${on_circle[@]}"
picture circle
same two-points circle && fail "the circle tool drew nothing"

# Clicks that only select and deselect: the picture's marks change, the drawing does not.
click_at "${selection_button[@]}"
click_at "${p2[@]}"
picture selected
click_at "${empty[@]}"
picture deselected
drag "${p1[@]}" "${p1_moved[@]}"
picture dragged
same deselected dragged && fail "the drag moved nothing"

# Each Ctrl+Z: the picture changes, to the one before the last change.
steps=(dragged:deselected:"the drag" deselected:two-points:"the circle" circle:one-point:"the second point"
       one-point:empty:"the first point")
shown=dragged
i=0
for step in "${steps[@]}"; do
  IFS=: read -r _ expected what <<< "$step"
  i=$((i + 1))
  move_to "${empty[@]}"
  xdotool key ctrl+z
  sleep 0.3
  picture "undo-$i"
  same "$shown" "undo-$i" && fail "Ctrl+Z number $i changed nothing in the picture (it should undo $what)"
  same "$expected" "undo-$i" ||
    fail "Ctrl+Z number $i did not undo $what alone ($(differ "$expected" "undo-$i") pixels differ from e2e-$expected.png)"
  shown=undo-$i
done
# Nothing is left to undo.
move_to "${empty[@]}"
xdotool key ctrl+z
sleep 0.3
picture undo-none
same empty undo-none || fail "a Ctrl+Z with nothing left to undo changed the picture"

# Redo brings the first point back, and only it.
xdotool key ctrl+y
sleep 0.3
picture redo-1
same one-point redo-1 || fail "Ctrl+Y did not bring back the first point ($(differ one-point redo-1) pixels differ)"

# Saved, the drawing closes without a question.
move_to "${empty[@]}"
xdotool key ctrl+s
[ -n "$(wait_for_window '^Αποθήκευση ως$')" ] || fail "Ctrl+S opened no Save As dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "undone"
xdotool key Return
wait_for_file "$XDG_DATA_HOME/Korvaline/KVL_MyDocs/undone.kvl"
sleep 0.5
exit_program "after the undo steps"
echo "e2e: four changes undone one Ctrl+Z each, selections left out, and the first redone"
