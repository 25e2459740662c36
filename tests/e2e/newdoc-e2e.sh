#!/usr/bin/env bash
# New documents, end to end: in the real program, with a drawing open and its
# frame shown, Ctrl+N and File > "Νέο σχέδιο" each make a new drawing at once
# and File > "Νέο πρόγραμμα" a program, with no window asking which kind. Each
# new document is saved with Ctrl+S under the name its tab shows, which the
# Save As dialog offers: "Korvaline2", "Korvaline3", then the program's Greek
# "Πρόγραμμα1" (a line typed into it first).
#
#   newdoc-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
# shellcheck source=e2e-menus.sh
source "$here/e2e-menus.sh"
checker=$2
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

menu_keys_load "$checker" 57600 5598
start_program newdoc
docs=$XDG_DATA_HOME/Korvaline/KVL_MyDocs

# run_without_window WHAT COMMAND...: the document comes without any window
# of its own (no chooser of the document's kind).
run_without_window() {
  local what=$1 before
  shift
  before=$(visible_windows)
  "$@"
  sleep 1.5
  [ "$(visible_windows)" = "$before" ] ||
    { snapshot "$(echo "$what" | tr ' ' '-')"; fail "$what opened a window: $(xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null | grep -v '^$' | tr '\n' ' ')"; }
}

# save_as_offered NAME: Ctrl+S opens Save As, which offers NAME; Return saves.
save_as_offered() {
  local dialog
  xdotool windowactivate --sync "$window" 2>/dev/null
  keys ctrl+s
  dialog=$(wait_for_window '^Αποθήκευση ως$')
  [ -n "$dialog" ] || fail "Ctrl+S opened no Save As dialog for \"$1\""
  sleep 0.3
  import -window "$dialog" "$e2e_out/e2e-save-$1.png" 2>/dev/null
  keys Return
  local _
  for _ in $(seq 100); do
    [ -n "$(find "$XDG_DATA_HOME" -name "$1.*" -size +0 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "Save As did not offer \"$1\" (nothing of that name was saved: $(find "$XDG_DATA_HOME" -newer "$work/display" -type f | tr '\n' ' '))"
}

pointer_away
run_without_window "Ctrl+N" keys ctrl+n
wait_until_drawn
save_as_offered Korvaline2
[ -s "$docs/Korvaline2.kvl" ] || fail "Ctrl+N made no drawing (no $docs/Korvaline2.kvl)"

run_without_window "File > Νέο σχέδιο" choose_command 57600
wait_until_drawn
save_as_offered Korvaline3
[ -s "$docs/Korvaline3.kvl" ] || fail "\"Νέο σχέδιο\" made no drawing (no $docs/Korvaline3.kvl)"

run_without_window "File > Νέο πρόγραμμα" choose_command 5598
snapshot program
# (The editor's caret blinks: the window never settles.) A program with
# nothing typed has nothing to save.
type_text "int a;"
save_as_offered Πρόγραμμα1
find "$XDG_DATA_HOME" -name '*.kvl' -newer "$docs/Korvaline3.kvl" | grep -q . &&
  fail "\"Νέο πρόγραμμα\" made a drawing"

exit_program "after the new documents were saved"
echo "e2e: new documents: passed"
