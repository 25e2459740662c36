#!/usr/bin/env bash
# The status bar says what a tool picks: chosen from the menus, the segment,
# the line, the perpendicular, the angle division and the rotation each show
# their prompt, which runs far beyond where the bare name of the tool would
# end; the prompt stays while the mouse is away from the drawing.
#
#   prompts-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
tools=(3935 3936 3553 3606 3902)
menu_keys_load "$checker" "${tools[@]}"

# The message pane's part right of the longest tool name (about 110 pixels
# in the status bar's font) up to the pane's end.
beyond_name=220x16+180+987
# Dark pixels (text) in an area of a window picture.
dark_in() {
  convert "$1[$2]" +repage -colorspace gray -threshold 50% -negate -format '%[fx:mean*w*h]' info: 2>/dev/null |
    cut -d. -f1
}

start_program first
for id in "${tools[@]}"; do
  choose_command "$id"
  pointer_away
  snapshot "prompt-$id"
  dark=$(dark_in "$e2e_out/e2e-prompt-$id.png" "$beyond_name")
  [ "${dark:-0}" -gt 20 ] || fail "tool $id shows no prompt in the status bar (${dark:-no} dark pixels past its name)"
done
exit_program
echo "e2e: prompts passed"
