#!/usr/bin/env bash
# What a new user met in the dialogs and in the placing of new boxes, in the
# real window, in one run of the program:
# - a triangle just below the origin, its vertices labelled and three angles
#   measured (the first clicked on a label): the measures stand in a column
#   and on no text;
# - Tools > "Περιγραφή κατασκευής": the account leaves the origin, where the
#   triangle is, and is written in Greek;
# - Tools > "Ορισμός Συνάρτησης..." twice: each description heads a whole
#   column of its parameter lists, in a free place;
# - the BMP rectangle tool over the triangle, released on a side: the
#   picture is the band as it looked, without the hover mark; saving it
#   proposes the drawing's name; Delete then takes the picture alone;
# - the study on one selected point refuses it and numbers nothing;
# - "Φύλλο σχεδίου...": Alt+Π reaches Πλάτος, "abc" there is refused with a
#   message and the dialog stays open;
# - "Πάχος γραμμής...": Return takes the width it opens with.
# The drawing saved is read back headless (SavedDialogs2Check).
#
#   dialogs2-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
rm -f "$e2e_out"/e2e-*.png
menu_keys_load "$checker" 3503 3508 5570 4601 3871 3874 4603 4522 5230

point_button=(20 117); selection_button=(20 85); triangle_button=(20 278)
empty=(1000 300)
a=(580 740); b=(840 750); c=(700 870)
band_from=(560 725); band_to=(714 858) # released on the side BC
lone_point=(250 520)
docs=$XDG_DATA_HOME/Korvaline/KVL_MyDocs

settle() { click_at "${selection_button[@]}"; click_at "${empty[@]}"; pointer_away; }
# window_gone TITLE_REGEX: until no window of that name shows.
window_gone() {
  local _
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" > /dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
named_windows() { # the visible windows that have a name
  local id
  for id in $(visible_windows); do
    [ -n "$(xdotool getwindowname "$id" 2>/dev/null)" ] && echo "$id"
  done
}

start_program dialogs2
# The places below are the sheet's from its top: the drawing opens scrolled
# down to the middle of the work area, and six notches of the wheel (three
# lines of 20 pixels each) take it back up.
move_to "${empty[@]}"
xdotool click --repeat 6 --delay 50 4
sleep 0.5

# The triangle, its labels, its three angles.
click_at "${triangle_button[@]}"
drag "${a[@]}" "${b[@]}"
click_at "${c[@]}"
settle
choose_command 3503
click_at 710 745
settle
choose_command 3508
sleep 0.3
for at in "590 748" "830 752" "700 862"; do
  # shellcheck disable=SC2086
  click_at $at
done
settle
snapshot before-account

choose_command 5570
sleep 1
pointer_away
snapshot account
made=$(compare -metric AE "$e2e_out/e2e-before-account.png" "$e2e_out/e2e-account.png" null: 2>&1)
[[ "$made" =~ ^[0-9]+$ ]] && [ "$made" -gt 0 ] || fail "\"Περιγραφή κατασκευής\" wrote no account ($made)"

# Two definitions with the dialog's own fields: its "Όρισε Συνάρτηση".
for n in 1 2; do
  choose_command 4601
  definition=$(wait_for_window 'Ορισμού Συνάρτησης')
  sleep 0.5
  xdotool mousemove --sync --window "$definition" 262 401 click 1
  window_gone 'Ορισμού Συνάρτησης' || fail "definition $n did not close its dialog"
  sleep 0.5
done
settle

# The band over the triangle, let go on its side BC.
snapshot before-band
choose_command 3871
drag "${band_from[@]}" "${band_to[@]}"
pointer_away
choose_command 3874
save_picture=$(wait_for_window '^Αποθήκευση ως$')
xdotool windowactivate --sync "$save_picture" 2>/dev/null
sleep 0.3
keys Return
picture=$docs/Korvaline1.bmp
for _ in $(seq 50); do
  [ -s "$picture" ] && break
  sleep 0.1
done
[ -s "$picture" ] || fail "the picture was not proposed under the drawing's name: $(ls "$docs")"
size=$((band_to[0] - band_from[0]))x$((band_to[1] - band_from[1]))
crop=$size+${band_from[0]}+${band_from[1]}
convert "$e2e_out/e2e-before-band.png" -crop "$crop" +repage "$work/band.png"
[ "$(identify -format %wx%h "$picture")" = "$size" ] || fail "the picture is $(identify -format %wx%h "$picture"), not the band's $size"
# The picture's colours are the drawing palette's: a small fuzz.
differ=$(compare -fuzz 10% -metric AE "$work/band.png" "$picture" null: 2>&1)
[ "$differ" = "0" ] || { cp "$picture" "$e2e_out/e2e-picture.bmp"; fail "the picture is not the band as it looked ($differ pixels)"; }
xdotool windowactivate --sync "$window" 2>/dev/null
move_to "${empty[@]}"
keys Delete
pointer_away

# The study on one point.
click_at "${point_button[@]}"
click_at "${lone_point[@]}"
settle
snapshot before-study
click_at "${lone_point[@]}"
pointer_away
choose_command 4603
study=$(wait_for_window '^Μελέτη Συμπτώσεων$')
xdotool windowactivate --sync "$study" 2>/dev/null
sleep 0.3
keys Return
sleep 0.5
# The study stays open; the drawing, let go of the selection, shows no number.
xdotool windowactivate --sync "$window" 2>/dev/null
settle
snapshot study
around=200x160+$((lone_point[0] - 100))+$((lone_point[1] - 80))
numbered=$(compare -metric AE "$e2e_out/e2e-before-study.png[$around]" "$e2e_out/e2e-study.png[$around]" null: 2>&1)
[ "$numbered" = "0" ] || fail "the study numbered the one point it cannot study ($numbered)"
xdotool windowactivate --sync "$study" 2>/dev/null
keys Escape
window_gone '^Μελέτη Συμπτώσεων$' || fail "Escape did not close the study"

# The drawing sheet: Alt+Π, "abc", Return.
choose_command 4522
sheet=$(wait_for_window '^Όρισε πλάτος')
xdotool windowactivate --sync "$sheet" 2>/dev/null
sleep 0.3
before=$(named_windows | wc -l)
keys alt+Greek_pi
type_text abc
keys Return
sleep 0.5
[ "$(named_windows | wc -l)" -gt "$before" ] || fail "\"abc\" in Πλάτος brought no message"
xdotool search --onlyvisible --name '^Όρισε πλάτος' > /dev/null 2>&1 || fail "the sheet dialog closed on \"abc\""
keys Return
sleep 0.3
xdotool search --onlyvisible --name '^Όρισε πλάτος' > /dev/null 2>&1 || fail "the sheet dialog closed with the message"
xdotool windowactivate --sync "$sheet" 2>/dev/null
keys Escape
window_gone '^Όρισε πλάτος' || fail "Escape did not close the sheet dialog"

# The thickness: Return takes what it opens with.
xdotool windowactivate --sync "$window" 2>/dev/null
before=$(named_windows | wc -l)
choose_command 5230
thickness=$(wait_for_window '^Ορισμός πάχους-γραμμής$')
xdotool windowactivate --sync "$thickness" 2>/dev/null
sleep 0.3
keys Return
window_gone '^Ορισμός πάχους-γραμμής$' || fail "Return in \"Πάχος γραμμής...\" did not take its own width"
[ "$(named_windows | wc -l)" -le "$before" ] || fail "the thickness dialog answered its own width with a message"

xdotool windowactivate --sync "$window" 2>/dev/null
move_to "${empty[@]}"
save_drawing_as dialogs2
exit_program "after the drawing was saved"

check_saved "the saved drawing's boxes are not where they should be" 'SavedDialogs2Check*' \
  KVL_E2E_DIALOGS2_DRAWING="$saved"
echo "e2e: dialogs and new boxes: passed"
