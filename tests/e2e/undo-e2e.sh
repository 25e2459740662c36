#!/usr/bin/env bash
# Undo as a user meets it: two points, a circle, clicks that only select and
# deselect, a drag of the first point; then each Ctrl+Z changes the picture
# and gives back the picture from before the last thing that changed it
# (the drag, the circle, a point, the other point), never a picture that
# differs only in what was selected. Ctrl+Y brings the first point back.
# A program that draws, compiled and run after another drag, is undone by
# one Ctrl+Z alone: the drag stays.
#
#   undo-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
# The program's file goes to the work folder.
cd "$work" || fail "no work folder"
# File > "Νέο πρόγραμμα", by the keys its menu has.
menu_keys_load "$2" 5598

# Places in the maximized window.
point_button=(20 117); circle_button=(18 373); selection_button=(20 85)
p1=(300 300); p2=(520 340); centre=(420 560); on_circle=(520 560)
p1_moved=(360 420); empty=(760 760)
# The program toolbar: "Νέο πρόγραμμα", "Μεταγλώττιση".
new_program_button=(128 39); compile_button=(161 39)
view_area=920x850+52+20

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

# A program run is a step of its own: the drag before it stays when the run
# is undone.
click_at "${selection_button[@]}"
drag "${p1[@]}" "${p1_moved[@]}"
picture dragged-again
same redo-1 dragged-again && fail "the second drag moved nothing"
choose_command 5598
sleep 1
type_text "int Make( ) { shape p; p = Create( kPoint ); SetPnt( p, 0, Pnt( 6.5, 3.5 ) ); return 1; } int made = Make( );"
click_at "${new_program_button[@]}"
click_at "${compile_button[@]}"
[ -n "$(wait_for_window '^Αποθήκευση ως$')" ] || fail "compiling the untitled program asked for no file name"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "draws"
xdotool key Return
# Compiled, the program shows in the program browser.
browser_shown() { xdotool search --onlyvisible --name '^Προγρ\.' 2>/dev/null | head -n 1; }
browser=
for _ in $(seq 100); do
  browser=$(browser_shown)
  [ -n "$browser" ] && break
  sleep 0.1
done
[ -n "$browser" ] || fail "the program was not compiled (no program browser)"
sleep 0.5
xdotool windowactivate --sync "$browser" 2>/dev/null
keys Escape
for _ in $(seq 50); do
  [ -z "$(browser_shown)" ] && break
  sleep 0.1
done
[ -z "$(browser_shown)" ] || fail "the program browser did not close"
# The drawing's tab brings the drawing back.
height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
click_at 45 $((height - 48))
sleep 0.5
picture ran
same dragged-again ran && fail "the program drew nothing in the drawing"
move_to "${empty[@]}"
xdotool key ctrl+z
sleep 0.3
picture run-undone
same dragged-again run-undone ||
  fail "Ctrl+Z after the run did not undo the run alone ($(differ dragged-again run-undone) pixels differ from the drag before it)"

# Saved, the drawing closes without a question.
move_to "${empty[@]}"
save_drawing_as undone
exit_program "after the undo steps"
echo "e2e: four changes undone one Ctrl+Z each, selections left out, the first redone, and a program run undone apart from the drag before it"
