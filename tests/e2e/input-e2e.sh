#!/usr/bin/env bash
# The drawing view takes the hand's input as it comes, in the real window:
# - after a choice in the candidate menu (a pick where two segments cross)
#   the menus, the tool bar and the keys answer at once;
# - a text box just drawn takes the keys typed at once, and so does the
#   editor a double click opens on a box (with the text tool and with the
#   selection tool);
# - Ctrl with the wheel, Ctrl++ and Ctrl+- zoom about the mouse while the
#   sheet is narrower than the window: a point under the mouse stays under
#   it, as many steps out as in give the sheet size of the start in the
#   status bar, and a new drawing keeps the sheet of new drawings.
# The drawing saved is read back headless: it holds the texts typed.
#
#   input-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
# The segment, intersection, text, point and selection tools.
menu_keys_load "$checker" 3935 3934 3946 3933 3932

selection_button=(20 85); file_menu=(30 8)
crossing=(350 400); empty=(700 150)
box_from=(200 600); box_to=(450 680); in_box=(300 640)
point=(700 400)
message_pane=400x16+0+987; size_pane=120x16+955+987

# crop FILE GEOMETRY OUT: a part of a window picture.
crop() { convert "$1[$2]" +repage "$3" 2>/dev/null; }
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
# Dark pixels within 6 pixels of X Y of a window picture: the point's ring.
dark_around() {
  convert "$1[13x13+$(($2 - 6))+$(($3 - 6))]" +repage -colorspace gray -threshold 40% -negate \
    -format '%[fx:mean*w*h]' info: 2>/dev/null | cut -d. -f1
}

start_program input

# --- The candidate menu: the input that follows it is not held back.
choose_command 3935
drag 200 300 500 500
drag 200 500 500 300
choose_command 3934
before=$(visible_windows)
click_at "${crossing[@]}"
[ "$(visible_windows)" != "$before" ] || fail "the pick where the segments cross asked nothing"
snapshot candidates
# The first segment of the menu, chosen with the mouse.
click_at $((crossing[0] + 40)) $((crossing[1] + 10))
[ "$(visible_windows)" = "$before" ] || fail "the candidate menu stayed open"
# The keys (a text typed over the paper: the saved drawing holds it), the
# tool bar (its prompt), the menus.
move_to "${empty[@]}"
type_text "Q"
snapshot before-tool
click_at "${selection_button[@]}"
snapshot after-tool
crop "$e2e_out/e2e-before-tool.png" "$message_pane" "$work/prompt-a.png"
crop "$e2e_out/e2e-after-tool.png" "$message_pane" "$work/prompt-b.png"
same_picture "$work/prompt-a.png" "$work/prompt-b.png" &&
  fail "the tool bar did not answer after a choice in the candidate menu (the prompt stayed)"
open_menu_at "${file_menu[@]}" "the File menu after a choice in the candidate menu"
keys Escape Escape

# --- Texts: typed into the box just drawn, and into the editor a double
# click opens, at once.
choose_command 3946
drag "${box_from[@]}" "${box_to[@]}"
type_text "abc"
snapshot box-typed
keys Escape
move_to "${in_box[@]}"
xdotool click --repeat 2 --delay 80 1
sleep 0.4
keys ctrl+End
type_text " xyz"
keys Escape
click_at "${selection_button[@]}"
move_to "${in_box[@]}"
xdotool click --repeat 2 --delay 80 1
sleep 0.4
keys ctrl+End
type_text "!"
snapshot box-edited
keys Escape
pointer_away

# --- Zoom about the mouse, the sheet narrower than the window.
choose_command 3933
click_at "${point[@]}"
click_at "${selection_button[@]}"
pointer_away
snapshot zoom-0
dark=$(dark_around "$e2e_out/e2e-zoom-0.png" "${point[@]}")
[ "${dark:-0}" -ge 4 ] || fail "no point was drawn at ${point[*]} (${dark:-no} dark pixels)"
crop "$e2e_out/e2e-zoom-0.png" "$size_pane" "$work/size-0.png"
step=0
zoom_step() {
  move_to "${point[@]}"
  case $1 in
  wheel-in) xdotool keydown ctrl click 4 keyup ctrl ;;
  wheel-out) xdotool keydown ctrl click 5 keyup ctrl ;;
  *) keys "$1" ;;
  esac
  sleep 0.4
  pointer_away
  step=$((step + 1))
  snapshot "zoom-$step-$1"
  local dark
  dark=$(dark_around "$e2e_out/e2e-zoom-$step-$1.png" "${point[@]}")
  [ "${dark:-0}" -ge 4 ] || fail "the point left the mouse after zoom step $step ($1)"
}
# Out first, where the sheet keys' own steps drift (20.49 x 29.19 became
# 20.51 x 29.19), then in, then on in past the start and back.
zoom_step ctrl+minus
zoom_step wheel-out
crop "$e2e_out/e2e-zoom-$step-wheel-out.png" "$size_pane" "$work/size-out.png"
same_picture "$work/size-0.png" "$work/size-out.png" && fail "two steps out left the sheet size in the status bar"
zoom_step wheel-in
zoom_step ctrl+plus
zoom_step wheel-in
zoom_step wheel-out
crop "$e2e_out/e2e-zoom-$step-wheel-out.png" "$size_pane" "$work/size-back.png"
same_picture "$work/size-0.png" "$work/size-back.png" ||
  fail "as many steps out as in changed the sheet size in the status bar"
zoom_step wheel-in
zoom_step wheel-in

# Saved as a user saves, zoomed in; then a new drawing has the sheet of new
# drawings, as at the start.
save_drawing_as input
pointer_away
keys ctrl+n
wait_until_drawn
snapshot new-drawing
crop "$e2e_out/e2e-new-drawing.png" "$size_pane" "$work/size-new.png"
same_picture "$work/size-0.png" "$work/size-new.png" || fail "the zoom of a drawing changed the sheet of a new one"
exit_program "after the drawing was saved"

check_saved "the saved drawing does not hold the texts as typed" 'SavedTypingCheck*' \
  KVL_E2E_TYPING_DRAWING="$saved" KVL_E2E_TYPING_TEXTS="Q|abc xyz!"
echo "e2e: the view took the menus, tools, keys, texts and zoom as they came"
