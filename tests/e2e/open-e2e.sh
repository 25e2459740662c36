#!/usr/bin/env bash
# Opening files and the bars that follow the document in front, end to end,
# in the real program:
# - with two drawings, the program toolbar shown by hand over one of them
#   goes when the other drawing's tab is clicked;
# - Ctrl+O over a drawing opens a bitmap chosen in the dialog into that
#   drawing, no new drawing comes of it;
# - Ctrl+O over a program opens the program dialog in KVL_Scripts: a name
#   typed bare there opens the program file kept in that folder.
#
#   open-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

menu_keys_load "$checker" 4951 5598
start_program open
scripts=$XDG_DATA_HOME/Korvaline/KVL_Scripts
[ -d "$scripts" ] || fail "the first drawing made no $scripts"
height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
[ -n "$height" ] || fail "the main window's size is unknown"

# The row under the menu bar, where the program toolbar docks.
top_row=1280x34+0+24
same_row() { # same_row PICTURE_A PICTURE_B
  local changed
  changed=$(compare -metric AE -fuzz 5% "$e2e_out/e2e-$1.png[$top_row]" "$e2e_out/e2e-$2.png[$top_row]" null: 2>&1)
  [[ "$changed" =~ ^[0-9]+$ ]] || fail "the pictures could not be compared: $changed"
  [ "$changed" -le 40 ]
}
title_is() { xdotool getwindowname "$window" 2>/dev/null | grep -q "$1"; }

# open_typed WHAT NAME: Ctrl+O, then NAME typed into the open dialog.
open_typed() {
  local dialog
  xdotool windowactivate --sync "$window" 2>/dev/null
  keys ctrl+o
  dialog=$(wait_for_window '^Άνοιγμα$')
  [ -n "$dialog" ] || fail "Ctrl+O over $1 opened no dialog"
  sleep 0.3
  import -window "$dialog" "$e2e_out/e2e-dialog-$(echo "$1" | tr ' ' '-').png" 2>/dev/null
  type_text "$2"
  keys Return
  sleep 1
}

# Two drawings, the second in front, the program toolbar shown over it.
keys ctrl+n
wait_until_drawn
title_is 'Korvaline2' || fail "Ctrl+N made no second drawing"
pointer_away
snapshot before
choose_command 4951
sleep 0.5
pointer_away
snapshot shown
same_row before shown && fail "\"Εργαλειοθήκη προγράμματος\" showed no program toolbar"
# The first drawing's tab, the first of the row above the command-line bar.
click_at 94 $((height - 79))
wait_until_drawn
title_is 'Korvaline1' || fail "the click did not bring the first drawing to front"
pointer_away
snapshot other
same_row before other || fail "the program toolbar stayed when the other drawing came to front (see $e2e_out/e2e-other.png)"

# A bitmap chosen over the first drawing joins it.
convert -size 40x30 xc:red "BMP3:$work/picture.bmp" || fail "no bitmap could be made"
open_typed "a drawing" "$work/picture.bmp"
title_is 'Korvaline3' && fail "the bitmap made a new drawing"
title_is 'Korvaline1' || fail "the first drawing is no longer in front after the bitmap: $(xdotool getwindowname "$window")"
pointer_away
snapshot picture
# The picture stands with its corner at the sheet's origin.
view_area=300x200+450+400
[ "$(differ other picture)" -gt 100 ] || fail "the bitmap did not join the drawing (see $e2e_out/e2e-picture.png)"

# Over a program, the dialog starts in KVL_Scripts.
printf 'int a;\r\n' > "$scripts/probe.txt"
choose_command 5598
sleep 1
title_is 'Πρόγραμμα1' || fail "\"Νέο πρόγραμμα\" brought no program to front"
open_typed "a program" probe.txt
wait_for_window 'probe\.txt' 10 > /dev/null ||
  fail "probe.txt typed over a program did not open from KVL_Scripts"

# The drawing holding the picture asks to be saved: "Όχι" (Tab from "Ναι")
# lets the program end by itself.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --window "$window" alt+F4
question=$(wait_for_window '^Korvaline$' 10)
[ "$question" != "$window" ] || fail "the changed drawing asked no save question"
sleep 0.5
keys Tab space
program_ends "after \"Όχι\""
echo "e2e: opening files: passed"
