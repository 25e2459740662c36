#!/usr/bin/env bash
# What every end-to-end script shares: a user of its own in a work folder, a
# virtual display with a window manager (openbox), the real program started
# and waited for, and the hand's moves (clicks, drags, menus, keys).
#
# A script sources this file, then calls `e2e_setup PROGRAM OUTPUT_FOLDER`.
# Places are pixels of the main window, which opens maximized on the
# 1280 x 1024 screen (1280 x 1005 under openbox's title bar); moves go
# through `--window`, so the window manager's frame does not shift them.
set -uo pipefail

e2e_program=
e2e_out=
work=
xvfb_pid=
wm_pid=
program_pid=
window=
saved=

fail() {
  echo "e2e: FAILED: $*" >&2
  # Called inside $(...): end the script itself, not only the subshell.
  if [ "$BASH_SUBSHELL" -gt 0 ]; then
    kill -TERM $$
    exit 1
  fi
  if [ -n "${DISPLAY:-}" ] && [ -n "$e2e_out" ]; then
    import -window root "$e2e_out/e2e-failure.png" 2>/dev/null &&
      echo "e2e: the screen is in $e2e_out/e2e-failure.png" >&2
  fi
  for log in "$work"/korvaline-*.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; tail -n 40 "$log" >&2; }
  done
  exit 1
}

e2e_cleanup() {
  local pid _
  for pid in $program_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  # A program that does not end at once (a sanitizer report being written, a
  # question open) is ended outright after a few seconds.
  for _ in $(seq 50); do
    pid=
    for p in $program_pid $wm_pid $xvfb_pid; do kill -0 "$p" 2>/dev/null && pid=$p; done
    [ -z "$pid" ] && break
    sleep 0.1
  done
  for pid in $program_pid $wm_pid $xvfb_pid; do kill -KILL "$pid" 2>/dev/null; done
  wait 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

# e2e_setup PROGRAM OUTPUT_FOLDER [bare]: "bare" starts no window manager
# (the frame's script, whose reference picture has no window frame).
e2e_setup() {
  e2e_program=$1
  e2e_out=$2
  local bare=${3:-}
  mkdir -p "$e2e_out"
  local tool tools=(Xvfb xdotool import compare)
  [ "$bare" = bare ] || tools+=(openbox)
  for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
  done
  [ -x "$e2e_program" ] || fail "no program at $e2e_program"
  work=$(mktemp -d /tmp/kvl-e2e.XXXXXX)
  trap e2e_cleanup EXIT
  trap 'exit 1' TERM

  # No splash, no tip of the day, no session bus.
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/KVL_Preferences" "$XDG_CONFIG_HOME/Vartenor" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  local shipped_ini
  shipped_ini=$(dirname "$e2e_program")/KVL_Preferences/Korvaline.ini
  [ -f "$shipped_ini" ] || fail "the shipped preferences are not beside the program ($shipped_ini)"
  sed 's/^CMyConst::s_splashInterval=.*/CMyConst::s_splashInterval=0/' "$shipped_ini" \
    > "$XDG_CONFIG_HOME/KVL_Preferences/Korvaline.ini"
  printf '[KVL_Tip]\nStartUp=1\n' > "$XDG_CONFIG_HOME/Vartenor/Korvaline.conf"
  export DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0
  unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE

  # Xvfb tells its display number once it listens.
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  local _
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=:$(head -n 1 "$work/display")

  [ "$bare" = bare ] && return 0
  openbox --sm-disable > "$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

# start_program LOG_NAME [ARGUMENTS...]
start_program() {
  local log=$work/korvaline-$1.log
  shift
  "$e2e_program" "$@" > "$log" 2>&1 &
  program_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Korvaline' | head -n 1)
  [ -n "$window" ] || fail "the main window did not appear"
  # On a busy machine the first window found may be made again while the
  # program starts up: the window is asked for until the same one answers
  # twice, so that later keys do not go to a window that is gone.
  local again _
  for _ in $(seq 20); do
    sleep 0.2
    again=$(xdotool search --onlyvisible --name '^Korvaline' 2>/dev/null | head -n 1)
    [ -z "$again" ] || [ "$again" = "$window" ] && break
    window=$again
  done
  xdotool windowactivate --sync "$window" 2>/dev/null
  wait_until_drawn
}

# The window is drawn once two screenshots a moment apart agree.
wait_until_drawn() {
  local previous=$work/drawn-a.png current=$work/drawn-b.png _
  import -window "$window" "$previous" 2>/dev/null
  for _ in $(seq 50); do
    sleep 0.2
    import -window "$window" "$current" 2>/dev/null
    [ "$(compare -metric AE "$previous" "$current" null: 2>&1)" = "0" ] && return 0
    mv "$current" "$previous"
  done
  fail "the window did not settle"
}

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# refresh_window: the main window found again when the one found before is no
# longer shown (the program may make its window anew, as when it restores the
# placement an earlier run saved), so that keys and pictures go to the
# window that is there.
refresh_window() {
  visible_windows | grep -qx "$window" && return 0
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Korvaline' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "the main window is no longer shown"
}

# wait_for_window TITLE_REGEX [SECONDS]: prints the window's id.
wait_for_window() {
  local id
  id=$(timeout "${2:-20}" xdotool search --sync --onlyvisible --name "$1" | head -n 1)
  [ -n "$id" ] || fail "no window named /$1/ appeared"
  echo "$id"
}

# wait_for_file PATH [TENTHS]: until the file is there and not empty.
wait_for_file() {
  local _
  for _ in $(seq "${2:-100}"); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "no file $1"
}

# save_drawing_as NAME: Ctrl+S on an untitled drawing (its window has the
# keys) and NAME typed into the Save As dialog; waits until the documents
# folder holds NAME.kvl and sets saved to its path. A name only: the
# dialog's folder is the documents folder.
save_drawing_as() {
  [[ "$1" == */* ]] && fail "save_drawing_as takes a name, not a path ($1)"
  xdotool key ctrl+s
  [ -n "$(wait_for_window '^Αποθήκευση ως$')" ] || fail "Ctrl+S opened no Save As dialog"
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  saved=$XDG_DATA_HOME/Korvaline/KVL_MyDocs/$1.kvl
  wait_for_file "$saved"
  sleep 0.5
}

# check_saved [--tests N] [--checker PROGRAM] WHY FILTER [NAME=VALUE...]:
# the headless checker (the script's $checker unless PROGRAM is given) runs
# the tests FILTER names offscreen, the assignments in its environment (the
# drawing it reads back, or writes for a script to start from). Fails with
# WHY, its log shown, when a test fails, and when the log tells of no test
# passed, as when the filter names none or a test skips itself; with N,
# unless exactly N passed.
check_saved() {
  local tests='' program=${checker:-}
  while :; do
    case "${1:-}" in
      --tests) tests=$2; shift 2 ;;
      --checker) program=$2; shift 2 ;;
      *) break ;;
    esac
  done
  [ $# -ge 2 ] || fail "check_saved needs a reason and a test filter"
  local why=$1 filter=$2 assignment
  shift 2
  for assignment in "$@"; do
    [[ "$assignment" =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] || fail "check_saved: \"$assignment\" is no NAME=VALUE ($why)"
  done
  [ -x "$program" ] || fail "no checker at \"$program\" ($why)"
  local log=$work/check.log
  env "$@" QT_QPA_PLATFORM=offscreen "$program" --gtest_filter="$filter" > "$log" 2>&1 ||
    { cat "$log" >&2; fail "$why"; }
  local passed
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9][0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | tail -n 1)
  if [ -z "$passed" ] || [ "$passed" -eq 0 ]; then
    cat "$log" >&2
    fail "$why: the checker ran no test"
  fi
  if [ -n "$tests" ] && [ "$passed" -ne "$tests" ]; then
    cat "$log" >&2
    fail "$why: the checker passed $passed, not $tests tests"
  fi
}

# Window pixels of the main window.
move_to() { xdotool mousemove --sync --window "$window" "$1" "$2"; }
click_at() { move_to "$1" "$2"; xdotool click 1; sleep 0.3; }
right_click_at() { move_to "$1" "$2"; xdotool click 3; sleep 0.3; }

# open_menu_at X Y WHAT: a click that opens a popup waits for its window.
open_menu_at() {
  local before _
  before=$(visible_windows)
  click_at "$1" "$2"
  for _ in $(seq 50); do
    [ "$(visible_windows)" != "$before" ] && { sleep 0.2; return 0; }
    sleep 0.1
  done
  fail "no menu opened at $1,$2 (${3:-})"
}

# drag X0 Y0 X1 Y1: in steps, as a hand would.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 i
  move_to "$x0" "$y0"
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    move_to $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.3
}

# The pointer leaves the window, so no hover highlight shows.
pointer_away() { xdotool mousemove --sync 1270 1010; sleep 0.3; }

keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.3; }

# snapshot NAME: the main window as OUTPUT_FOLDER/e2e-NAME.png.
snapshot() { refresh_window; import -window "$window" "$e2e_out/e2e-$1.png" 2>/dev/null; }

# The drawing area of a script's view_area (WIDTHxHEIGHT+X+Y) as
# OUTPUT_FOLDER/e2e-NAME.png, with no hover highlight.
picture() { pointer_away; snapshot "$1"; }
# differ A B: the number of pixels in which two pictures' drawing areas differ.
differ() {
  compare -metric AE "$e2e_out/e2e-$1.png[$view_area]" "$e2e_out/e2e-$2.png[$view_area]" null: 2>&1 | cut -d' ' -f1
}
same() { [ "$(differ "$1" "$2")" = "0" ]; }

# exit_program WHEN: closes with Alt+F4 through the window manager; the
# program must end by itself with status 0 (a sanitizer report changes it).
exit_program() {
  refresh_window
  xdotool windowactivate --sync "$window" 2>/dev/null
  # The window manager closes it, as a user's Alt+F4 does: a key sent to the
  # window itself leaves the manager holding Alt, and the next program started
  # in the display would get no keys.
  xdotool key alt+F4
  program_ends "${1:-} (a question left open?)"
}

# program_ends WHEN: the program ends by itself within ten seconds, with
# status 0 (a sanitizer report changes it).
program_ends() {
  local status _
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end $1"
  wait "$program_pid"
  status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status $1"
}
