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
docs=$XDG_DATA_HOME/Korvaline/KVL_MyDocs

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
xdotool key ctrl+s
[ -n "$(wait_for_window '^Αποθήκευση ως$')" ] || fail "Ctrl+S opened no Save As dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "sheetunit"
xdotool key Return
saved=$docs/sheetunit.kvl
wait_for_file "$saved"
sleep 0.5
exit_program "after the drawing was saved"

KVL_E2E_SHEETUNIT_DRAWING=$saved QT_QPA_PLATFORM=offscreen "$checker" \
  --gtest_filter='SavedSheetUnitCheck*' > "$work/check.log" 2>&1 ||
  { cat "$work/check.log" >&2; fail "the saved sheet is not the doubled one"; }
grep -q '\[  PASSED  \] 1 test' "$work/check.log" || { cat "$work/check.log" >&2; fail "the saved drawing was not checked"; }
echo "e2e: sheet unit typed key by key: passed"
