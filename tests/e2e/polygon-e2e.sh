#!/usr/bin/env bash
# The polygon tool (3671) in the real window: a first side dragged, a click,
# then a click with Ctrl closes the quadrangle (its fourth side is drawn).
# A second figure finished open with Shift at its last release has no
# closing side, and the press after it starts a new figure instead of
# adding a vertex to it.
#
#   polygon-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
menu_keys_load "$checker" 3671

# Left of the y axis and above the x axis, away from their labels.
a=(150 200); b=(400 200); c=(400 450); d=(150 450)
# Right of the y axis.
e=(650 200); f=(880 200); g=(880 450); h=(650 450)
next_from=(700 650); next_to=(880 650)
empty=(900 820)
view_area=920x850+52+20
# Strips across the middle of the sides a figure closes with, and across
# the line from h to next_from.
closing_da=7x60+147+295
closing_he=7x60+647+295
h_to_next=20x7+665+547

dark_pixels() {
  convert "$1[$2]" +repage -fill black +opaque white -fill white -opaque white -negate -format '%[fx:mean*w*h]' info: 2>/dev/null |
    cut -d. -f1
}

ctrl_click_at() { move_to "$1" "$2"; xdotool keydown ctrl; xdotool click 1; xdotool keyup ctrl; sleep 0.3; }
shift_click_at() { move_to "$1" "$2"; xdotool keydown shift; xdotool click 1; xdotool keyup shift; sleep 0.3; }

start_program polygon
choose_command 3671
picture empty
for strip in "$closing_da" "$closing_he" "$h_to_next"; do
  [ "$(dark_pixels "$e2e_out/e2e-empty.png" "$strip")" -eq 0 ] || fail "the sheet is not empty at $strip"
done

drag "${a[@]}" "${b[@]}"
click_at "${c[@]}"
ctrl_click_at "${d[@]}"
picture closed
closed=$(dark_pixels "$e2e_out/e2e-closed.png" "$closing_da")
[ "${closed:-0}" -gt 20 ] || fail "Ctrl at the fourth press drew no closing side ($closed dark pixels)"

drag "${e[@]}" "${f[@]}"
click_at "${g[@]}"
shift_click_at "${h[@]}"
drag "${next_from[@]}" "${next_to[@]}"
picture open
open=$(dark_pixels "$e2e_out/e2e-open.png" "$closing_he")
[ "${open:-1}" -eq 0 ] || fail "the figure finished with Shift was closed ($open dark pixels)"
joined=$(dark_pixels "$e2e_out/e2e-open.png" "$h_to_next")
[ "${joined:-1}" -eq 0 ] || fail "the press after Shift added a vertex to the finished figure ($joined dark pixels)"
same closed open && fail "the second figure was not drawn"

move_to "${empty[@]}"
save_drawing_as polygon
exit_program "after the polygons"
echo "e2e: Ctrl closed the quadrangle, Shift left the polyline open and the next press began anew"
