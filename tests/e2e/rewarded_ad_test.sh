#!/usr/bin/env bash
# Plays the first battle's script up to its loot offer, then SCRIPT (tests/e2e/rewarded_ad.txt),
# and checks that the offer stayed as it was after the ad closed early and changed after the ad
# watched to its end (the run's digests before and after).
# Usage: rewarded_ad_test.sh PATH_TO_POCKETDELVE CONTENT_DIR FIRST_BATTLE SCRIPT SHOTS_DIR
set -uo pipefail
program="$1"
content="$2"
first="$3"
script="$4"
shots="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$shots"
mkdir -p "$shots"
{ sed '/^expect-text Finish Tip = Take 3 items$/q' "$first" | grep -v '^screenshot '
  cat "$script"; } >"$work/script.txt"
"$program" --headless --seed 1234 --content-dir "$content" --data-dir "$work/data" \
  --shots-dir "$shots" --script "$work/script.txt" >"$work/out" 2>"$work/err"
code=$?
if [[ $code -ne 0 ]]; then
  echo "FAIL: the rewarded ad's script exited $code:"
  cat "$work/err" "$work/out" | tail -20
  exit 1
fi
mapfile -t digests < <(grep -o 'digest [0-9a-f]\{16\}' "$work/out" | cut -d' ' -f2)
if [[ ${#digests[@]} -ne 3 ]]; then
  echo "FAIL: expected three digests, got: ${digests[*]}"
  cat "$work/out"
  exit 1
fi
if [[ "${digests[0]}" != "${digests[1]}" ]]; then
  echo "FAIL: the ad closed early changed the run (${digests[0]} -> ${digests[1]})"
  exit 1
fi
if [[ "${digests[1]}" == "${digests[2]}" ]]; then
  echo "FAIL: the ad watched to its end did not refresh the offer"
  exit 1
fi
echo "rewarded_ad: passed; screenshots in $shots"
