#!/usr/bin/env bash
# The picture tools as a user meets them: a point, then a band dragged
# around it with "Εικόνα BMP ορθογωνίου" (3871) and with "Εικόνα EMF
# ορθογωνίου" (3872), each time with the point selected first. The new
# picture is the one object selected, so that Delete takes the picture away
# and leaves the point: the drawing is again the drawing before the band.
#
#   picture-band-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
menu_keys_load "$2" 3871 3872

point_button=(20 117); selection_button=(20 85)
point=(600 500); band_from=(540 440); band_to=(660 560); empty=(800 760)
view_area=920x850+52+20

start_program first
picture empty
click_at "${point_button[@]}"
click_at "${point[@]}"
click_at "${selection_button[@]}"
click_at "${empty[@]}"
picture figure
same empty figure && fail "the point tool drew nothing"

for command in 3871 3872; do
  # The point selected before the tool is let go of as well.
  click_at "${selection_button[@]}"
  click_at "${point[@]}"
  choose_command "$command"
  drag "${band_from[@]}" "${band_to[@]}"
  picture "band-$command"
  same figure "band-$command" && fail "tool $command made no picture"
  move_to "${empty[@]}"
  xdotool key Delete
  sleep 0.3
  picture "deleted-$command"
  same figure "deleted-$command" ||
    fail "after tool $command Delete did not take the picture alone ($(differ figure "deleted-$command") pixels differ)"
done

# Saved, the drawing closes without a question.
move_to "${empty[@]}"
save_drawing_as pictures
exit_program "after the pictures"
echo "e2e: each band picture was the one object selected and Delete took it alone"
