#!/usr/bin/env bash
# Commands chosen from the main window's menus with the keyboard, as a user
# without a mouse does: the headless checker (test_shell) reads the menus of
# the program as built and tells the keys for each command (Alt and the
# menu's letter, arrows, Return), so the scripts name commands, not places.
# Sourced after e2e-lib.sh.

# menu_keys_load CHECKER ID...: the keys of each command, asked once.
menu_keys_load() {
  local checker=$1
  shift
  KVL_E2E_MENU_COMMANDS="$*" KVL_E2E_MENU_KEYS="$work/menu-keys" QT_QPA_PLATFORM=offscreen \
    "$checker" --gtest_filter='MenuKeysForE2e*' > "$work/menu-keys.log" 2>&1 ||
    { cat "$work/menu-keys.log" >&2; fail "the checker could not tell the menu keys of $*"; }
  local id
  for id in "$@"; do
    grep -q "^$id " "$work/menu-keys" || fail "no menu keys for command $id"
  done
}

# choose_command ID: the main window takes the focus, then the keys run the
# command. Each menu and submenu is waited for until its window shows before
# the keys meant for it go (a busy machine opens them late, and keys sent
# before would be lost). A road on which a menu does not show is left with
# Escape and taken again from the menu bar, twice at most.
choose_command() {
  local line first rest attempt
  line=$(grep "^$1 " "$work/menu-keys" | head -n 1)
  [ -n "$line" ] || fail "no menu keys for command $1"
  read -r _ first rest <<< "$line"
  for attempt in 1 2 3; do
    menu_road "$first" "$rest" && return 0
    [ "$attempt" -lt 3 ] || break
    echo "e2e: a menu on the road to command $1 did not show; the road again" >&2
    keys Escape Escape Escape
  done
  fail "a menu on the road to command $1 did not open"
}

# menu_road FIRST REST: the keys of one road; false when a menu on it does
# not show.
menu_road() {
  local rest=$2 key before pending=()
  refresh_window
  xdotool windowactivate --sync "$window" 2>/dev/null
  before=$(visible_windows)
  keys "$1"
  popup_shows "$before" 50 || return 1
  # Further presses of the same letter move on to the next menu with it.
  while [[ "$rest" == alt+* ]]; do
    keys "${rest%% *}"
    rest=${rest#* }
  done
  for key in $rest; do
    if [ "$key" = Right ]; then
      # shellcheck disable=SC2086
      [ ${#pending[@]} -gt 0 ] && keys "${pending[@]}"
      pending=()
      before=$(visible_windows)
      keys Right
      popup_shows "$before" 50 || return 1
    else
      pending+=("$key")
    fi
  done
  [ ${#pending[@]} -gt 0 ] && keys "${pending[@]}"
  return 0
}

# popup_shows WINDOWS_BEFORE TENTHS: whether a window that was not among
# WINDOWS_BEFORE shows within TENTHS tenths of a second. Only a new window
# counts: a tip or balloon that closes as the keys go is no menu.
popup_shows() {
  local _
  for _ in $(seq "$2"); do
    [ -n "$(comm -13 <(printf '%s\n' "$1") <(visible_windows))" ] && { sleep 0.1; return 0; }
    sleep 0.1
  done
  return 1
}

# wait_for_popup WINDOWS_BEFORE WHAT: until a new window shows (a menu that
# WHAT opens), or the script fails.
wait_for_popup() {
  popup_shows "$1" 100 || fail "a menu on the road to $2 did not open"
}
