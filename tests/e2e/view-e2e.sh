#!/usr/bin/env bash
# The drawing view in the real window. A new drawing opens with its sheet
# scrolled to the middle of the work area: the shipped 963 x 1372 sheet on
# the 1280 x 1024 screen (openbox takes none of it) is scrolled down by
# (1372 - 1024) / 2 + 70 = 244 pixels and not across, so the x axis (sheet
# row 686) shows 244 pixels higher than at the sheet's top and the y axis
# (sheet column 481) where it would. Then the hover: a point under the mouse
# is highlighted in the free objects' colour (yellow); a move into the
# 4-pixel band along the drawing area's edge takes the highlight away, and
# a move back brings it again.
#
#   view-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
e2e_setup "$1" "$3"

point_button=(20 117); selection_button=(20 85)
view_area=920x850+52+20
# The drawing area's top-left corner in window pixels.
area_left=54; area_top=21
point=(700 300); empty=(800 700)
# Inside the drawing area, 2 pixels from its left edge.
edge=($((area_left + 2)) 300)

# The axes' grey, RGB(192, 192, 192), pixels of each row (or column) of a
# strip (WIDTHxHEIGHT+LEFT+TOP of the window): "place count", the fullest first.
grey_lines() {
  local picture=$1 strip=$2 axis=$3 left top
  IFS=+ read -r _ left top <<< "$strip"
  convert "$picture[$strip]" +repage -depth 8 txt:- 2>/dev/null | grep -i ' #C0C0C0' |
    sed -E 's/^([0-9]+),([0-9]+):.*/\1 \2/' |
    awk -v axis="$axis" -v l="$left" -v t="$top" '{ n[axis == "row" ? $2 + t : $1 + l]++ }
      END { for (k in n) print k, n[k] }' | sort -k2,2nr | head -n 1
}
# Pixels of a colour in the drawing area.
count_colour() {
  convert "$1[$view_area]" +repage -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean*w*h]' info: 2>/dev/null |
    cut -d. -f1
}

start_program first
picture opened
read -r row row_count <<< "$(grey_lines "$e2e_out/e2e-opened.png" 400x800+60+40 row)"
[ -n "${row:-}" ] && [ "$row_count" -gt 300 ] || fail "no x axis is shown in the new drawing (${row:-none}, ${row_count:-0})"
expected_row=$((area_top + 686 - 244))
[ $((row - expected_row)) -le 2 ] && [ $((expected_row - row)) -le 2 ] ||
  fail "the x axis shows at window row $row, not at $expected_row: the sheet did not open scrolled to the work area's middle"
read -r column column_count <<< "$(grey_lines "$e2e_out/e2e-opened.png" 200x300+440+100 column)"
[ -n "${column:-}" ] && [ "$column_count" -gt 200 ] || fail "no y axis is shown in the new drawing"
expected_column=$((area_left + 481))
[ $((column - expected_column)) -le 2 ] && [ $((expected_column - column)) -le 2 ] ||
  fail "the y axis shows at window column $column, not at $expected_column: the sheet scrolled across"

# A point, then the selection tool with nothing selected.
click_at "${point_button[@]}"
click_at "${point[@]}"
click_at "${selection_button[@]}"
click_at "${empty[@]}"
picture plain
[ "$(count_colour "$e2e_out/e2e-plain.png" '#FFFF00')" = "0" ] || fail "yellow shows before anything is hovered"

move_to "${point[@]}"
sleep 0.5
snapshot hovered
hovered=$(count_colour "$e2e_out/e2e-hovered.png" '#FFFF00')
[ "${hovered:-0}" -gt 5 ] || fail "the point under the mouse is not highlighted (${hovered:-0} yellow pixels)"

move_to "${edge[@]}"
sleep 0.5
snapshot at-edge
left=$(count_colour "$e2e_out/e2e-at-edge.png" '#FFFF00')
[ "${left:-1}" = "0" ] || fail "a move to the drawing area's edge left the highlight (${left} yellow pixels)"

move_to "${point[@]}"
sleep 0.5
snapshot hovered-again
again=$(count_colour "$e2e_out/e2e-hovered-again.png" '#FFFF00')
[ "${again:-0}" -gt 5 ] || fail "the point is not highlighted again after the edge (${again:-0} yellow pixels)"

# Saved, the drawing closes without a question.
move_to "${empty[@]}"
save_drawing_as viewed
exit_program "after the drawing was saved"
echo "e2e: the new drawing opened scrolled to the work area's middle; the hover came, left at the edge and came back"
