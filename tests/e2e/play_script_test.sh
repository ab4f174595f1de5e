#!/usr/bin/env bash
# Plays one scripted run through the headless program from an empty data folder. With "twice" it
# plays it again with the same seed and checks that both plays print the same digests, and once
# with another seed, which must print others. The script's screenshots go to SHOTS_DIR (kept after
# the test, emptied before it), else into the data folder, which is removed.
# Usage: play_script_test.sh PATH_TO_POCKETDELVE CONTENT_DIR SCRIPT [once|twice] [SHOTS_DIR]
set -uo pipefail
program="$1"
content="$2"
script="$3"
mode="${4:-once}"
shots="${5:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [[ -n "$shots" ]]; then
  rm -rf "$shots"
  mkdir -p "$shots"
fi

# play NAME SEED: one play in its own empty data folder; its digest lines go to $work/NAME.out.
play() {
  "$program" --headless --seed "$2" --content-dir "$content" --data-dir "$work/$1" \
    --shots-dir "${shots:-$work/$1}" --script "$script" >"$work/$1.out" 2>"$work/$1.err"
  local code=$?
  if [[ $code -ne 0 ]]; then
    echo "FAIL: $(basename "$script") with seed $2 exited $code:"
    cat "$work/$1.err"
    exit 1
  fi
  # A play without a problem prints nothing but its script's lines, and the log holds each
  # stand-in notice once.
  if [[ -s "$work/$1.err" ]]; then
    echo "FAIL: $(basename "$script") with seed $2 printed on standard error:"
    cat "$work/$1.err"
    exit 1
  fi
  local repeated
  repeated="$(grep ': not available yet$' "$work/$1/game.log" | sort | uniq -d)"
  if [[ -n "$repeated" ]]; then
    echo "FAIL: $(basename "$script") with seed $2 logged stand-in notices more than once:"
    echo "$repeated"
    exit 1
  fi
}

play first 1234
if [[ "$mode" == twice ]]; then
  if ! grep -q "digest " "$work/first.out"; then
    echo "FAIL: $(basename "$script") printed no digest"
    exit 1
  fi
  play again 1234
  if ! diff "$work/first.out" "$work/again.out"; then
    echo "FAIL: the same seed and script gave other digests"
    diff <(grep -A8 "digest " "$work/first/game.log") <(grep -A8 "digest " "$work/again/game.log")
    exit 1
  fi
  play other 4321
  if diff -q "$work/first.out" "$work/other.out" >/dev/null; then
    echo "FAIL: another seed gave the same digests: the seed does not reach the run"
    exit 1
  fi
fi
if [[ -n "$shots" ]]; then
  echo "$(basename "$script"): screenshots in $shots:"
  grep ": screenshot " "$work/first.out"
fi
echo "$(basename "$script"): passed"
