#!/usr/bin/env bash
# An angle measured at a vertex, end to end: a right isosceles triangle
# drawn with the triangle tool (3938, its first side dragged, the third
# vertex clicked), then the angle tool (3508) picked at the right angle's
# vertex. The list shows that vertex's angle, 90 degrees, and not the 45 of
# the vertex after it; the saved drawing holds its value text "90:00".
#
#   angle-measure-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
menu_keys_load "$checker" 3938 3508

# Left of the y axis and above the x axis, away from their labels.
a=(150 450); b=(400 450); c=(150 200)
empty=(900 820)

start_program angle-measure
choose_command 3938
drag "${a[@]}" "${b[@]}"
click_at "${c[@]}"
picture triangle
choose_command 3508
click_at "${a[@]}"
picture measured

move_to "${empty[@]}"
save_drawing_as angle
LC_ALL=C grep -qaF -- "90:00" "$saved" || {
  shown=$(LC_ALL=C grep -aoE -- '-?[0-9]+:[0-9]{2}' "$saved" | head -n 3 | tr '\n' ' ')
  fail "the angle measured at the right angle's vertex is not 90:00 (the drawing holds: ${shown:-no angle})"
}
exit_program "after the angle was saved"
echo "e2e: the angle tool measures the picked vertex"
