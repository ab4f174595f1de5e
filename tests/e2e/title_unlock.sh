#!/usr/bin/env bash
# Three launches on one data folder, played through test_build.sh (TEST_BUILD_PLAYER names this
# script). The first, a test build (its developer window's switch on, as in WHOLE_RUN), is the
# first launch: the introduction's start begins the guided run, whose first floor is played as in
# DEATH up to its exit door and whose zones are played as in WHOLE_RUN to the treasure; then WON
# leaves the won run for the title, which announces the variant the win opened. The second and
# third launches are the game as shipped: CHOSEN sets the volumes, picks the character, costume
# and variant by taps and starts the run; KEPT finds the volumes in force.
# Usage: title_unlock.sh PROGRAM CONTENT_DIR WHOLE_RUN DEATH WON CHOSEN KEPT SHOTS_DIR
set -uo pipefail
program="$1"
content="$2"
whole_run="$3"
death="$4"
won="$5"
chosen="$6"
kept="$7"
shots="$8"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
rm -rf "$shots"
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

# The first launch: the test build's switch, the introduction, the guided floor without its loot
# (test mode fells the slime at the first blow, so the offer differs from DEATH's), the zones.
{
  sed -n '/^wait 150$/,/^expect-no-object UITest(Clone)$/p' "$whole_run"
  echo "wait-until UIRoot/UICharacterOpenAnim(Clone)/BtnReady 300"
  echo "tap-object BtnReady"
  sed -n '/^# The welcome message closes by itself/,/^tap-object ExitDoor(Clone)$/p' "$death" |
    sed '/^expect-text Finish Tip = /d; /^drag-object HealingPotion(Clone)/d'
  echo "wait-until Inventory Button 600"
  echo "wait 40"
  sed -n '/^# Floor 1 of the first zone/,$p' "$whole_run"
  cat "$won"
} >"$work/first.txt"
grep -q "ExitDoor" "$work/first.txt" || fail "the guided floor's part of $death was not found"
grep -q "TreasureFigure" "$work/first.txt" || fail "the zones' part of $whole_run was not found"
play first "$work/first.txt"
grep -q "Saved Meta! Runs completed: 1" "$data/game.log" || fail "the win was not recorded"

# The game as shipped: the build's own tables.
unset PD_GENERATED_CONTENT_DIR
play second "$chosen"
grep -q "^playing Purse costume 1 variant Rising iron-man 0$" "$data/game.log" ||
  fail "the run did not start with the chosen character, costume and variant: $(grep '^playing' "$data/game.log")"
play third "$kept"
echo "$(basename "$0"): passed; screenshots in $shots"
