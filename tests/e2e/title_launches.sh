#!/usr/bin/env bash
# Three launches on one data folder: the first plays the tutorial run to its death and back to
# the menu (DEATH); the second starts a new run from the title's play button and the main-menu
# window, plays its guided floor (the part of DEATH from the welcome to the exit door) and is
# quit on the next floor, where the run is saved in the first slot; the third continues that run
# through the title's question.
# Usage: title_launches.sh PATH_TO_POCKETDELVE CONTENT_DIR DEATH NEW_RUN CONTINUE SHOTS_DIR
set -uo pipefail
program="$1"
content="$2"
death="$3"
new_run="$4"
continue_run="$5"
shots="$6"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$shots"

fail() {
  echo "FAIL: $*"
  exit 1
}

play() {
  "$program" --headless --seed 1234 --content-dir "$content" --data-dir "$data" \
    --shots-dir "$shots" --script "$2" >"$work/$1.out" 2>"$work/$1.err"
  local code=$?
  if [[ $code -ne 0 ]]; then
    echo "FAIL: the $1 launch exited $code:"
    grep -E "^(error|script)" "$data/game.log" | tail -20
    exit 1
  fi
}

play first "$death"
compgen -G "$data/kvbRun*.sav" >/dev/null && fail "the lost run's slot is still there"

{
  cat "$new_run"
  sed -n '/^# The welcome message closes by itself/,/^tap-object ExitDoor(Clone)$/p' "$death"
  echo "wait 400"
} >"$work/second.txt"
grep -q "ExitDoor" "$work/second.txt" || fail "the guided floor's part of $death was not found"
play second "$work/second.txt"
[[ -f "$data/kvbRun0.sav" ]] || fail "the new run was not saved in the first slot"

play third "$continue_run"
echo "$(basename "$0"): passed"
