#!/usr/bin/env bash
# The EPS export of an area in the real window: a segment drawn with its
# tool; File > "Εξαγωγή &EPS..." and a rectangle dragged across part of the
# segment; the save dialog takes a name without its ending and the file gets
# ".eps". Ghostscript reads the file: what it draws lies inside the
# bounding box the file declares and spans the part of the segment inside
# the rectangle. Nothing is added to the drawing. A second export's dialog
# starts in the folder of the first: a bare name lands there.
#
#   eps-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
command -v gs > /dev/null || fail "gs is missing (scripts/install-deps.sh installs it)"
# Segment, the restricted EPS export.
menu_keys_load "$checker" 3935 3875

view_area=920x850+52+20
selection_button=(20 85); empty=(900 820)
segment_a=(200 200); segment_b=(700 200)
# The rectangle holds the segment from x 300 to x 500: two fifths of it,
# above the x axis of the sheet as a new drawing shows it.
area_from=(300 130); area_to=(500 280)
exports=$work/exports
mkdir -p "$exports"

# export_area NAME: the command, the rectangle, NAME typed into the dialog.
export_area() {
  choose_command 3875
  sleep 0.3
  drag "${area_from[@]}" "${area_to[@]}"
  local dialog
  dialog=$(wait_for_window '^(Αποθήκευση ως|Save As)$')
  [ -n "$dialog" ] || fail "the rectangle of the EPS export opened no save dialog"
  xdotool windowactivate --sync "$dialog" 2>/dev/null
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
}

# The drawn box of an EPS file by Ghostscript: "left bottom right top".
drawn_box() {
  gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox "$1" 2>&1 | sed -n 's/^%%HiResBoundingBox: //p' | head -n 1
}

start_program first
choose_command 3935
sleep 0.3
drag "${segment_a[@]}" "${segment_b[@]}"
click_at "${selection_button[@]}"
click_at "${empty[@]}"
picture before

export_area "$exports/area"
eps=$exports/area.eps
wait_for_file "$eps"
sleep 0.5
head -c 200 "$eps" | grep -q '^%!PS-Adobe' || fail "the export is no PostScript file"
declared=$(sed -n 's/^%%BoundingBox: *//p' "$eps" | head -n 1)
read -r bl bb br bt <<< "$declared"
[ -n "$bt" ] && [ "$br" -gt 0 ] && [ "$bt" -gt 0 ] || fail "the export declares no bounding box ($declared)"
drawn=$(drawn_box "$eps")
[ -n "$drawn" ] || fail "Ghostscript could not read the export or found nothing drawn"
# Inside the declared box (a pen's width of slack), across the whole width
# of the rectangle, and at the segment's height in it: 80 of its 150 pixels
# above its bottom edge.
awk -v d="$drawn" -v l="$bl" -v b="$bb" -v r="$br" -v t="$bt" 'BEGIN {
  split(d, x, " ")
  slack = 3
  if (x[1] < l - slack || x[2] < b - slack || x[3] > r + slack || x[4] > t + slack) exit 1
  if (x[3] - x[1] < 0.8 * (r - l)) exit 2
  height = ((x[2] + x[4]) / 2 - b) / (t - b)
  if (height < 80 / 150 - 0.05 || height > 80 / 150 + 0.05) exit 3
  exit 0
}' || fail "what the export draws ($drawn) does not fill its bounding box ($declared) across"

echo "e2e: the export declares the box $declared and draws in $drawn"

# Nothing was added to the drawing.
click_at "${selection_button[@]}"
click_at "${empty[@]}"
picture after-export
same before after-export || fail "the EPS export changed the drawing ($(differ before after-export) pixels)"

# The second dialog starts where the first file went.
export_area "second"
wait_for_file "$exports/second.eps"
[ -n "$(drawn_box "$exports/second.eps")" ] || fail "Ghostscript could not read the second export"
# The drawing holds the segment: the program asks whether to save it, and
# ends after "Όχι" ("Ναι" has the focus, Tab goes on to "Όχι").
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key alt+F4
question=$(wait_for_window '^Korvaline$' 10)
[ -n "$question" ] && [ "$question" != "$window" ] || fail "closing asked nothing about the drawing"
sleep 0.5
keys Tab space
program_ends "after \"Όχι\""
echo "e2e: the area went to an EPS file that Ghostscript reads, twice, the second beside the first"
