#!/usr/bin/env bash
# Save as HTML from the File menu of the real program: a drawing with a
# Greek name ("τρίγωνο1.kvl") is opened, File > "Αποθήκευση ως html..."
# proposes its name as a page, the proposed name is accepted with Enter, and
# the page is there with its picture tiles; xmllint reads it. A name of
# another ending typed into the dialog is refused with a message box, and
# nothing is written.
#
#   savehtml-e2e.sh KORVALINE TEST_SHELL OUTPUT_FOLDER
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"

e2e_setup "$1" "$3"
rm -f "$e2e_out"/e2e-*.png
command -v xmllint > /dev/null || fail "xmllint is missing (scripts/install-deps.sh installs it)"
fixtures=$(cd "$(dirname "$0")/../data/fuzz/drawings" && pwd)

drawing=$work/τρίγωνο1.kvl
cp "$fixtures/start-iso-trapezium.kvl" "$drawing" || fail "the drawing to export is missing"
pages=$XDG_DATA_HOME/Korvaline/KVL_Htmls
page=$pages/τρίγωνο1.html

# File > "Αποθήκευση ως html...": the seventh entry of the File menu. The
# dialog is looked for again and again: a search that meets the closing
# menu's window may end without an answer.
open_save_as_html() {
  open_menu_at 29 8 "File"
  local _
  for _ in 1 2 3 4 5 6 7; do xdotool key Down; sleep 0.05; done
  xdotool key Return
  dialog=
  for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name '^Αποθήκευση ως$' 2> /dev/null | head -n 1)
    [ -n "$dialog" ] && break
    sleep 0.2
  done
  [ -n "$dialog" ] || fail "File > \"Αποθήκευση ως html...\" opened no Save As dialog"
  sleep 0.5
}

start_program first "$drawing"
open_save_as_html
import -window "$dialog" "$e2e_out/e2e-proposed-name.png" 2>/dev/null
# The name as proposed, accepted as a user does.
xdotool key Return
wait_for_file "$page"
wait_for_file "$pages/τρίγωνο1_files" 50
sleep 0.5
xmllint --html --noout "$page" 2> "$work/xmllint.log" || fail "xmllint cannot read the page: $(cat "$work/xmllint.log")"
images=$(xmllint --html --xpath 'count(//td/img)' "$page" 2> /dev/null)
[[ "$images" =~ ^[0-9]+$ ]] && [ "$images" -ge 1 ] || fail "the page shows no picture of the drawing ($images)"
tiles=$(find "$pages/τρίγωνο1_files" -type f | wc -l)
[ "$tiles" -eq "$images" ] || fail "the page names $images pictures, its folder holds $tiles"
for src in $(xmllint --html --xpath '//td/img/@src' "$page" 2> /dev/null | sed -E 's/ *src="([^"]*)"/\1\n/g'); do
  [ -s "$pages/$src" ] || fail "the page's picture $src is not there"
done

# A name of another ending: a message says why, nothing is written.
wait_until_drawn
before=$(visible_windows)
open_save_as_html
xdotool key ctrl+a
type_text "$pages/other.kvl"
xdotool key Return
for _ in $(seq 50); do
  visible_windows | grep -qx "$dialog" || break
  sleep 0.1
done
message=
for _ in $(seq 50); do
  message=$(comm -13 <(echo "$before") <(visible_windows) | head -n 1)
  [ -n "$message" ] && break
  sleep 0.1
done
[ -n "$message" ] || fail "a name ending in .kvl was refused without a word"
sleep 0.3
import -window root "$e2e_out/e2e-refused.png" 2>/dev/null
xdotool key Return
sleep 0.5
[ -e "$pages/other.kvl" ] && fail "a page was written under a name ending in .kvl"
[ -e "$pages/other.kvl_files" ] && fail "pictures were written for a name ending in .kvl"
exit_program "after the page was written"

echo "e2e: Save as HTML wrote the page under the name it proposed, and refused another ending with a message"
