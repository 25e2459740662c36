#!/usr/bin/env bash
# Two conic tools in the real window, on a drawing written headless by
# test_shell: six points on an ellipse, an empty hide control set out
# beforehand and two separate circles. The Pascal tool, chosen from the
# menus, picks the six points; the family tool picks the two circles and is
# clicked twice. The drawing saved with Ctrl+S is read back headless: the
# sixty lines went behind that control, hidden, captioned with the kind's
# name, and no second control was made; the two clicks placed two members of
# the one family.
#
#   conic-tools-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"

checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

start=$work/pascal.kvl
check_saved "the starting drawing was not written" 'SavedPascalCheck.WritesTheStartingDrawing' \
  KVL_E2E_PASCAL_START="$start"
menu_keys_load "$checker" 3813 3816

start_program pascal "$start"

# The sheet of the drawing written headless (793 x 1120 pixels, 96 a unit,
# its origin at the middle) in window pixels: the drawing area starts at
# 54, 21, and the sheet opens scrolled to the middle of the 1280 x 1024 work
# area, down by (1120 - 1024) / 2 + 70 = 118 pixels.
ox=450
oy=$((581 - 118))
# at X Y: the window pixels of the sheet point.
at() { awk -v x="$1" -v y="$2" -v ox=$ox -v oy=$oy 'BEGIN { printf "%d %d\n", ox + x * 96 + 0.5, oy - y * 96 + 0.5 }'; }
# The window pixels of the six points (the checker's PascalPoint).
point_at() {
  awk -v k="$1" -v ox=$ox -v oy=$oy 'BEGIN {
    t = 0.3 + k; x = 3 * cos(t); y = 1.5 + 2.5 * sin(t)
    printf "%d %d\n", ox + x * 96 + 0.5, oy - y * 96 + 0.5 }'
}

choose_command 3813
sleep 0.3
for k in 0 1 2 3 4 5; do
  # shellcheck disable=SC2046
  click_at $(point_at "$k")
done
pointer_away
snapshot picked

# The family of the two circles (picked on their right-hand sides), a
# member through each of two clicks.
choose_command 3816
sleep 0.3
# shellcheck disable=SC2046
click_at $(at -1.2 -2)
# shellcheck disable=SC2046
click_at $(at 2.8 -2)
# shellcheck disable=SC2046
click_at $(at 0 -2.8)
# shellcheck disable=SC2046
click_at $(at 0.3 -1.5)
pointer_away
snapshot family

xdotool key ctrl+s
sleep 1
exit_program "after the drawing was saved"

# Both checks run: the lines behind the control, and the two members.
check_saved --tests 2 "the saved drawing does not hold the lines behind the free control and the two members" \
  'SavedPascalCheck.T*' KVL_E2E_PASCAL_DRAWING="$start"
echo "e2e: the Pascal tool filled the free hide control; the family tool placed a member at each click"
