#!/usr/bin/env bash
# A transformation made by a program, end to end: File > "Νέο πρόγραμμα", a
# program that creates a rotation by its kind (Create( kRotation ), not
# assigned: an object assigned to a variable takes the variable's name),
# bound and compiled from the program toolbar. Back in the drawing, saved
# with Ctrl+S: the saved drawing names the rotation after its kind, the
# display name "Περιστροφή", "_" and its automatic name, in Windows-1253.
#
#   transform-name-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
# The program's file goes to the work folder.
cd "$work" || fail "no work folder"
menu_keys_load "$2" 5598

# The program toolbar: "Νέο πρόγραμμα", "Μεταγλώττιση".
new_program_button=(128 39); compile_button=(161 39)
empty=(760 760)

start_program transform-name
choose_command 5598
sleep 1
type_text "int Make( ) { Create( kRotation ); return 1; } int made = Make( );"
click_at "${new_program_button[@]}"
click_at "${compile_button[@]}"
[ -n "$(wait_for_window '^Αποθήκευση ως$')" ] || fail "compiling the untitled program asked for no file name"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "rotation"
xdotool key Return
browser_shown() { xdotool search --onlyvisible --name '^Προγρ\.' 2>/dev/null | head -n 1; }
browser=
for _ in $(seq 100); do
  browser=$(browser_shown)
  [ -n "$browser" ] && break
  sleep 0.1
done
[ -n "$browser" ] || { snapshot not-compiled; fail "the program was not compiled (no program browser)"; }
sleep 0.5
xdotool windowactivate --sync "$browser" 2>/dev/null
keys Escape
for _ in $(seq 50); do
  [ -z "$(browser_shown)" ] && break
  sleep 0.1
done
# The drawing's tab brings the drawing back.
height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
click_at 45 $((height - 48))
sleep 0.5
picture rotation-made
move_to "${empty[@]}"
save_drawing_as rotation

# The name as the drawing file holds it: a counted Windows-1253 text.
name=$(printf 'Περιστροφή_' | iconv -f UTF-8 -t CP1253) || fail "no Windows-1253 converter"
LC_ALL=C grep -qaF -- "$name" "$saved" ||
  fail "the saved drawing holds no transformation named \"Περιστροφή_...\" (the program's rotation kept a bare automatic name)"
exit_program "after the rotation was saved"
echo "e2e: a rotation made by a program is named after its kind"
