#!/usr/bin/env bash
# Builds every fuzz target of a configured fuzz tree and runs them from their
# starting inputs, some at a time, each for the seconds given.
#
#   run-fuzz.sh BUILD_FOLDER SECONDS PARALLEL BUILD_JOBS [TARGET...]
#
# New finds go to BUILD_FOLDER/corpus-NAME; a target that finds a fault
# leaves its crash file in BUILD_FOLDER/findings-NAME and the run fails.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1 seconds=$2 parallel=$3 jobs=$4
shift 4

# target, its starting inputs under tests/data/fuzz.
targets=(
  "fuzz_drawing_loader drawings"
  "fuzz_drawing_paint drawings"
  "fuzz_picture_decoders pictures"
  "fuzz_rtf_reader rtf"
  "fuzz_menu_profile menus"
  "fuzz_markup markup"
  "fuzz_triangle_centres centres"
  "fuzz_macro_list macros"
  "fuzz_find_replace find-replace"
  "fuzz_picture_import picture-import"
  "fuzz_html_export html"
  "fuzz_function_catalogue functions"
  "fuzz_description_files descriptions"
  "fuzz_metafile_player metafiles"
  "fuzz_clipboard_paste clipboard"
  "fuzz_ini_file ini"
  "fuzz_program_text programs"
  "fuzz_tips_file tips"
)
chosen=()
for entry in "${targets[@]}"; do
  name=${entry%% *}
  if [ $# -eq 0 ] || printf '%s\n' "$@" | grep -qx "$name"; then chosen+=("$entry"); fi
done
[ ${#chosen[@]} -gt 0 ] || { echo "run-fuzz: no such target: $*" >&2; exit 2; }

names=()
for entry in "${chosen[@]}"; do names+=("${entry%% *}"); done
cmake --build "$build" -j "$jobs" --target "${names[@]}" || exit 1

run_one() { # name, inputs
  local name=$1 inputs=tests/data/fuzz/$2 corpus=$build/corpus-$1 findings=$build/findings-$1
  mkdir -p "$corpus" "$findings"
  if LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0 "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$inputs" > "$build/$name.log" 2>&1; then
    echo "run-fuzz: $name: no finding in ${seconds} s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "run-fuzz: $name: FOUND A FAULT (log $build/$name.log, input in $findings)"
    return 1
  fi
}

failed=0
running=0
for entry in "${chosen[@]}"; do
  run_one $entry &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
