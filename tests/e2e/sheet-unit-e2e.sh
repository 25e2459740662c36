#!/usr/bin/env bash
# The drawing sheet dialog in the real window: the x unit length typed key by
# key ("9", then "94") over the shipped sheet (963 pixels wide, 47 pixels a
# unit, origin at 481) doubles the sheet's pixels exactly, as one change from
# 47 to 94 would. The drawing saved is read back headless
# (SavedSheetUnitCheck).
#
#   sheet-unit-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
menu_keys_load "$checker" 4522

start_program sheetunit

choose_command 4522
sheet=$(wait_for_window '^Όρισε πλάτος')
[ -n "$sheet" ] || fail "the sheet dialog did not open"
xdotool windowactivate --sync "$sheet" 2>/dev/null
sleep 0.3
# Alt+μ reaches "x-&μονάδα"; its text is replaced one key at a time.
keys alt+Greek_mu
keys ctrl+a
type_text 9
type_text 4
keys Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Όρισε πλάτος' > /dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Όρισε πλάτος' > /dev/null 2>&1 && fail "Return did not close the sheet dialog"

xdotool windowactivate --sync "$window" 2>/dev/null
save_drawing_as sheetunit
exit_program "after the drawing was saved"

check_saved "the saved sheet is not the doubled one" 'SavedSheetUnitCheck*' KVL_E2E_SHEETUNIT_DRAWING="$saved"
echo "e2e: sheet unit typed key by key: passed"
