#!/usr/bin/env bash
# The coincidence study in the real window: three points, the first named
# "A"; the points selected with a band; Tools > "Μελέτη Συμπτώσεων...";
# "Έναρξη" (the default button, Return) numbers the points in the drawing;
# Escape ("Άκυρο") closes the study and takes the numbers away, leaving the
# drawing as before the study. The drawing saved is read back headless: the
# name typed is its only text.
#
#   coincidence-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
# Tools > "Μελέτη Συμπτώσεων...", by the keys the menus have.
menu_keys_load "$checker" 4603

point_button=(20 117); selection_button=(20 85)
p1=(300 300); p2=(500 300); p3=(400 450); empty=(700 800)
band_from=(250 250); band_to=(560 500)
view_area=920x850+52+20

start_program first
click_at "${point_button[@]}"
click_at "${p1[@]}"
click_at "${p2[@]}"
click_at "${p3[@]}"
click_at "${selection_button[@]}"
click_at "${empty[@]}"
move_to "${p1[@]}"
sleep 0.3
type_text "A"
move_to "${empty[@]}"
sleep 0.3
drag "${band_from[@]}" "${band_to[@]}"
pointer_away
snapshot before-study

choose_command 4603
study=$(wait_for_window '^Μελέτη Συμπτώσεων$')
[ -n "$study" ] || fail "Tools > \"Μελέτη Συμπτώσεων...\" opened no study"
xdotool windowactivate --sync "$study" 2>/dev/null
sleep 0.3
keys Return
sleep 1
snapshot numbered
numbered=$(compare -metric AE "$e2e_out/e2e-before-study.png[$view_area]" "$e2e_out/e2e-numbered.png[$view_area]" null: 2>&1)
[[ "$numbered" =~ ^[0-9]+$ ]] && [ "$numbered" -gt 0 ] || fail "Έναρξη numbered no point in the drawing ($numbered)"
xdotool windowactivate --sync "$study" 2>/dev/null
keys Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Μελέτη Συμπτώσεων$' > /dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Μελέτη Συμπτώσεων$' > /dev/null 2>&1 && fail "Escape did not close the study"
xdotool windowactivate --sync "$window" 2>/dev/null
click_at "${empty[@]}"
pointer_away
snapshot after-study

move_to "${empty[@]}"
save_drawing_as study
exit_program "after the studied drawing was saved"

check_saved "the study left its numbers in the drawing" 'SavedStudyCheck*' \
  KVL_E2E_STUDY_DRAWING="$saved" KVL_E2E_STUDY_TEXTS=1
echo "e2e: the study numbered the points and took the numbers away when it closed"
