#!/usr/bin/env bash
# Lines, rays and segments drawn with their tools in the real window. Each
# tool draws its figure by a drag; a press and release in one place (the two
# points not pulled apart) leaves nothing. The line is drawn across the whole
# sheet, the ray from its start on the side of its second point. Hovering
# the line far beyond its points, or the segment, shows the hover colour; a
# ray shows none of its own. The drawing saved is read back headless: one
# line, one ray and one segment, each through the points of its drag.
#
#   straight-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
# Segment, line, ray.
menu_keys_load "$checker" 3935 3936 3581

view_area=920x850+52+20
selection_button=(20 85); empty=(900 820)
line_a=(300 200); line_b=(400 200); beyond_line=(800 200)
segment_a=(300 420); segment_b=(500 420); on_segment=(400 420)
ray_a=(300 640); ray_b=(400 640); on_ray=(700 640); behind_ray=(150 640)
# Where the presses without a drag go.
lone=(700 320)

# Pixels of a colour in an area (WIDTHxHEIGHT+LEFT+TOP of the window).
count_colour() {
  convert "$1[$2]" +repage -fill black +opaque "$3" -fill white -opaque "$3" -format '%[fx:mean*w*h]' info: 2>/dev/null |
    cut -d. -f1
}
# Dark pixels (the figures' black) in a 5 x 5 square about a place.
dark_near() {
  convert "$1" -crop 5x5+$(($2 - 2))+$(($3 - 2)) +repage -colorspace gray -threshold 50% -negate \
    -format '%[fx:mean*w*h]' info: 2>/dev/null | cut -d. -f1
}
# A strip of the view along a row, 6 pixels high.
row_strip() { echo "900x6+60+$(($1 - 3))"; }

start_program first
for tool in 3936:line 3935:segment 3581:ray; do
  id=${tool%%:*}
  name=${tool#*:}
  choose_command "$id"
  sleep 0.3
  case $name in
    line) drag "${line_a[@]}" "${line_b[@]}" ;;
    segment) drag "${segment_a[@]}" "${segment_b[@]}" ;;
    ray) drag "${ray_a[@]}" "${ray_b[@]}" ;;
  esac
  click_at "${lone[@]}"
done
click_at "${selection_button[@]}"
click_at "${empty[@]}"
pointer_away
snapshot drawn
drawn=$e2e_out/e2e-drawn.png
[ "$(dark_near "$drawn" "${beyond_line[@]}")" -gt 0 ] || fail "the line is not drawn beyond its points"
[ "$(dark_near "$drawn" 80 "${line_a[1]}")" -gt 0 ] || fail "the line is not drawn to the left of its points"
[ "$(dark_near "$drawn" "${on_segment[@]}")" -gt 0 ] || fail "the segment is not drawn"
[ "$(dark_near "$drawn" 700 "${segment_a[1]}")" -eq 0 ] || fail "the segment is drawn beyond its end"
[ "$(dark_near "$drawn" "${on_ray[@]}")" -gt 0 ] || fail "the ray is not drawn ahead of its start"
[ "$(dark_near "$drawn" "${behind_ray[@]}")" -eq 0 ] || fail "the ray is drawn behind its start"
[ "$(dark_near "$drawn" "${lone[@]}")" -eq 0 ] || fail "a press without a drag left a figure"

# The hover: yellow along the line and the segment, none along the ray.
hover_yellow() {
  move_to "$2" "$3"
  sleep 0.5
  snapshot "hover-$1"
  count_colour "$e2e_out/e2e-hover-$1.png" "$(row_strip "$3")" '#FFFF00'
}
yellow=$(hover_yellow line "${beyond_line[@]}")
[ "${yellow:-0}" -gt 100 ] || fail "hovering the line far from its points shows no highlight ($yellow yellow pixels)"
yellow=$(hover_yellow segment "${on_segment[@]}")
[ "${yellow:-0}" -gt 50 ] || fail "hovering the segment shows no highlight ($yellow yellow pixels)"
yellow=$(hover_yellow ray "${on_ray[@]}")
[ "${yellow:-0}" -eq 0 ] || fail "hovering the ray shows a highlight of its own ($yellow yellow pixels)"

move_to "${empty[@]}"
save_drawing_as straight
exit_program "after the drawing was saved"

check_saved "the saved drawing does not hold the line, the ray and the segment" 'SavedStraightCheck*' \
  KVL_E2E_STRAIGHT_DRAWING="$saved"
echo "e2e: a line, a segment and a ray drawn, presses without a drag discarded, the hover shown on the line and the segment"
