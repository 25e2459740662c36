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
# command. The menu is given a moment to open before the arrows.
choose_command() {
  local line first rest
  line=$(grep "^$1 " "$work/menu-keys" | head -n 1)
  [ -n "$line" ] || fail "no menu keys for command $1"
  read -r _ first rest <<< "$line"
  xdotool windowactivate --sync "$window" 2>/dev/null
  keys "$first"
  # Further presses of the same letter move on to the next menu with it.
  while [[ "$rest" == alt+* ]]; do
    keys "${rest%% *}"
    rest=${rest#* }
  done
  sleep 0.3
  # shellcheck disable=SC2086
  keys $rest
}
