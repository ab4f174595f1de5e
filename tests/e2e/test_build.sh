#!/usr/bin/env bash
# Plays a script as a test build of the game does: the same program and content, but with the
# global configuration table's TestMode set. The boot then opens the developer window (UITest),
# whose switch turns test mode on (the player's attacks deal a thousand times their damage); the
# script taps that switch itself. The build's generated content (placeholder art, sounds and
# compiled tables) is linked into a folder of this test's own, where the global table is compiled
# again from content/tables/game_dtglobal.tsv with TestMode true; the game finds it there through
# PD_GENERATED_CONTENT_DIR, as it finds the build's own generated content. The script is played by
# play_script_test.sh, or by the player script that TEST_BUILD_PLAYER names, which gets the
# arguments after GENERATED_CONTENT_DIR (and PD_GENERATED_CONTENT_DIR for the launches it plays as
# a test build).
# Usage: test_build.sh TABLE_COMPILER GENERATED_CONTENT_DIR PROGRAM CONTENT_DIR SCRIPT [twice]
set -uo pipefail
compiler="$1"
generated="$(cd "$2" && pwd)"
shift 2
content="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/generated/GameData" "$work/tables"
for entry in "$generated"/*; do
  [[ "$(basename "$entry")" == GameData ]] || ln -s "$entry" "$work/generated/"
done
ln -s "$generated"/GameData/* "$work/generated/GameData/"
rm "$work/generated/GameData/game_dtglobal.bytes"
# TestMode is the last column of the table's one row.
awk -F'\t' 'BEGIN { OFS = "\t" } /^[^#]/ && $NF == "false" { $NF = "true" } { print }' \
  "$content/tables/game_dtglobal.tsv" >"$work/tables/game_dtglobal.tsv"
if ! grep -q $'\ttrue$' "$work/tables/game_dtglobal.tsv"; then
  echo "FAIL: no TestMode value to set in $content/tables/game_dtglobal.tsv"
  exit 1
fi
if ! "$compiler" --out "$work/generated/GameData" "$work/tables/game_dtglobal.tsv" >"$work/compile.log" 2>&1; then
  echo "FAIL: the global table with TestMode did not compile:"
  cat "$work/compile.log"
  exit 1
fi
PD_GENERATED_CONTENT_DIR="$work/generated" bash "${TEST_BUILD_PLAYER:-$here/play_script_test.sh}" "$@"
