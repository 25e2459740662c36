#!/usr/bin/env bash
# Points on outlines dragged and driven, and a vertex taken as a point, in
# the real window. A circle and a point E dropped on it with Shift: the
# selection tool drags E's whole construction, circle and all; "Κίνηση σε
# περίγραμμα" slides E along the circle from its first drag and leaves the
# circle where it is. A triangle and a segment: "Εξ ανάκλασης" takes the
# segment, then the triangle's vertex, and the vertex's mirror image
# appears. Last, "Κινούμενο Σημείο" on E and a new motor: a new point runs
# round the circle while E stays where it is.
#
#   drag-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
# Pick and move, segment, reflection, new motor, moving point.
menu_keys_load "$checker" 3591 3935 3525 3895 3539

circle_button=(18 373); point_button=(20 117); selection_button=(20 85); triangle_button=(20 278)
view_area=920x850+52+20
# Where the circle and E go.
circle_area=420x340+150+230
empty=(900 820)
# The circle: centre and radius 120 pixels; E dropped on its top.
centre=(300 381); on_circle=(420 381); top=(300 261)
# The selection tool drags E by (80, 40), the centre with it.
offset=(80 40)
# The triangle and the vertical mirror right of it.
tri_a=(120 800); tri_b=(300 800); tri_c=(210 660)
mirror_top=(420 620); mirror_bottom=(420 860); on_mirror=(420 740)

# The pixels of a colour in an area (WIDTHxHEIGHT+LEFT+TOP of the window),
# one "x y" a line, in window pixels.
pixels_of() {
  local left top
  IFS=+ read -r _ left top <<< "$3"
  convert "$1[$3]" +repage -depth 8 txt:- 2>/dev/null | grep -i " $2 " |
    sed -E "s/^([0-9]+),([0-9]+):.*/\1 \2/" | awk -v l="$left" -v t="$top" '{ print $1 + l, $2 + t }'
}
# "x y count" of those pixels' centre; nothing when there are none.
centre_of() {
  pixels_of "$1" "$2" "$circle_area" | awk '{ x += $1; y += $2; n++ } END { if (n) printf "%d %d %d\n", x / n + 0.5, y / n + 0.5, n }'
}
# near X0 Y0 X1 Y1 TOLERANCE: the two places lie within the tolerance.
near() { [ $((($1 - $3) * ($1 - $3) + ($2 - $4) * ($2 - $4))) -le $(($5 * $5)) ]; }
# Dark pixels (the figures' black) within 2 pixels of a place.
dark_near() {
  convert "$1" -crop 5x5+$(($2 - 2))+$(($3 - 2)) +repage -colorspace gray -threshold 50% -negate \
    -format '%[fx:mean*w*h]' info: 2>/dev/null | cut -d. -f1
}
# E is the green point: its centre, or a failure naming when.
green_point() {
  local x y n
  read -r x y n <<< "$(centre_of "$e2e_out/e2e-$1.png" '#00FF00')"
  [ -n "${n:-}" ] || fail "no green point is shown $2"
  echo "$x $y"
}

start_program first
click_at "${circle_button[@]}"
drag "${centre[@]}" "${on_circle[@]}"
click_at "${point_button[@]}"
move_to "${top[@]}"
xdotool keydown shift click 1 keyup shift
sleep 0.3
# The selection tool; a click on an empty place leaves nothing selected.
click_at "${selection_button[@]}"
click_at "${empty[@]}"
pointer_away
snapshot dropped
read -r ex ey <<< "$(green_point dropped "after the Shift click on the circle")"
near "$ex" "$ey" "${top[@]}" 3 || fail "the point dropped on the circle is at $ex,$ey, not on its top"

# The selection tool: the point on the circle takes its construction along.
drag "$ex" "$ey" $((ex + offset[0])) $((ey + offset[1]))
click_at "${empty[@]}"
pointer_away
snapshot selection-dragged
read -r ex ey <<< "$(green_point selection-dragged "after the selection tool's drag")"
near "$ex" "$ey" $((top[0] + offset[0])) $((top[1] + offset[1])) 3 ||
  fail "the selection tool's drag left the point at $ex,$ey, not where the mouse took it"
cx=$((centre[0] + offset[0])); cy=$((centre[1] + offset[1]))
[ "$(dark_near "$e2e_out/e2e-selection-dragged.png" $((cx + 120)) "$cy")" -gt 0 ] ||
  fail "the circle did not go along with the point under the selection tool"

# "Κίνηση σε περίγραμμα": the first drag slides E to the circle's right.
choose_command 3591
drag "$ex" "$ey" $((cx + 160)) "$cy"
pointer_away
snapshot slid
read -r ex ey <<< "$(green_point slid "after the drag along the outline")"
near "$ex" "$ey" $((cx + 120)) "$cy" 3 || fail "the drag along the outline left the point at $ex,$ey, off the circle's right"
[ "$(dark_near "$e2e_out/e2e-slid.png" "$cx" $((cy - 120)))" -gt 0 ] ||
  fail "the drag along the outline moved the circle"

# "Εξ ανάκλασης": the mirror, then the triangle's vertex.
click_at "${triangle_button[@]}"
drag "${tri_a[@]}" "${tri_b[@]}"
click_at "${tri_c[@]}"
choose_command 3935
drag "${mirror_top[@]}" "${mirror_bottom[@]}"
image=($((2 * on_mirror[0] - tri_c[0])) "${tri_c[1]}")
pointer_away
snapshot before-reflection
[ "$(dark_near "$e2e_out/e2e-before-reflection.png" "${image[@]}")" -eq 0 ] ||
  fail "something is drawn where the mirror image will be"
choose_command 3525
click_at "${on_mirror[@]}"
before=$(visible_windows)
click_at $((tri_c[0] + 1)) $((tri_c[1] + 1))
[ "$(visible_windows)" = "$before" ] || fail "the pick of the vertex asked which object was meant"
pointer_away
snapshot reflected
[ "$(dark_near "$e2e_out/e2e-reflected.png" "${image[@]}")" -gt 0 ] ||
  fail "no mirror image of the vertex appeared at ${image[*]}"

# A motor and "Κινούμενο Σημείο" on E: a new point runs, E stays.
# (The pointer is away already: a move to where it is would wait for it.)
choose_command 3895
snapshot motor-made
read -r mx my <<< "$(pixels_of "$e2e_out/e2e-motor-made.png" '#FFFF00' "$view_area" | head -n 1)"
[ -n "${mx:-}" ] || fail "no new motor (a yellow button) is shown"
label=($((mx + 40)) $((my + 3)))
choose_command 3539
click_at "$ex" "$ey"
click_at "${label[@]}"
pointer_away
circle_box=260x260+$((cx - 130))+$((cy - 130))
for shot in running-a running-b running-c; do
  snapshot "$shot"
  # Every green pixel is E's, where it was.
  far=$(pixels_of "$e2e_out/e2e-$shot.png" '#00FF00' "$circle_area" |
    awk -v x="$ex" -v y="$ey" '($1 - x) ^ 2 + ($2 - y) ^ 2 > 64' | wc -l)
  [ "$far" -eq 0 ] || fail "the point picked moved with the motor ($shot: $far green pixels away from it)"
  sleep 0.2
done
# What the motor moved between two of them lies on the circle.
moved=0
for later in running-b running-c; do
  compare "$e2e_out/e2e-running-a.png[$circle_box]" "$e2e_out/e2e-$later.png[$circle_box]" \
    -compose src -highlight-color black -lowlight-color white "$work/moved.png" 2>/dev/null
  read -r moved off <<< "$(convert "$work/moved.png" +repage -depth 8 txt:- 2>/dev/null | grep -i ' #000000 ' |
    sed -E 's/^([0-9]+),([0-9]+):.*/\1 \2/' |
    awk '{ d = sqrt(($1 - 130) ^ 2 + ($2 - 130) ^ 2); n++; if (d < 110 || d > 130) o++ } END { print n + 0, o + 0 }')"
  [ "$off" -eq 0 ] || fail "the motor moved $off pixels off the circle (see $e2e_out/e2e-$later.png)"
  [ "$moved" -gt 0 ] && break
done
[ "$moved" -gt 0 ] || fail "the motor moved nothing on the circle"

move_to "${empty[@]}"
save_drawing_as drag
exit_program "after the drawing was saved"
echo "e2e: points dragged with their circle and along it, a vertex mirrored, a moving point run beside its point"
