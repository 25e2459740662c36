#!/usr/bin/env bash
# A band dragged from empty sheet while a pick tool is current, in the real
# window: two points, then the parallel tool (3552), whose first stage picks
# a segment. The press on empty sheet starts a band that shows while the
# button is held and goes at the release; the points inside it are then
# selected and nothing is built.
#
#   pick-band-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
menu_keys_load "$checker" 3552

point_button=(20 117)
p=(420 450); q=(580 450); band_from=(300 300); band_to=(700 600); empty=(900 820)
view_area=920x850+52+20
# The band's top edge, away from the points and the axes.
top_edge=160x5+330+298

# Pixels of the region of a picture that are not white.
dark_pixels() {
  convert "$1[$2]" +repage -fill black +opaque white -fill white -opaque white -negate -format '%[fx:mean*w*h]' info: 2>/dev/null |
    cut -d. -f1
}

start_program pick-band
click_at "${point_button[@]}"
click_at "${p[@]}"
click_at "${q[@]}"
choose_command 3552
move_to "${empty[@]}"
sleep 0.3
snapshot before
[ "$(dark_pixels "$e2e_out/e2e-before.png" "$top_edge")" -eq 0 ] || fail "the sheet is not empty where the band will be"

move_to "${band_from[@]}"
xdotool mousedown 1
for i in 1 2 3 4 5 6 7 8; do
  move_to $((band_from[0] + (band_to[0] - band_from[0]) * i / 8)) $((band_from[1] + (band_to[1] - band_from[1]) * i / 8))
  sleep 0.05
done
sleep 0.3
snapshot held
shown=$(dark_pixels "$e2e_out/e2e-held.png" "$top_edge")
[ "${shown:-0}" -gt 50 ] || fail "no band shows while the button is held ($shown dark pixels on its edge)"
xdotool mouseup 1
sleep 0.3
move_to "${empty[@]}"
sleep 0.3
snapshot released
left=$(dark_pixels "$e2e_out/e2e-released.png" "$top_edge")
[ "${left:-1}" -eq 0 ] || fail "the band is left on the sheet after the release ($left dark pixels)"
# The points are selected: their marks change the drawing area.
same before released && fail "the points inside the band were not selected"

move_to "${empty[@]}"
save_drawing_as pick-band
exit_program "after the band"
echo "e2e: the pick tool's band showed while dragged, went at the release and selected the points"
