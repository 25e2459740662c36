#!/usr/bin/env bash
# Save As and printing of a new drawing, end to end, as a new user does them
# with the keyboard in the real program:
# - File > "Αποθήκευση ως...", the name "fig3" typed, the type "PNG Αρχεία
#   (*.png)" chosen in the dialog: a PNG picture of the sheet is written
#   (ImageMagick reads it), no drawing file, and the drawing keeps its name
#   (Ctrl+S still asks for one);
# - the type chosen first and then "fig4.jpg" typed: the name keeps its own
#   ending, a JPEG picture;
# - File > "Εκτύπωση..." into the PDF file the print dialog proposes: the
#   drawing's sheet, which fits an A4 page, prints on one page (pdfinfo
#   counts it) and the page shows the axes.
#
#   export-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
for tool in identify pdfinfo gs; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

menu_keys_load "$checker" 57604 57607
start_program export
docs=$XDG_DATA_HOME/Korvaline/KVL_MyDocs
pointer_away

# save_as_dialog: File > "Αποθήκευση ως..." and its dialog's window.
save_as_dialog() {
  choose_command 57604
  dialog=$(wait_for_window '^Αποθήκευση ως$')
  sleep 0.5
}

# The name first, then the type: from the name's field the type's list is
# the next stop of Tab, and Down picks its second entry, PNG.
save_as_dialog
xdotool key ctrl+a
type_text fig3
keys Tab Down
import -window "$dialog" "$e2e_out/e2e-png-chosen.png" 2> /dev/null
keys Return
wait_for_file "$docs/fig3.png"
[ -e "$docs/fig3.kvl" ] && fail "the type PNG was chosen, but a drawing fig3.kvl was written"
[ -e "$docs/fig3" ] && fail "the type PNG was chosen, but a file without an ending was written"
sleep 0.5
picture=$(identify -format '%m %w %h' "$docs/fig3.png" 2> /dev/null)
[ "$picture" = "PNG 963 1372" ] || fail "fig3.png is no PNG picture of the 963 x 1372 sheet: \"$picture\""

# A picture does not rename the drawing: Save still asks for a name.
wait_until_drawn
xdotool windowactivate --sync "$window" 2> /dev/null
keys ctrl+s
asked=$(wait_for_window '^Αποθήκευση ως$')
[ -n "$asked" ] || fail "after the picture, Ctrl+S saved without asking: the drawing was renamed"
keys Escape
sleep 0.5

# The type first, then a name with an ending of its own: the ending holds.
wait_until_drawn
save_as_dialog
keys Tab Down
keys shift+Tab
xdotool key ctrl+a
type_text fig4.jpg
keys Return
wait_for_file "$docs/fig4.jpg"
[ -e "$docs/fig4.png" ] && fail "the name fig4.jpg was given the chosen type's ending"
sleep 0.5
picture=$(identify -format '%m' "$docs/fig4.jpg" 2> /dev/null)
[ "$picture" = "JPEG" ] || fail "fig4.jpg is no JPEG picture: \"$picture\""

# File > "Εκτύπωση...": the dialog proposes a PDF file in the home folder.
wait_until_drawn
choose_command 57607
printing=$(wait_for_window '^Εκτύπωση$')
sleep 0.5
import -window "$printing" "$e2e_out/e2e-print-dialog.png" 2> /dev/null
keys Return
pdf=$HOME/print.pdf
wait_for_file "$pdf" 200
for _ in $(seq 50); do
  pdfinfo "$pdf" > "$work/pdfinfo.txt" 2>&1 && break
  sleep 0.2
done
pages=$(sed -n 's/^Pages: *//p' "$work/pdfinfo.txt")
[ "$pages" = "1" ] || fail "the drawing, whose sheet fits an A4 page, printed on \"$pages\" pages: $(cat "$work/pdfinfo.txt")"
gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=png16m -r30 -sOutputFile="$e2e_out/e2e-printed.png" "$pdf" ||
  fail "Ghostscript cannot read the printed PDF"
ink=$(convert "$e2e_out/e2e-printed.png" -colorspace Gray -threshold 90% -negate -format '%[fx:mean*w*h]' info: 2> /dev/null)
[ "${ink%.*}" -gt 50 ] 2> /dev/null || fail "the printed page shows nothing of the drawing (ink $ink)"

exit_program "after the pictures and the print"
echo "e2e: Save As took the chosen picture type, and the drawing printed on one page"
