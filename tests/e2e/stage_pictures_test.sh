#!/usr/bin/env bash
# Plays scripted launches of the shipped game one after another on one data folder, from an empty
# one, and compares each of their screenshots with the stored picture of that stage
# (PD_UPDATE_REFERENCES=1 stores them anew). The screenshots stay in SHOTS_DIR for a person to
# look at. The seed is 1234 unless SEED gives another.
# Usage: stage_pictures_test.sh PATH_TO_POCKETDELVE PATH_TO_COMPARE CONTENT_DIR REFERENCE_DIR SHOTS_DIR SCRIPT...
set -uo pipefail
program="$1"
compare="$2"
content="$3"
refs="$4"
shots="$5"
shift 5
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$shots"
mkdir -p "$shots"

for script in "$@"; do
  name="$(basename "$script")"
  "$program" --headless --seed "${SEED:-1234}" --content-dir "$content" --data-dir "$work/data" \
    --shots-dir "$shots" --script "$script" >"$work/out" 2>"$work/err"
  code=$?
  if [[ $code -ne 0 ]]; then
    echo "FAIL: $name exited $code:"
    cat "$work/out" "$work/err"
    exit 1
  fi
done
"$compare" "$refs" "$shots"
