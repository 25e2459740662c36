#!/usr/bin/env bash
# The function definition on a drawing as it opens, scrolled down to the
# middle of the work area: a triangle across the top-left of what the view
# shows, where a description is first put, then Tools > "Ορισμός
# Συνάρτησης..." twice with the dialog's own fields. The drawing saved is
# read back headless (SavedFunScrolledCheck): each description, with its
# column of parameter lists, stands on nothing drawn before it, and no two
# boxes meet.
#
#   fundef-scrolled-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
menu_keys_load "$checker" 4601

selection_button=(20 85); triangle_button=(20 278)
empty=(1000 900)
a=(90 150); b=(640 140); c=(360 330)

settle() { click_at "${selection_button[@]}"; click_at "${empty[@]}"; pointer_away; }
window_gone() {
  local _
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" > /dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

start_program fundefscrolled
click_at "${triangle_button[@]}"
drag "${a[@]}" "${b[@]}"
click_at "${c[@]}"
settle
snapshot triangle

for n in 1 2; do
  choose_command 4601
  definition=$(wait_for_window 'Ορισμού Συνάρτησης')
  sleep 0.5
  xdotool mousemove --sync --window "$definition" 262 401 click 1
  window_gone 'Ορισμού Συνάρτησης' || fail "definition $n did not close its dialog"
  sleep 0.5
done
settle
snapshot defined

xdotool windowactivate --sync "$window" 2>/dev/null
move_to "${empty[@]}"
save_drawing_as fundefscrolled
exit_program "after the drawing was saved"

check_saved "a description or a list stands over the figure" 'SavedFunScrolledCheck*' \
  KVL_E2E_FUNDEF_SCROLLED_DRAWING="$saved"
echo "e2e: function definitions on a scrolled drawing: passed"
