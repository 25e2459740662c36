#!/usr/bin/env bash
# A motor attached from the window: Tools > "Νέος κινητήρας", a circle, a
# point on it (Shift with the point tool), Points > "Κινούμενο Σημείο", a
# click on the point and one on the motor: the motor runs (its button red)
# and the new point moves; a click in its button with the selection tool
# stops it; its context menu's "Λίστα Κινητήρα" lists the moving point and
# shows a balloon over the list. The
# drawing saved is read back headless: the point on the circle has one
# dependant, the moving point, whose masters are that point and the motor.
#
#   motor-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
# Tools > "Νέος κινητήρας" and the moving point, by the keys the menus have.
menu_keys_load "$checker" 3895 3539

# Places in the maximized window.
circle_button=(18 373); point_button=(20 117); selection_button=(20 85)
centre=(300 381); on_circle=(420 381); top=(300 261); empty=(700 800)
view_area=920x850+52+20

pixel_at() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }
# The first pixel of the colour in the drawing area, as "x y" in the window.
first_pixel_of() {
  convert "$1[$view_area]" +repage -depth 8 txt:- 2>/dev/null | grep -m 1 -i " $2 " |
    sed -E 's/^([0-9]+),([0-9]+):.*/\1 \2/' | { read -r x y && echo "$((x + 52)) $((y + 20))"; }
}

start_program first
choose_command 3895
pointer_away
snapshot motor-made
read -r mx my <<< "$(first_pixel_of "$e2e_out/e2e-motor-made.png" '#FFFF00')"
[ -n "${mx:-}" ] || fail "no new motor (a yellow button) is shown"
button=($((mx + 2)) $((my + 3)))
label=($((mx + 40)) $((my + 3)))

click_at "${circle_button[@]}"
drag "${centre[@]}" "${on_circle[@]}"
click_at "${point_button[@]}"
move_to "${top[@]}"
xdotool keydown shift click 1 keyup shift
sleep 0.3

choose_command 3539
before=$(visible_windows)
click_at "${top[@]}"
[ "$(visible_windows)" = "$before" ] || fail "the pick of the point asked which object was meant"
click_at "${label[@]}"
[ "$(visible_windows)" = "$before" ] || fail "the pick of the motor asked which object was meant"
pointer_away
snapshot running-a
sleep 0.5
snapshot running-b
[ "$(pixel_at "$e2e_out/e2e-running-b.png" "${button[@]}")" = "FF0000" ] || fail "the motor does not run"
moved=$(compare -metric AE "$e2e_out/e2e-running-a.png[$view_area]" "$e2e_out/e2e-running-b.png[$view_area]" null: 2>&1)
[[ "$moved" =~ ^[0-9]+$ ]] && [ "$moved" -gt 0 ] || fail "the running motor moved nothing ($moved)"

click_at "${selection_button[@]}"
click_at "${button[@]}"
pointer_away
snapshot stopped
[ "$(pixel_at "$e2e_out/e2e-stopped.png" "${button[@]}")" = "00FF00" ] || fail "the motor did not stop"

# Its context menu: the kind's name, "Αρχή", "Τέλος", "Λίστα Κινητήρα".
before=$(visible_windows)
right_click_at "${label[@]}"
for _ in $(seq 50); do [ "$(visible_windows)" != "$before" ] && break; sleep 0.1; done
[ "$(visible_windows)" != "$before" ] || fail "a right click on the motor opened no context menu"
keys Down Down Down Down Return
list=$(wait_for_window '^Λίστα Κίνησης$')
[ -n "$list" ] || fail "\"Λίστα Κινητήρα\" opened no motion list"
sleep 0.3
import -window "$list" "$e2e_out/e2e-motion-list.png" 2>/dev/null
# Its balloons are on: resting the mouse on the list brings up its tip.
eval "$(xdotool getwindowgeometry --shell "$list")"
before=$(visible_windows)
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT * 65 / 200))
for _ in $(seq 50); do [ "$(visible_windows)" != "$before" ] && break; sleep 0.1; done
[ "$(visible_windows)" != "$before" ] || fail "resting on the motion list showed no balloon"
import -window root "$e2e_out/e2e-motion-balloon.png" 2>/dev/null
keys Escape
sleep 0.3

move_to "${empty[@]}"
save_drawing_as motor
exit_program "after the motor's drawing was saved"

check_saved "the saved drawing does not hold the moving point on its motor" 'SavedMotorCheck*' \
  KVL_E2E_MOTOR_DRAWING="$saved"
echo "e2e: a motor made, a moving point attached to it from the window, run, stopped, listed, saved and read back"
