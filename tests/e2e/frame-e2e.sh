#!/usr/bin/env bash
# A new user's first figure, end to end, in the real program under a virtual
# X display: the point tool from the Tools menu, two points, a third point
# taken back with Ctrl+Z, the circle tool from its drop-down group button, a
# circle about the first point through the second, the second point dragged
# with the selection tool, Ctrl+S (an untitled drawing asks for its name in
# the Greek Save As dialog: typed into it), Exit, a new start with the saved
# drawing, and the same figure again: the saved file read back headless, the
# drawing area as before, the window (every button a drawn picture) as the
# reference picture.
# Then a label typed over the first point, saved, read back and reopened,
# the circle's context menu opened with a right click and "Δεδομένα" chosen,
# a first program typed, compiled from the program toolbar and drawn, and a
# motor started and stopped with clicks, saved and reopened.
#
#   frame-e2e.sh KORVALINE TEST_SHELL REFERENCE.png OUTPUT_FOLDER
#
# KVL_WRITE_REFERENCE_IMAGES=1 writes the reference picture again (after a
# deliberate change of the window's look). On failure the message says which
# step failed and the screen is kept as OUTPUT_FOLDER/e2e-failure.png.
set -uo pipefail

program=$1
checker=$2
reference=$3
out=$4
mkdir -p "$out"
rm -f "$out"/e2e-*.png

# A user of its own and the display, without a window manager.
source "$(dirname "$0")/e2e-lib.sh"
e2e_setup "$program" "$out" bare

window=
start_program() { # name of the log, then the program's arguments
  local log=$work/korvaline-$1.log
  shift
  "$program" "$@" > "$log" 2>&1 &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Korvaline( - .*)?$' | head -n 1)
  [ -n "$window" ] || fail "the main window did not appear"
  # A fixed place and size: no window manager moves it.
  xdotool windowmove --sync "$window" 0 0
  xdotool windowsize --sync "$window" 1024 768
  wait_until_drawn
}

# Waiting, menus, clicks and drags are the library's: with no window manager
# the window stands at 0,0, so its pixels are the screen's.

# Places in the window at 1024 x 768 (menu bar on top, the main toolbar with
# its tool groups on the left).
menu_file=(29 8)       ; item_save=(70 117)
menu_tools=(184 8)     ; item_points=(200 51); item_point=(490 51)
circle_group_arrow=(42 373); item_circle=(96 370)
selection_button=(20 85)
# The figure, in window pixels: the centre A, the second point B, a point
# taken back, where B is dragged to, and an empty place.
a=(300 300); b=(420 360); undone=(620 200); b_moved=(470 420); empty=(700 500)
# The drawing area.
view_area=790x650+54+22

# File > Exit; the program must end by itself, cleanly (the sanitizers'
# reports end it with another status).
exit_program() {
  open_menu_at "${menu_file[@]}" "File"
  # Exit is the menu's last item: Up in a menu with no item chosen yet goes
  # to the last, wherever the items above it put it.
  xdotool key Up
  sleep 0.2
  xdotool key Return
  program_ends "after Exit $1 (a question left open?)"
}

start_program first
open_menu_at "${menu_tools[@]}" "Tools"
open_menu_at "${item_points[@]}" "Tools > Points"
click_at "${item_point[@]}"
click_at "${a[@]}"
click_at "${b[@]}"
# A point too many, taken back: the drawing area is as before it.
pointer_away
import -window "$window" "$out/e2e-two-points.png"
click_at "${undone[@]}"
pointer_away
import -window "$window" "$out/e2e-three-points.png"
added=$(compare -metric AE "$out/e2e-two-points.png[$view_area]" "$out/e2e-three-points.png[$view_area]" null: 2>&1)
[[ "$added" =~ ^[0-9]+$ ]] && [ "$added" -gt 0 ] || fail "the third click made no point ($added)"
xdotool key ctrl+z
sleep 0.3
import -window "$window" "$out/e2e-undone.png"
left=$(compare -metric AE "$out/e2e-two-points.png[$view_area]" "$out/e2e-undone.png[$view_area]" null: 2>&1)
[ "$left" = "0" ] || fail "Ctrl+Z did not take the new point back ($left pixels differ)"
open_menu_at "${circle_group_arrow[@]}" "the circles' group button"
click_at "${item_circle[@]}"
drag "${a[@]}" "${b[@]}"
click_at "${selection_button[@]}"
drag "${b[@]}" "${b_moved[@]}"
click_at "${empty[@]}"
pointer_away
import -window "$window" "$out/e2e-drawn.png"

# The key from the drawing, as a user saves.
xdotool mousemove --sync "${empty[@]}"
xdotool key ctrl+s
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Αποθήκευση ως$' | head -n 1)
[ -n "$dialog" ] || fail "Ctrl+S on the untitled drawing opened no Save As dialog"
sleep 0.3
# Its picture is kept for a look at its Greek texts (test_shell reads them).
import -window "$dialog" "$out/e2e-save-as.png" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "circle"
xdotool key Return
saved=$XDG_DATA_HOME/Korvaline/KVL_MyDocs/circle.kvl
for _ in $(seq 100); do
  [ -s "$saved" ] && break
  sleep 0.1
done
[ -s "$saved" ] || fail "no drawing was saved in the documents folder ($saved)"
wait_until_drawn
pointer_away
import -window "$window" "$out/e2e-saved.png"

exit_program "after the drawing was saved"

# The file holds the figure, read back without a window.
check_saved "the saved drawing does not hold the figure drawn" 'SavedFigure*' \
  KVL_E2E_DRAWING="$saved" KVL_E2E_OFFSET="$((b_moved[0] - a[0])),$((b_moved[1] - a[1]))"

start_program second "$saved"
pointer_away
import -window "$window" "$out/e2e-reopened.png"

# The same figure: the drawing area as it was before the program closed.
# (Only the drawing area: the status bar and the command-line bar show what
# was done last.)
changed=$(compare -metric AE -fuzz 5% "$out/e2e-saved.png[$view_area]" "$out/e2e-reopened.png[$view_area]" \
  "$out/e2e-view-difference.png" 2>&1)
[[ "$changed" =~ ^[0-9]+$ ]] || fail "the pictures could not be compared: $changed"
[ "$changed" -le 20 ] || fail "the reopened drawing looks different: $changed pixels of the drawing area (see $out/e2e-view-difference.png)"

# The window as the reference picture, within a small tolerance.
if [ "${KVL_WRITE_REFERENCE_IMAGES:-}" = "1" ]; then
  cp "$out/e2e-reopened.png" "$reference"
  echo "e2e: wrote $reference"
fi
[ -f "$reference" ] || fail "no reference picture $reference (KVL_WRITE_REFERENCE_IMAGES=1 writes it)"
differing=$(compare -metric AE -fuzz 5% "$reference" "$out/e2e-reopened.png" "$out/e2e-difference.png" 2>&1)
[[ "$differing" =~ ^[0-9]+$ ]] || fail "the window could not be compared with the reference: $differing"
[ "$differing" -le 200 ] ||
  fail "the window differs from the reference in $differing pixels (see $out/e2e-reopened.png and $out/e2e-difference.png)"

# A label typed over the first point with the selection tool: "A_1" becomes
# A with the subscript 1, bound to the point. File > Save writes it at once
# (the drawing has its name now).
click_at "${selection_button[@]}"
click_at "${empty[@]}"
xdotool mousemove --sync "${a[@]}"
sleep 0.3
xdotool type --delay 60 "A_1"
sleep 0.3
# Away over the paper: the circle under the mouse is no longer highlighted.
xdotool mousemove --sync "${empty[@]}"
sleep 0.3
before_label=$(md5sum < "$saved")
open_menu_at "${menu_file[@]}" "File"
xdotool mousemove --sync "${item_save[@]}" click 1
for _ in $(seq 100); do
  [ "$(md5sum < "$saved")" != "$before_label" ] && break
  sleep 0.1
done
[ "$(md5sum < "$saved")" != "$before_label" ] || fail "Save after typing the label wrote nothing"
pointer_away
import -window "$window" "$out/e2e-labelled.png"
exit_program "after the label was saved"

check_saved "the saved drawing does not hold the label typed" 'SavedLabel*' KVL_E2E_LABEL_DRAWING="$saved"

# Reopened, the label shows where it was typed.
start_program third "$saved"
pointer_away
import -window "$window" "$out/e2e-label-reopened.png"
changed=$(compare -metric AE -fuzz 5% "$out/e2e-labelled.png[$view_area]" "$out/e2e-label-reopened.png[$view_area]" \
  null: 2>&1)
[[ "$changed" =~ ^[0-9]+$ ]] || fail "the labelled pictures could not be compared: $changed"
[ "$changed" -le 20 ] || fail "the reopened label looks different: $changed pixels of the drawing area"

# A right click on the circle's outline (far from the label) opens its
# context menu; its seventh entry, "Δεδομένα", is chosen with the keys and
# answers with a window of its own (the data dialog, or its "not available"
# message); Escape closes it and the drawing is as it was.
# The data dialog clears the selection, so the drawing is compared without one.
xdotool mousemove --sync "${empty[@]}" click 1
sleep 0.3
pointer_away
import -window "$window" "$out/e2e-before-context-menu.png"
on_circle=(92 300)
before_menu=$(visible_windows)
xdotool mousemove --sync "${on_circle[@]}" click 3
for _ in $(seq 50); do
  [ "$(visible_windows)" != "$before_menu" ] && break
  sleep 0.1
done
[ "$(visible_windows)" != "$before_menu" ] || fail "a right click on the circle opened no context menu"
sleep 0.3
import -window root "$out/e2e-context-menu.png" 2>/dev/null
for _ in 1 2 3 4 5 6 7; do xdotool key Down; sleep 0.05; done
xdotool key Return
# The popup is gone before the answer is looked for.
sleep 0.5
answer=
for _ in $(seq 50); do
  answer=$(comm -13 <(echo "$before_menu") <(visible_windows) | head -n 1)
  [ -n "$answer" ] && break
  sleep 0.1
done
[ -n "$answer" ] || fail "choosing \"Δεδομένα\" in the circle's context menu opened nothing"
sleep 0.3
import -window root "$out/e2e-context-data.png" 2>/dev/null
xdotool key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$answer" || break
  sleep 0.1
done
xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$answer" && fail "Escape did not close the answer to \"Δεδομένα\""
# Over the paper first: the circle the click was on is no longer highlighted.
xdotool mousemove --sync "${empty[@]}"
sleep 0.3
pointer_away
import -window "$window" "$out/e2e-after-context-menu.png"
changed=$(compare -metric AE -fuzz 5% "$out/e2e-before-context-menu.png[$view_area]" "$out/e2e-after-context-menu.png[$view_area]" \
  null: 2>&1)
[[ "$changed" =~ ^[0-9]+$ ]] || fail "the pictures after the context menu could not be compared: $changed"
[ "$changed" -le 20 ] || fail "\"Δεδομένα\" changed the drawing: $changed pixels of the drawing area"
exit_program "after the labelled drawing was reopened"

# A first program: File > "Νέο πρόγραμμα" with the new drawing open, the
# program typed into its editor, bound with the program toolbar's "Νέο
# πρόγραμμα" and compiled with its "Μεταγλώττιση" (the compile saves the
# untitled program first, through its Save As dialog); the point it makes is
# drawn in the drawing.
button_new_program=(127 37); button_compile=(160 37); drawing_tab=(45 720)
start_program fourth
pointer_away
import -window "$window" "$out/e2e-before-program.png"
open_menu_at "${menu_file[@]}" "File"
xdotool key Down Down Return
sleep 1
xdotool type --delay 10 'int Make( ) { shape p; p = Create( kPoint ); SetPnt( p, 0, Pnt( -2.0, 4.0 ) ); return 1; } int made = Make( );'
click_at "${button_new_program[@]}"
click_at "${button_compile[@]}"
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Αποθήκευση ως$' | head -n 1)
[ -n "$dialog" ] || fail "compiling the untitled program opened no Save As dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$work/first.txt"
xdotool key Return
for _ in $(seq 100); do
  [ -s "$work/first.txt" ] && break
  sleep 0.1
done
grep -q 'SetPnt( p, 0, Pnt( -2.0, 4.0 ) );' "$work/first.txt" 2>/dev/null ||
  fail "the program typed was not saved as $work/first.txt"
click_at "${drawing_tab[@]}"
pointer_away
wait_until_drawn
import -window "$window" "$out/e2e-program-drew.png"
drew=$(compare -metric AE -fuzz 5% "$out/e2e-before-program.png[$view_area]" "$out/e2e-program-drew.png[$view_area]" \
  null: 2>&1)
[[ "$drew" =~ ^[0-9]+$ ]] || fail "the pictures could not be compared: $drew"
[ "$drew" -gt 0 ] || fail "the compiled program drew nothing in the drawing"
# The drawing the program changed is saved, so the exit asks nothing.
open_menu_at "${menu_file[@]}" "File"
xdotool mousemove --sync "${item_save[@]}" click 1
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Αποθήκευση ως$' | head -n 1)
[ -n "$dialog" ] || fail "Save of the drawing the program drew in opened no Save As dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$work/drawn-by-program"
xdotool key Return
sleep 1
exit_program "after the program drew"
# A motor: a drawing with a motor driving a point opened; a click in the
# motor's green button starts it (the button turns red and the point moves),
# a second click stops it (green again); saved and reopened, the motor is
# there, stopped.
view_left=54; view_top=22
# The first pixel of the colour in the drawing area, as "x y" in the window.
first_pixel_of() {
  convert "$1[$view_area]" +repage -depth 8 txt:- 2>/dev/null | grep -m 1 -i " $2 " |
    sed -E 's/^([0-9]+),([0-9]+):.*/\1 \2/' | { read -r x y && echo "$((x + view_left)) $((y + view_top))"; }
}
pixel_at() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }
motor_drawing=$work/motor.kvl
cp "$(dirname "$reference")/../fuzz/drawings/start-controls.kvl" "$motor_drawing" ||
  fail "the drawing of a motor is missing"
start_program fifth "$motor_drawing"
click_at "${selection_button[@]}"
pointer_away
import -window "$window" "$out/e2e-motor-stopped.png"
read -r mx my <<< "$(first_pixel_of "$out/e2e-motor-stopped.png" '#00FF00')"
[ -n "${mx:-}" ] || fail "no green motor button is shown"
button=($((mx + 2)) $((my + 3)))
click_at "${button[@]}"
pointer_away
sleep 0.5
import -window "$window" "$out/e2e-motor-running.png"
[ "$(pixel_at "$out/e2e-motor-running.png" "${button[@]}")" = "FF0000" ] || fail "the clicked motor does not run"
moved=$(compare -metric AE "$out/e2e-motor-stopped.png[$view_area]" "$out/e2e-motor-running.png[$view_area]" null: 2>&1)
[[ "$moved" =~ ^[0-9]+$ ]] && [ "$moved" -gt 0 ] || fail "the running motor moved nothing ($moved)"
click_at "${button[@]}"
pointer_away
import -window "$window" "$out/e2e-motor-stopped-again.png"
[ "$(pixel_at "$out/e2e-motor-stopped-again.png" "${button[@]}")" = "00FF00" ] || fail "the motor did not stop"
before_motor=$(md5sum < "$motor_drawing")
open_menu_at "${menu_file[@]}" "File"
xdotool mousemove --sync "${item_save[@]}" click 1
for _ in $(seq 100); do
  [ "$(md5sum < "$motor_drawing")" != "$before_motor" ] && break
  sleep 0.1
done
[ "$(md5sum < "$motor_drawing")" != "$before_motor" ] || fail "Save after the motor ran wrote nothing"
exit_program "after the motor ran"
start_program sixth "$motor_drawing"
pointer_away
import -window "$window" "$out/e2e-motor-reopened.png"
[ "$(pixel_at "$out/e2e-motor-reopened.png" "${button[@]}")" = "00FF00" ] || fail "the reopened motor is not there, stopped"
exit_program "after the motor's drawing was reopened"

echo "e2e: the figure was drawn, saved, reopened and found the same; its label was typed, saved and\
 reopened; the circle's context menu chose its data; a program typed, compiled and drawn; a motor started, stopped, saved and reopened"
