#!/usr/bin/env bash
# A new motor from the menus lands where the user looks for it: on a drawing
# written headless by test_shell (two list objects one above the other, away
# from the sheet's origin), Tools > "Νέος κινητήρας" makes a motor, Ctrl+S
# saves the drawing and test_shell reads it back: the motor stands right
# below the second list, not at the origin where it was made.
#
#   new-motor-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"

checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-new-motor-*.png

start=$work/lists.kvl
check_saved "the starting drawing was not written" 'SavedNewMotorCheck.WritesTheStartingDrawing' \
  KVL_E2E_NEW_MOTOR_START="$start"
menu_keys_load "$checker" 3895

start_program lists "$start"
choose_command 3895
pointer_away
snapshot new-motor-made

# A drawing opened from a file is saved where it came from.
written=$(md5sum < "$start")
xdotool key ctrl+s
for _ in $(seq 50); do [ "$(md5sum < "$start")" != "$written" ] && break; sleep 0.1; done
[ "$(md5sum < "$start")" != "$written" ] || fail "Ctrl+S did not save the drawing"
sleep 0.5
exit_program "after the new motor's drawing was saved"

check_saved "the new motor does not stand below the second list" 'SavedNewMotorCheck.TheMotorStandsBelowTheSecondList' \
  KVL_E2E_NEW_MOTOR_DRAWING="$start"
echo "e2e: a new motor from the menus stands below the drawing's second list object"
