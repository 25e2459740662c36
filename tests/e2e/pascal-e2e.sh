#!/usr/bin/env bash
# The Pascal lines in the real window: a drawing with six points on an
# ellipse and an empty hide control set out beforehand (written headless by
# test_shell) is opened, the Pascal tool is chosen from the menus and picks
# the six points, and the drawing is saved with Ctrl+S. Read back headless:
# the sixty lines went behind that control, hidden, captioned with the
# kind's name, and no second control was made.
#
#   pascal-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"

checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

start=$work/pascal.kvl
KVL_E2E_PASCAL_START=$start QT_QPA_PLATFORM=offscreen "$checker" --gtest_filter='SavedPascalCheck.WritesTheStartingDrawing' \
  > "$work/write.log" 2>&1 || { cat "$work/write.log" >&2; fail "the starting drawing was not written"; }
grep -q '\[  PASSED  \] 1 test' "$work/write.log" || { cat "$work/write.log" >&2; fail "the starting drawing was not written"; }
menu_keys_load "$checker" 3813

start_program pascal "$start"

# The sheet of the drawing written headless (793 x 1120 pixels, 96 a unit,
# its origin at the middle) in window pixels: the drawing area starts at
# 54, 21.
ox=450
oy=581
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

xdotool key ctrl+s
sleep 1
exit_program "after the drawing was saved"

KVL_E2E_PASCAL_DRAWING=$start QT_QPA_PLATFORM=offscreen "$checker" --gtest_filter='SavedPascalCheck.TheSixty*' > "$work/check.log" 2>&1 ||
  { cat "$work/check.log" >&2; fail "the saved drawing does not hold the lines behind the free control"; }
grep -q '\[  PASSED  \] 1 test' "$work/check.log" || { cat "$work/check.log" >&2; fail "the saved drawing was not checked"; }
echo "e2e: the Pascal tool filled the free hide control with its sixty lines"
