#!/usr/bin/env bash
# A program compiled from its editor, end to end: File > "Νέο πρόγραμμα", a
# Greek comment, a line after a tab whose return has no ';' before '}' and a
# line with a ';' missing mid-line, and a '#<b>' in a string and a comment,
# which includes nothing. "Νέο πρόγραμμα" and "Μεταγλώττιση" of the
# program toolbar: the program never saved asks for its name, and Return saves
# it in KVL_Scripts as a text file. Each error shows its box, no program
# browser, and selects in the editor the token the ';' should follow: typing
# over the selection mends the program. The results bar, captioned
# "Αποτελέσματα μεταγλώττισης" (floated to be found), says where the second
# error is and what it is; its text is copied into a comment of the program.
# The third compile succeeds and the program browser opens, its page of
# functions listing f. The saved file holds the mends and the results bar's
# text. A fourth compile of a text that no longer compiles shows its error,
# and the browser, opened again from the View menu, lists no function.
#
#   compile-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
source "$(dirname "$0")/e2e-lib.sh"
source "$(dirname "$0")/e2e-menus.sh"
e2e_setup "$1" "$3"
checker=$2
rm -f "$e2e_out"/e2e-*.png
# File > "Νέο πρόγραμμα".
menu_keys_load "$checker" 5598 4956

# Places in the maximized window: the program toolbar's "Νέο πρόγραμμα" and
# "Μεταγλώττιση".
new_program_button=(128 38); compile_button=(161 38)
scripts=$XDG_DATA_HOME/Korvaline/KVL_Scripts
browser_title='^Προγρ\./Εκτελ\./Συναρτ\./Καθ/Αρχ$'

# The row of the docked results bar's title in the picture: just above its
# text, the lowest white stretch of the window's middle column.
results_title_row() {
  convert "$1" -crop 1x2000+640+0 +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[ ,:]+' 'NR > 1 { white = ($NF == "white"); if (white && !was) top = $2; was = white } END { print top - 12 }'
}

# No window named /$1/ is shown.
no_window() {
  [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] || { snapshot "$2"; fail "$2"; }
}

# take_error_box WHAT BEFORE: a message box that was not among the windows
# BEFORE shows the error; Return closes it.
take_error_box() {
  local _ id box=
  for _ in $(seq 100); do
    for id in $(comm -13 <(echo "$2") <(visible_windows)); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Korvaline ] && box=$id
    done
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || { snapshot "no-box-$1"; fail "the $1 compile showed no error box"; }
  import -window root "$e2e_out/e2e-error-$1.png" 2>/dev/null
  xdotool windowactivate --sync "$box" 2>/dev/null
  keys Return
}

# close_error_box WHAT BEFORE: as take_error_box; the program browser does not
# open.
close_error_box() {
  take_error_box "$@"
  no_window "$browser_title" "the program browser opened after the $1 compile failed"
}

# The browser's page of functions: its tab, and whether its list shows any
# row (a picture of the browser as it is now, named NAME).
functions_tab=(248 45)
functions_shown() {
  xdotool windowactivate --sync "$browser" 2>/dev/null
  xdotool mousemove --sync --window "$browser" "${functions_tab[@]}" click 1
  sleep 0.5
  import -window "$browser" "$e2e_out/e2e-$1.png" 2>/dev/null
  # Any pixel of the list that is not white is a row.
  [ "$(convert "$e2e_out/e2e-$1.png" -crop 440x300+16+61 +repage -format '%[fx:minima]' info: 2>/dev/null)" != 1 ]
}

start_program compile
choose_command 5598
sleep 1
xdotool type --delay 150 "// γωνία"
keys Return
type_text "	double f( double x ) { return x*x/4 }"
keys Return
type_text "double g = 2.5 double h = 1;"
keys Return
# A '#<...>' in a string or a comment includes nothing: no file is searched.
type_text 'string s = "#<b>"; /* #<b> */'
keys Return

click_at "${new_program_button[@]}"
# Never saved: the compile asks for the name first.
before=$(visible_windows)
click_at "${compile_button[@]}"
dialog=$(wait_for_window '^Αποθήκευση ως$')
import -window "$dialog" "$e2e_out/e2e-save-as.png" 2>/dev/null
type_text "square"
keys Return
wait_for_file "$scripts/square.txt"

close_error_box first "$before"
snapshot first-error
# The selection is the "4" the ';' should follow.
type_text "4;"

before=$(visible_windows)
click_at "${compile_button[@]}"
close_error_box second "$before"
snapshot second-error
# The selection is the "2.5" the ';' should follow.
type_text "2.5;"

# The results bar, floated, is a window of its own with its caption.
move_to 94 "$(results_title_row "$e2e_out/e2e-second-error.png")"
xdotool click --repeat 2 --delay 80 1
bar=$(wait_for_window '^Αποτελέσματα μεταγλώττισης$' 10)
xdotool windowactivate --sync "$bar" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$bar")"
# Its context menu selects all its text (the last entry), then copies it
# (the first); Ctrl+A and Ctrl+C are the program editor's.
for entry in Up Down; do
  xdotool mousemove --sync --window "$bar" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  sleep 0.5
  keys "$entry" Return
done
xdotool windowactivate --sync "$window" 2>/dev/null
# Back in the editor: a comment at the end holds the bar's text.
keys ctrl+End
type_text "/*"
keys ctrl+v
type_text "*/"

click_at "${compile_button[@]}"
browser=$(wait_for_window "$browser_title" 20)
sleep 0.3
import -window "$browser" "$e2e_out/e2e-browser.png" 2>/dev/null
import -window root "$e2e_out/e2e-compiled.png" 2>/dev/null

# The file as the third compile saved it, in Windows-1253.
saved=$(iconv -f CP1253 -t UTF-8 "$scripts/square.txt") || fail "square.txt is not Windows-1253 text"
expect_saved() {
  grep -qF -- "$1" <<< "$saved" ||
    fail "the saved program lacks \"$1\" ($2); it is:
$saved"
}
expect_saved "// γωνία" "the Greek comment"
expect_saved "	double f( double x ) { return x*x/4; }" "the first error selected exactly its \"4\""
expect_saved "double g = 2.5; double h = 1;" "the second error selected exactly its \"2.5\""
expect_saved 'string s = "#<b>"; /* #<b> */' "the line whose '#<b>' includes nothing"
expect_saved "Error in file--> square.txt--> LineNr --> 3, at offset--> 14" "the second error's place"
expect_saved "Αναμενόταν ερωτηματικό  μετά την δήλωση !" "the missing ';' of the second error"
expect_saved "Τελευταία ανάγνωση ονόματος: double" "the name read after the second error"

# The browser lists the function f. A text that no longer compiles offers
# nothing: opened again after the failed compile, the browser shows no
# function (not the rows of the earlier compile).
functions_shown browser-functions || fail "the program browser shows no function of the compiled program"
# The browser is closed first: while it is open, View asks for no second one.
xdotool windowactivate --sync "$browser" 2>/dev/null
keys alt+F4
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "$browser_title" > /dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "$browser_title" > /dev/null 2>&1 && fail "the program browser did not close"
xdotool windowactivate --sync "$window" 2>/dev/null
keys ctrl+End
type_text " x"
before=$(visible_windows)
click_at "${compile_button[@]}"
take_error_box fourth "$before"
choose_command 4956
browser=$(wait_for_window "$browser_title" 20)
sleep 0.3
functions_shown browser-broken &&
  fail "the program browser still shows functions of a program that no longer compiles"

exit_program "after the compile"
