#!/usr/bin/env bash
# Segments drawn end to end become one figure, in the real window: AB, then
# BC from B, make an angle; a segment DE apart; then CD from the angle's
# last vertex to D joins the angle and DE into one polyline A B C D E. The
# drawing saved is read back headless: one plain polyline of five vertices
# and no segment or angle left.
#
#   polyjoin-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
# The segment tool.
menu_keys_load "$checker" 3935

a=(200 300); b=(400 300); c=(400 500); d=(600 500); e=(700 380)
empty=(900 820)

start_program polyjoin
choose_command 3935
drag "${a[@]}" "${b[@]}"
drag "${b[@]}" "${c[@]}"
drag "${d[@]}" "${e[@]}"
drag "${c[@]}" "${d[@]}"
pointer_away
snapshot joined

move_to "${empty[@]}"
save_drawing_as polyjoin
exit_program "after the joined drawing was saved"

check_saved "the segments drawn end to end did not become one polyline" 'SavedPolyJoinCheck*' \
  KVL_E2E_POLYJOIN_DRAWING="$saved"
echo "e2e: segments drawn end to end became one angle, then with a segment apart one polyline"
