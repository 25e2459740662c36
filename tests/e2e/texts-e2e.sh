#!/usr/bin/env bash
# What a new user reads, end to end: on the first start (a user folder that
# does not exist yet) the documents folder KVL_MyDocs is there with the other
# user folders; the main window's title names the active drawing
# ("Korvaline - Korvaline1", then "Korvaline - Korvaline2" after Ctrl+N, with
# " *" once it is changed); closing the window asks about the changed drawing
# in a box of its own, Escape (Cancel) keeps the program, and "Όχι" lets it end.
#
#   texts-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=e2e-lib.sh
source "$here/e2e-lib.sh"
e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png

user=$XDG_DATA_HOME/Korvaline
[ -e "$user" ] && fail "the user folder exists before the first start"
start_program first

for folder in KVL_MyDocs KVL_Scripts KVL_Scripts/KVL_Scripts_Basic KVL_GeneratedScripts KVL_Preferences \
  KVL_Preferences/KVL_Menus KVL_Htmls KVL_ComputerAlgebra KVL_Macros; do
  [ -d "$user/$folder" ] || fail "no folder $folder after the first start (there: $(ls "$user" | tr '\n' ' '))"
done

# title_becomes TEXT: the main window's title, within a few seconds (the
# mark of a change follows when the program idles).
title_becomes() {
  local _ now
  for _ in $(seq 30); do
    now=$(xdotool getwindowname "$window" 2>/dev/null)
    [ "$now" = "$1" ] && return 0
    sleep 0.1
  done
  snapshot "title"
  fail "the window's title is \"$now\", not \"$1\""
}

title_becomes "Korvaline - Korvaline1"
pointer_away
keys ctrl+n
wait_until_drawn
title_becomes "Korvaline - Korvaline2"
# A point: the points' group button, then a click in the drawing.
click_at 20 117
click_at 600 500
title_becomes "Korvaline - Korvaline2 *"
snapshot changed

# question_opens: Alt+F4 brings the save question, a box titled with the
# program's name alone (the main window's title names the drawing).
question_opens() {
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key --window "$window" alt+F4
  question=$(wait_for_window '^Korvaline$' 10)
  [ "$question" != "$window" ] || fail "no save question opened"
  sleep 0.5
}

question_opens
import -window "$question" "$e2e_out/e2e-question.png" 2>/dev/null
keys Escape
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "Cancel at the save question ended the program"
title_becomes "Korvaline - Korvaline2 *"

# "Ναι" has the focus; Tab goes to "Όχι". The program then ends by itself.
question_opens
keys Tab space
program_ends "after \"Όχι\""
[ -z "$(find "$user/KVL_MyDocs" -type f)" ] || fail "\"Όχι\" saved the drawing"
echo "e2e: texts: passed"
