#!/usr/bin/env bash
# Points before curves, in the real window: a triangle and its circumscribed
# circle (drawn after it, over its vertices). Hovering a vertex highlights
# the triangle (the colour of a construction's masters), not the circle (the
# colour of its dependants); "A" typed there is the vertex's label; the
# vertex dragged with the selection tool takes the label along. The drawing
# saved is read back headless: the label's master is the triangle, and the
# label sits beside the vertex where it was dragged to.
#
#   pick-order-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
e2e_setup "$1" "$3"
checker=$2

menu_tools=(183 8); item_triangles=(200 161); item_circumscribed=(512 337)
triangle_button=(20 278); selection_button=(20 85)
a=(250 481); b=(450 481); c=(330 311); on_side=(350 481); empty=(700 800)
a_moved=(200 540)
view_area=920x850+52+20

# Pixels of a colour in the drawing area.
count_colour() {
  convert "$1[$view_area]" +repage -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean*w*h]' info: 2>/dev/null |
    cut -d. -f1
}

start_program first
click_at "${triangle_button[@]}"
drag "${a[@]}" "${b[@]}"
click_at "${c[@]}"
open_menu_at "${menu_tools[@]}" "Tools"
open_menu_at "${item_triangles[@]}" "Tools > Triangles"
click_at "${item_circumscribed[@]}"
click_at "${on_side[@]}"
click_at "${selection_button[@]}"
click_at "${empty[@]}"

# The hover at the vertex: the triangle in the masters' colour (lime), the
# circle not in the dependants' (aqua).
move_to $((a[0] + 1)) $((a[1] + 1))
sleep 0.5
snapshot hover
lime=$(count_colour "$e2e_out/e2e-hover.png" '#00FF00')
aqua=$(count_colour "$e2e_out/e2e-hover.png" '#00FFFF')
[ "${lime:-0}" -gt 50 ] || fail "hovering the vertex highlights no master ($lime lime pixels)"
[ "${aqua:-0}" -eq 0 ] || fail "hovering the vertex highlights the circle ($aqua aqua pixels)"

type_text "A"
move_to "${empty[@]}"
sleep 0.3
drag $((a[0] + 1)) $((a[1] + 1)) "${a_moved[@]}"
pointer_away
snapshot dragged

move_to "${empty[@]}"
save_drawing_as pick-order
exit_program "after the drawing was saved"

check_saved "the saved drawing does not hold the label on the vertex" 'SavedPickOrderCheck*' \
  KVL_E2E_PICK_DRAWING="$saved"
echo "e2e: the vertex under the circle hovered, labelled and dragged with its label"
