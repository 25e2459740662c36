#!/usr/bin/env bash
# Vertex labels from a triangle's context menu: a right click on its side and
# "Γράμματα" label the vertices A, B, C exactly as the labelling tool
# ("Γράμματα", 3503) does on the same triangle: the drawing looks the same
# either way, and differs from the unlabelled triangle. The menu's labels are
# one undo step of their own: Ctrl+Z gives back the bare triangle, Ctrl+Y the
# labels.
#
#   labels-menu-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
menu_keys_load "$2" 3503

selection_button=(20 85); triangle_button=(20 278)
empty=(1000 300)
a=(580 740); b=(840 750); c=(700 870)
on_side=(710 745)
view_area=920x850+52+20

settle() { click_at "${selection_button[@]}"; click_at "${empty[@]}"; pointer_away; }

# save_and_exit NAME: saved, the drawing closes without a question.
save_and_exit() {
  move_to "${empty[@]}"
  save_drawing_as "$1"
  exit_program "after the labels ($1)"
}
# The tool labels the triangle.
start_program tool
click_at "${triangle_button[@]}"
drag "${a[@]}" "${b[@]}"
click_at "${c[@]}"
settle
snapshot plain
choose_command 3503
click_at "${on_side[@]}"
settle
snapshot tool
same plain tool && fail "the labelling tool labelled nothing"
save_and_exit tool
# Started again, the context menu labels the same triangle.
start_program labels
click_at "${triangle_button[@]}"
drag "${a[@]}" "${b[@]}"
click_at "${c[@]}"
settle
# The triangle's menu: its name, then "Μέσον", ... "Περιγεγραμμένος",
# "Γράμματα" (the tenth line).
before=$(visible_windows)
right_click_at "${on_side[@]}"
for _ in $(seq 50); do [ "$(visible_windows)" != "$before" ] && break; sleep 0.1; done
[ "$(visible_windows)" != "$before" ] || fail "a right click on the triangle opened no context menu"
keys Down Down Down Down Down Down Down Down Down Down Return
settle
snapshot menu
same plain menu && fail "\"Γράμματα\" of the context menu labelled nothing"
same menu tool || fail "the menu's labels differ from the tool's ($(differ menu tool) pixels)"
move_to "${empty[@]}"
xdotool key ctrl+z
sleep 0.3
settle
snapshot undone
same plain undone || fail "Ctrl+Z after the menu's labels did not give back the bare triangle ($(differ plain undone) pixels)"
move_to "${empty[@]}"
xdotool key ctrl+y
sleep 0.3
settle
snapshot redone
same menu redone || fail "Ctrl+Y did not give back the menu's labels ($(differ menu redone) pixels)"
save_and_exit menu
echo "e2e: the context menu's \"Γράμματα\" labelled the triangle as the tool does, as one undo step"
