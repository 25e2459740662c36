#!/usr/bin/env bash
# Modeless dialogs stay above the main window, end to end: in the real
# program under a window manager, "Μελέτη Συμπτώσεων", "Κέντρα τριγώνων" and
# the transformation wizard are opened from the menus; each belongs to the
# main window (WM_TRANSIENT_FOR), a click in the drawing leaves each above it
# in the window manager's stacking, and closing the main window ends the
# program with the dialogs still open.
#
#   dialogs-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

menu_keys_load "$checker" 4603 3633 3920
start_program dialogs

declare -A dialog_ids
open_dialog() { # open_dialog COMMAND TITLE_REGEX
  choose_command "$1"
  dialog_ids[$2]=$(wait_for_window "$2")
  [ -n "${dialog_ids[$2]}" ] || fail "command $1 opened no window /$2/"
  sleep 0.3
}
open_dialog 4603 '^Μελέτη Συμπτώσεων$'
open_dialog 3633 'Κέντρων Τριγώνων'
open_dialog 3920 '^Οδηγός μετασχηματισμών$'

hex() { printf '0x%x' "$1"; }
main_hex=$(hex "$window")
for title in "${!dialog_ids[@]}"; do
  owner=$(xprop -id "${dialog_ids[$title]}" WM_TRANSIENT_FOR | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  [ "$owner" = "$main_hex" ] || fail "/$title/ belongs to $owner, not to the main window $main_hex"
done

# A click on an empty place of the drawing, left of the dialogs.
click_at 120 700
sleep 0.5
import -window root "$e2e_out/e2e-after-click.png" 2>/dev/null
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
position() { # the place of a window in the stacking, bottom first
  local i=0 id
  for id in $stacking; do
    [ "$((id))" = "$(($1))" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo -1
}
main_at=$(position "$window")
[ "$main_at" -ge 0 ] || fail "the main window is not in the stacking: $stacking"
for title in "${!dialog_ids[@]}"; do
  at=$(position "${dialog_ids[$title]}")
  [ "$at" -gt "$main_at" ] || fail "/$title/ went behind the main window after a click in the drawing ($stacking)"
done

exit_program "with the three dialogs open"
echo "e2e: modeless dialogs: passed"
