#!/usr/bin/env bash
# The program's --seed and the digest and start-run script commands: bad values are refused with
# the line, a digest printed under a seed is the one a later play under that seed checks.
# Usage: seed_and_digest_test.sh PATH_TO_POCKETDELVE
set -uo pipefail
program="$1"
content="$(cd "$(dirname "$0")/../fixtures/program/content" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

# expect CODE "line" args...: exits with CODE and standard error has that line.
expect() {
  local code_wanted="$1" line="$2"
  shift 2
  "$program" --headless --content-dir "$content" --data-dir "$work/data" "$@" \
    >"$work/out" 2>"$work/err"
  local code=$?
  if [[ $code -ne $code_wanted ]]; then
    fail "$* exited $code, expected $code_wanted: $(cat "$work/err")"
  elif ! grep -qxF -- "$line" "$work/err"; then
    fail "$*: no line '$line' in stderr: $(cat "$work/err")"
  else
    passed=$((passed + 1))
  fi
}

for bad in abc -1 4294967296 7x ""; do
  expect 2 "pocketdelve: --seed needs a whole number from 0 to 4294967295, not '$bad'" --seed "$bad"
done
expect 2 "pocketdelve: option '--seed' needs a value" --seed

# Bad program commands are refused with their line; an engine command after one keeps its line.
printf 'wait 1\ndigest a b\n' >"$work/two.txt"
printf 'start-run Tote now\n' >"$work/startargs.txt"
printf 'digest\n# a comment\njump 3\n' >"$work/unknown.txt"
expect 2 "pocketdelve: $work/two.txt: line 2: digest takes at most one argument (the expected digest)" \
  --script "$work/two.txt"
expect 2 "pocketdelve: $work/startargs.txt: line 1: start-run takes at most one argument (a character)" \
  --script "$work/startargs.txt"
expect 2 "pocketdelve: $work/unknown.txt: line 3: unknown command 'jump'" --script "$work/unknown.txt"

# A printed digest depends on the seed and is taken where its line stands: the same seed prints
# the same digests, another seed others, and a play that checks the printed values passes.
printf 'wait 3\ndigest\ntap 10 10\nwait 2\ndigest\n' >"$work/print.txt"
digests() {
  "$program" --headless --seed "$1" --content-dir "$content" --data-dir "$work/d$1" \
    --script "$work/print.txt" 2>/dev/null
}
first="$(digests 7)"
if [[ "$(echo "$first" | grep -c '^line [25]: digest [0-9a-f]\{16\}$')" -ne 2 ]]; then
  fail "digest lines: '$first'"
elif [[ "$(digests 7)" != "$first" ]]; then
  fail "the same seed printed other digests"
elif [[ "$(digests 8)" == "$first" ]]; then
  fail "another seed printed the same digests"
else
  passed=$((passed + 1))
fi
value="$(echo "$first" | sed -n 's/^line 5: digest //p')"
printf 'wait 3\ndigest\ntap 10 10\nwait 2\ndigest %s\n' "$value" >"$work/check.txt"
# It passes quietly: the end of the play is written to game.log.
"$program" --headless --content-dir "$content" --data-dir "$work/d7" --seed 7 \
  --script "$work/check.txt" >/dev/null 2>"$work/err"
code=$?
if [[ $code -eq 0 && ! -s "$work/err" ]] &&
  grep -qxF "pocketdelve: stopped after 8 frames" "$work/d7/game.log"; then
  passed=$((passed + 1))
else
  fail "checked digest: exit $code: $(cat "$work/err")"
fi
sed 's/digest [0-9a-f]\{16\}$/digest 00ff/' "$work/check.txt" >"$work/wrong.txt"
expect 3 "error: script: line 5: the digest is $value, the script expects 00ff" --seed 7 \
  --script "$work/wrong.txt"
# Without a seed the generator starts from the system's entropy, so the check fails.
"$program" --headless --content-dir "$content" --data-dir "$work/d0" --script "$work/check.txt" \
  >/dev/null 2>"$work/err"
code=$?
if [[ $code -eq 3 ]] && grep -q "^error: script: line 5: the digest is [0-9a-f]*, the script expects $value$" "$work/err"; then
  passed=$((passed + 1))
else
  fail "unseeded check: exit $code: $(cat "$work/err")"
fi

# start-run needs the game's boot, which this small content does not have.
printf 'wait 1\nstart-run\n' >"$work/start.txt"
expect 3 "error: script: line 2: start-run: the game has not booted (no app service)" \
  --script "$work/start.txt"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
