#!/usr/bin/env bash
# Runs the pocketdelve program with good and bad command lines and checks exit codes, messages and
# the data folder it prepares, and that it boots the game's content through the real start-up.
# Usage: command_line_test.sh PATH_TO_POCKETDELVE CONTENT_DIR
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
content="$2"
fixtures="$(cd "$(dirname "$0")/../fixtures" && pwd)"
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
expect_usage_error "pocketdelve: --log-service needs an http:// or https:// address, not 'localhost:80'" --log-service localhost:80
expect_usage_error "pocketdelve: --frames needs a whole number of at least 0, not '99999999999'" \
  --frames 99999999999
expect_usage_error "pocketdelve: script file '$work/none.txt' does not exist" --script "$work/none.txt"
expect_usage_error "pocketdelve: --fixture goes with --check-content" --headless --fixture
expect_usage_error "pocketdelve: content folder '$work/none' does not exist" --content-dir "$work/none"
expect_usage_error "pocketdelve: --first-scene takes a scene's name (a file of content/scenes), not a path: '../First'" \
  --headless --first-scene ../First
if [[ -e "$work/none" ]]; then fail "a usage error created something"; fi

# --help prints the usage on standard output and succeeds.
if "$program" --help >"$work/out" 2>"$work/err" && grep -q -- "--data-dir DIR" "$work/out" &&
  [[ ! -s "$work/err" ]]; then
  passed=$((passed + 1))
else
  fail "--help"
fi

# expect_failure CODE "line" args...: exits with CODE and standard error has that line. With
# ONLY=1 the line is all there is on standard error; ENV_ARGS are arguments of env for the run.
expect_failure() {
  local code_wanted="$1" line="$2"
  shift 2
  # shellcheck disable=SC2086 # ENV_ARGS is a list of words
  env ${ENV_ARGS:-} "$program" "$@" >"$work/out" 2>"$work/err"
  local code=$?
  if [[ $code -ne $code_wanted ]]; then
    fail "$* exited $code, expected $code_wanted: $(cat "$work/err")"
  elif [[ "${ONLY:-0}" == 1 && "$(cat "$work/err")" != "$line" ]]; then
    fail "$*: stderr was '$(cat "$work/err")', expected only '$line'"
  elif ! grep -qxF -- "$line" "$work/err"; then
    fail "$*: no line '$line' in stderr: $(cat "$work/err")"
  else
    passed=$((passed + 1))
  fi
}

# Bad input at start: each stops the program with a message that says what is wrong.
mkdir -p "$work/empty" "$work/scriptdir"
printf 'wait 1\nkey lefty\n' >"$work/badkey.txt"
printf 'tap nan 3\n' >"$work/nan.txt"
printf '# taps\ntap 1 2 3\n' >"$work/args.txt"
printf 'drag 0 0 1 inf 4\n' >"$work/inf.txt"
run=(--headless --frames 2 --data-dir "$work/bad")
first="pocketdelve: the first scene 'scenes/First.json' can't be loaded (see above); nothing to play"
expect_failure 1 "$first" "${run[@]}" --content-dir "$work/empty"
expect_failure 1 "error: scenes/First.json: no such file in the content folder '$work/empty'" \
  "${run[@]}" --content-dir "$work/empty"
expect_failure 1 "$first" "${run[@]}" --content-dir "$fixtures/program/broken"
expect_failure 1 "error: scenes/First.json: /1/template: bad template reference (templates/Missing.json: no such file in the content folder '$fixtures/program/broken')" \
  "${run[@]}" --content-dir "$fixtures/program/broken"
ONLY=0 expect_failure 1 "pocketdelve: the first scene 'scenes/Nowhere.json' can't be loaded (see above); nothing to play" \
  "${run[@]}" --first-scene Nowhere
key_help='(key names as SDL writes them: "a", "space", "left shift", "f1")'
ONLY=1 expect_failure 2 "pocketdelve: $work/badkey.txt: line 2: unknown key 'lefty' $key_help" \
  "${run[@]}" --script "$work/badkey.txt"
ONLY=1 expect_failure 2 "pocketdelve: $work/nan.txt: line 1: tap: 'nan' is not a finite number" \
  "${run[@]}" --script "$work/nan.txt"
ONLY=1 expect_failure 2 "pocketdelve: $work/inf.txt: line 1: drag: 'inf' is not a finite number" \
  "${run[@]}" --script "$work/inf.txt"
ONLY=1 expect_failure 2 "pocketdelve: $work/args.txt: line 2: tap expects 2 arguments (X Y), got 3" \
  "${run[@]}" --script "$work/args.txt"
ONLY=1 expect_failure 2 "pocketdelve: the script '$work/scriptdir' is a folder, not a file" \
  "${run[@]}" --script "$work/scriptdir"
ONLY=1 ENV_ARGS="PD_CONTENT_DIR=$work/nothing" expect_failure 1 \
  "pocketdelve: PD_CONTENT_DIR is '$work/nothing', which is not a folder" "${run[@]}"
# No display at all: one line, not the engine starting and falling back.
ONLY=1 ENV_ARGS="-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER" expect_failure 1 \
  "pocketdelve: can't open a window: no display: DISPLAY is not set; run with --headless to play without one" \
  --frames 2 --data-dir "$work/bad"
if [[ -n "$(ls "$work/bad" 2>/dev/null | grep -v '^game.log$')" ]]; then
  fail "a refused start left files besides game.log: $(ls "$work/bad")"
fi

# The content check: a fixture that is broken on purpose is reported broken, file by file; the
# fixtures that are whole content folders pass.
expect_failure 1 "templates/Empty.json: the template holds no object (the file is {})" \
  --check-content --fixture --content-dir "$fixtures/engine/broken"
expect_failure 1 "Invalid.json: invalid JSON: parse error at line 2, column 1: syntax error while parsing object key - unexpected end of input; expected string literal" \
  --check-content --fixture --content-dir "$fixtures/engine/broken"
for root in combat windows program/content; do
  expect_failure 0 "pocketdelve: 0 content problems in '$fixtures/$root'" \
    --check-content --fixture --content-dir "$fixtures/$root"
done

# No sound device: the window still opens (SDL's dummy video here) and one line says sound is off.
# SDL's video start leaves allocations of the desktop bus behind, which the leak checker reports.
ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=nowhere \
  "$program" --frames 2 --data-dir "$work/quiet" --content-dir "$fixtures/program/content" \
  >/dev/null 2>"$work/err"
code=$?
others="$(grep -v '^pocketdelve: ' "$work/err")"
if [[ $code -eq 0 && "$others" == "warning: sound is off: can't open the audio device"* &&
  "$(echo "$others" | wc -l)" -eq 1 ]]; then
  passed=$((passed + 1))
else
  fail "no sound device: exit $code, stderr: $(cat "$work/err")"
fi

# A headless run creates the data folder (parents included) and its game.log, and exits 0.
data="$work/deep/data"
"$program" --headless --frames 3 --data-dir "$data" --content-dir "$fixtures/program/content" \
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
# starts, in the fixed order, and a headless run of 120 frames ends cleanly, printing nothing:
# service starts, stand-in notices and the like are game.log's.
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
if [[ $code -eq 0 && "$starts" == "$expected" && ! -s "$work/err" ]]; then
  passed=$((passed + 1))
else
  fail "boot: exit $code, service starts were:
$starts
standard error was:
$(cat "$work/err")"
fi

# The same run goes on through the game bootstrap and the procedures: "Boot" switches to
# "MainMenu", whose scene loads behind the loading screen, which it then hides.
flow="$(grep -E '^(Mainmenu -------------> |GameProcedure|Loading screen |Scene [A-Za-z]+ loaded)' \
  "$work/boot/game.log")"
expected_flow="Mainmenu -------------> Boot
Loading screen shown
Scene MainMenu loaded
Loading screen hidden"
if [[ "$flow" == "$expected_flow" ]]; then
  passed=$((passed + 1))
else
  fail "boot to the main menu: the procedure lines were:
$flow"
fi

# Started from another folder without being told where the content is, the program finds the
# content of the source tree it was built from.
(cd "$work" && env -u PD_CONTENT_DIR "$program" --headless --frames 2 --data-dir "$work/elsewhere" \
  >/dev/null 2>"$work/err")
code=$?
if [[ $code -eq 0 ]] && grep -q "content $(cd "$content" && pwd)," "$work/elsewhere/game.log"; then
  passed=$((passed + 1))
else
  fail "run from another folder: exit $code: $(cat "$work/err")"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
