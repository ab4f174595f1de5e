#!/usr/bin/env bash
# Plays a scripted run that ends in a death through the headless program, from an empty data
# folder, and checks what the end of a run must leave behind: the run was saved in its slot on the
# way (the save's "gm41" line in the log) and the slot file is gone once the run is left.
# The script's screenshots go to SHOTS_DIR (kept after the test, emptied before it).
# Usage: run_end_test.sh PATH_TO_POCKETDELVE CONTENT_DIR SCRIPT SHOTS_DIR
set -uo pipefail
program="$1"
content="$2"
script="$3"
shots="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$shots"
mkdir -p "$shots"
name="$(basename "$script")"

"$program" --headless --seed 1234 --content-dir "$content" --data-dir "$work/data" \
  --shots-dir "$shots" --script "$script" >"$work/out" 2>"$work/err"
code=$?
if [[ $code -ne 0 ]]; then
  echo "FAIL: $name exited $code:"
  cat "$work/err"
  exit 1
fi
if ! grep -q "^SaveManager: gm41" "$work/data/game.log"; then
  echo "FAIL: $name: the run was never saved in a slot, so its removal shows nothing"
  exit 1
fi
left="$(find "$work/data" -name 'kvbRun*.sav')"
if [[ -n "$left" ]]; then
  echo "FAIL: $name: the ended run's slot is still there: $left"
  exit 1
fi
echo "$name: screenshots in $shots:"
grep ": screenshot " "$work/out"
echo "$name: passed"
