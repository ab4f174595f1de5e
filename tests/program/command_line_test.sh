#!/usr/bin/env bash
# Runs the pocketdelve program with good and bad command lines and checks exit codes, messages and
# the data folder it prepares, and that it boots the game's content through the real start-up.
# Usage: command_line_test.sh PATH_TO_POCKETDELVE CONTENT_DIR
set -uo pipefail
program="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

# expect_usage_error "expected message" args...: exit 2 and exactly that one line on stderr.
expect_usage_error() {
  local message="$1"
  shift
  local err
  "$program" "$@" >"$work/out" 2>"$work/err"
  local code=$?
  err="$(cat "$work/err")"
  if [[ $code -ne 2 ]]; then
    fail "$* exited $code, expected 2"
  elif [[ "$err" != "$message" ]]; then
    fail "$*: stderr was '$err', expected '$message'"
  else
    passed=$((passed + 1))
  fi
}

expect_usage_error "pocketdelve: unknown option '--x'" --x
expect_usage_error "pocketdelve: unknown option '-h'" --headless -h
expect_usage_error "pocketdelve: unexpected argument 'play'" play
expect_usage_error "pocketdelve: option '--frames' needs a value" --headless --frames
expect_usage_error "pocketdelve: option '--data-dir' needs a value" --data-dir --headless
expect_usage_error "pocketdelve: --frames needs a whole number of at least 0, not 'abc'" --frames abc
expect_usage_error "pocketdelve: --frames needs a whole number of at least 0, not '-1'" --frames -1
expect_usage_error "pocketdelve: --frames needs a whole number of at least 0, not '3x'" --frames 3x
expect_usage_error "pocketdelve: --frames needs a whole number of at least 0, not '99999999999'" \
  --frames 99999999999
expect_usage_error "pocketdelve: script file '$work/none.txt' does not exist" --script "$work/none.txt"
expect_usage_error "pocketdelve: content folder '$work/none' does not exist" --content-dir "$work/none"
if [[ -e "$work/none" ]]; then fail "a usage error created something"; fi

# --help prints the usage on standard output and succeeds.
if "$program" --help >"$work/out" 2>"$work/err" && grep -q -- "--data-dir DIR" "$work/out" &&
  [[ ! -s "$work/err" ]]; then
  passed=$((passed + 1))
else
  fail "--help"
fi

# A headless run creates the data folder (parents included) and its game.log, and exits 0.
data="$work/deep/data"
mkdir -p "$work/content"
"$program" --headless --frames 3 --data-dir "$data" --content-dir "$work/content" \
  >"$work/out" 2>"$work/err"
code=$?
if [[ $code -ne 0 ]]; then
  fail "headless run exited $code: $(cat "$work/err")"
elif [[ ! -s "$data/game.log" ]]; then
  fail "headless run left no game.log in $data"
elif ! grep -q "stopped after 3 frames" "$data/game.log"; then
  fail "game.log does not say the run stopped after 3 frames: $(cat "$data/game.log")"
else
  passed=$((passed + 1))
fi

# The data folder comes from XDG_DATA_HOME, else from HOME. Headless, a script runs to its end.
echo "wait 1" >"$work/script.txt"
if XDG_DATA_HOME="$work/xdg" "$program" --headless --script "$work/script.txt" \
  >/dev/null 2>"$work/err" && [[ -f "$work/xdg/pocketdelve/game.log" ]]; then
  passed=$((passed + 1))
else
  fail "run with XDG_DATA_HOME: $(cat "$work/err")"
fi
# A failed check in a script is exit status 3, with the line named.
printf 'wait 2\nexpect-object NoSuchThing\n' >"$work/failing.txt"
"$program" --headless --data-dir "$work/d3" --script "$work/failing.txt" >/dev/null 2>"$work/err"
code=$?
if [[ $code -eq 3 ]] && grep -q "line 2: expected an active object 'NoSuchThing'" "$work/err"; then
  passed=$((passed + 1))
else
  fail "failing script: exit $code: $(cat "$work/err")"
fi
if env -u XDG_DATA_HOME HOME="$work/home" "$program" --headless --frames 1 >/dev/null 2>"$work/err" &&
  [[ -f "$work/home/.local/share/pocketdelve/game.log" ]]; then
  passed=$((passed + 1))
else
  fail "run with HOME only: $(cat "$work/err")"
fi

# A data folder that can't be made is an error, not a crash.
touch "$work/file"
"$program" --headless --frames 1 --data-dir "$work/file/data" >/dev/null 2>"$work/err"
code=$?
if [[ $code -eq 1 ]] && grep -q "can't create the data folder" "$work/err"; then
  passed=$((passed + 1))
else
  fail "unusable data folder: exit $code, stderr '$(cat "$work/err")'"
fi

# With the shipped content the program boots through the real sequence: every service provider
# starts, in the fixed order, and a headless run of 120 frames ends cleanly.
expected="Start service Corvex.AssetKit
Start service Engine.UIKit
Start service Corvex.PersistManager
Start service Corvex.AudioManager
Start service Corvex.VibrationManager
Start service Corvex.NTPManager
Start service Corvex.ExtraDataManager
Start service Corvex.UIManager
Start service Corvex.ADManager"
"$program" --headless --frames 120 --content-dir "$content" --data-dir "$work/boot" \
  >/dev/null 2>"$work/err"
code=$?
starts="$(grep '^Start service ' "$work/boot/game.log")"
if [[ $code -eq 0 && "$starts" == "$expected" ]]; then
  passed=$((passed + 1))
else
  fail "boot: exit $code, service starts were:
$starts"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
