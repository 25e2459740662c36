#!/usr/bin/env bash
# A polygon split along a chord, in the real window: a parallelogram, a
# point dropped with Shift on its bottom side and one on its top side,
# "Διαχωρισμός πολυγώνου" on the parallelogram and the two points. The
# bottom point slid along the outline past the bottom right vertex onto the
# right side changes how many vertices each half needs (4 and 4, then 3 and
# 5): the halves take their new pieces. The drawing saved is read back
# headless: the halves' vertex counts and areas are those of the new cut.
#
#   split-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
# Parallelogram, split polygon, move along an outline.
menu_keys_load "$checker" 3939 3896 3591

point_button=(20 117); selection_button=(20 85)
empty=(900 820)
# The parallelogram: V0 V1 drawn, V2 clicked; V3 = V2 + V0 - V1.
v0=(250 700); v1=(550 700); v2=(600 450); v3=(300 450)
# P on the bottom side, Q on the top side, a pick of the left side.
p=(470 700); q=(420 450); left_side=(275 575)
# P's place after the slide: the middle of the right side.
p_slid=(575 575)

start_program first
choose_command 3939
drag "${v0[@]}" "${v1[@]}"
click_at "${v2[@]}"
click_at "${point_button[@]}"
for place in "${p[*]}" "${q[*]}"; do
  read -r x y <<< "$place"
  move_to "$x" "$y"
  xdotool keydown shift click 1 keyup shift
  sleep 0.3
done
click_at "${selection_button[@]}"
click_at "${empty[@]}"
pointer_away
snapshot drawn

# A point on the side: the pick asks which was meant, and the point (the
# menu's first entry) is taken.
pick_point_at() {
  local before
  before=$(visible_windows)
  click_at "$1" "$2"
  wait_for_popup "$before" "the pick at $1,$2"
  keys Down Return
}
choose_command 3896
click_at "${left_side[@]}"
pick_point_at "${p[@]}"
pick_point_at "${q[@]}"
pointer_away
snapshot split

choose_command 3591
drag "${p[@]}" "${p_slid[@]}"
pointer_away
snapshot slid

move_to "${empty[@]}"
save_drawing_as split
exit_program "after the drawing was saved"

check_saved "the saved halves are not the cut after the slide" 'SavedSplitCheck*' KVL_E2E_SPLIT_DRAWING="$saved"
echo "e2e: the split halves took their new pieces when the cut point slid past a vertex"
