#!/usr/bin/env bash
# Transformations in the real window, as a new user meets them: Tools >
# Transformations > "Αντιστροφή" takes one pick of a circle and makes the
# inversion; a reflection is made from a line; "Εφαρμογή μετασχηματισμού" on
# a triangle, with no transformation active, says so in a message and builds
# nothing; the inversion activated from "Μετασχηματισμοί του σχεδίου" maps a
# second circle to a circle that follows the circle and the circle of
# inversion when they are dragged; the reflection activated there mirrors
# the triangle; the translation takes one pick of the line, whose vector it
# carries. The drawing saved is read back headless (test_kinds).
#
#   transform-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
# The check of the saved drawing lives in the construction kinds' tests.
kinds_checker=$(dirname "$checker")/test_kinds
[ -x "$kinds_checker" ] || fail "no test_kinds beside $checker"
# Line, inversion, reflection, translation, "Εφαρμογή μετασχηματισμού", the
# wizard and the selection tool.
menu_keys_load "$checker" 3936 3905 3906 3901 5643 3920 3932

circle_button=(18 373); triangle_button=(20 278)
# The shipped sheet: the origin at 535, 707 in the window, 47 pixels a unit.
ox=535
oy=707
# at X Y: the window pixels of the world point (X, Y in tenths).
at() { echo "$((ox + $1 * 47 / 10)) $((oy - $2 * 47 / 10))"; }

# A click that must pick one object at once: no window may open for it.
pick_at() {
  local before
  before=$(visible_windows)
  # shellcheck disable=SC2046
  click_at $(at "$1" "$2")
  [ "$(visible_windows)" = "$before" ] || fail "the pick at ($1, $2) tenths opened a window (${3:-})"
}
# choose_entry N: the N-th entry (from 0) of "Μετασχηματισμοί του σχεδίου",
# the sub-menu right after the wizard's item; its entries are made when it
# opens, so the keys are those of the wizard's item, one down, then right.
choose_entry() {
  local line downs="" i
  line=$(grep '^3920 ' "$work/menu-keys") || fail "no menu keys for the transformation wizard"
  for ((i = 0; i < $1; i++)); do downs+="Down "; done
  echo "entry$1 ${line#3920 }" | sed "s/Return *$/Down Right ${downs}Return/" >> "$work/menu-keys"
  choose_command "entry$1"
}

start_program first
# The places above are the sheet's from its top: the drawing opens scrolled
# down to the middle of the work area, and six notches of the wheel (three
# lines of 20 pixels each) take it back up.
move_to 900 820
xdotool click --repeat 6 --delay 50 4
sleep 0.5
# The circle of inversion about (-4, 8) of radius 3, a circle about (3, 9) of
# radius 1.5, a triangle, and a line below them all.
click_at "${circle_button[@]}"
# shellcheck disable=SC2046
drag $(at -40 80) $(at -10 80)
# shellcheck disable=SC2046
drag $(at 30 90) $(at 45 90)
click_at "${triangle_button[@]}"
# shellcheck disable=SC2046
drag $(at -60 20) $(at -20 20)
# shellcheck disable=SC2046
click_at $(at -40 45)
choose_command 3936
# shellcheck disable=SC2046
drag $(at 10 5) $(at 80 15)

# The inversion: one pick of its circle. The reflection: one of the line.
choose_command 3905
pick_at -40 110 "the circle of inversion"
choose_command 3906
pick_at 45 10 "the line of the reflection"
# The translation: one pick of the same line, its vector from its first
# point to its second.
choose_command 3901
pick_at 45 10 "the line of the translation"

# "Εφαρμογή μετασχηματισμού" on the triangle with none active: a message.
choose_command 5643
before=$(visible_windows)
# shellcheck disable=SC2046
click_at $(at -40 20)
message=
for _ in $(seq 50); do
  message=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
  [ -n "$message" ] && break
  sleep 0.1
done
[ -n "$message" ] || fail "applying a transformation with none active said nothing"
sleep 0.3
import -window root "$e2e_out/e2e-activate-first.png" 2>/dev/null
xdotool key Return
sleep 0.5
visible_windows | grep -qx "$message" && fail "the message did not close with Return"

# The inversion, the drawing's first transformation, activated: the image
# tool maps the second circle.
choose_entry 0
pick_at 30 105 "the circle to invert"
pointer_away
snapshot inverted

# The circle dragged by its outline by (-1, -0.5), then the circle of
# inversion by (-0.5, -0.5).
choose_command 3932
# shellcheck disable=SC2046
drag $(at 30 105) $(at 20 100)
# shellcheck disable=SC2046
drag $(at -70 80) $(at -75 75)
pointer_away
snapshot dragged

# The reflection, the second, activated: the triangle's mirror image.
choose_entry 1
pick_at -40 20 "the triangle to mirror"
pointer_away
snapshot mirrored

# shellcheck disable=SC2046
move_to $(at 60 130)
save_drawing_as transform
exit_program "after the drawing was saved"

check_saved --checker "$kinds_checker" "the saved drawing does not hold the images" 'SavedTransformCheck*' \
  KVL_E2E_TRANSFORM_DRAWING="$saved"
echo "e2e: the inversion made from a circle maps a circle that follows its drags; an apply without an active map says so; a translation takes one side"
