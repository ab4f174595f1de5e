#!/usr/bin/env bash
# A run killed (SIGKILL) just after the save of a floor change is resumed by a second launch on
# the same data folder, through the title's load menu and the slot's load button, and plays on to
# the next floor: right after the resume and again on the next floor, its digest must be that of
# the same run played without the kill at the same point.
#
# The run is told in scripts: TO_FLOOR... (played one after the other) plays a first launch up to
# a floor change and past the end of its save and ends with a digest, FROM_TITLE resumes the
# newest slot from the title and ends with a digest, and NEXT_FLOOR plays on to the next floor and
# ends with a digest. The uninterrupted play is TO_FLOOR... then NEXT_FLOOR; the resumed one
# FROM_TITLE then NEXT_FLOOR. With --kill-at-save N the run is killed after its Nth save (a later
# floor's), not its first; TO_FLOOR... then prints N digests, of which the last is compared.
# Usage: kill_resume_test.sh [--kill-at-save N] PATH_TO_POCKETDELVE CONTENT_DIR FROM_TITLE
#        NEXT_FLOOR TO_FLOOR...
set -uo pipefail
kill_at=1
if [[ "${1:-}" == "--kill-at-save" ]]; then
  kill_at="$2"
  shift 2
fi
program="$1"
content="$2"
from_title="$3"
next_floor="$4"
shift 4
to_floor=("$@")
# A run whose floors the scripts fit may ask for its own seed.
seed="${SEED:-1234}"
work="$(mktemp -d)"
victim=""
cleanup() {
  [[ -n "$victim" ]] && kill -KILL "$victim" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# play NAME DATA SCRIPT: one headless play; its output goes to $work/NAME.out and .err.
play() {
  "$program" --headless --seed "$seed" --content-dir "$content" --data-dir "$2" \
    --script "$3" >"$work/$1.out" 2>"$work/$1.err"
  local code=$?
  if [[ $code -ne 0 ]]; then
    echo "FAIL: the $1 play exited $code:"
    grep -E "^(error|script)" "$2/game.log" | tail -20
    exit 1
  fi
}

# The digests a play printed, one a line, in order.
digests() { grep -o 'digest [0-9a-f]*' "$1" | cut -d' ' -f2; }

cat "${to_floor[@]}" "$next_floor" >"$work/whole.txt"
# The killed play would go on waiting long after its save.
{
  cat "${to_floor[@]}"
  echo "wait 100000"
} >"$work/killed.txt"
cat "$from_title" "$next_floor" >"$work/resumed.txt"

play whole "$work/whole" "$work/whole.txt"
mapfile -t expected < <(digests "$work/whole.out")
[[ ${#expected[@]} -eq $((kill_at + 1)) ]] ||
  fail "the uninterrupted play printed ${#expected[@]} digests, not $((kill_at + 1)) (at each save and on the next floor)"
# Only the digests at the save the kill follows and on the floor after it are compared.
expected=("${expected[@]:$((kill_at - 1))}")

# The killed play: SIGKILL as soon as its floor change's slot file is there. The slot file is
# written whole under another name and renamed, so once it shows it can be read; each save
# renames a new file over it, so a new file (inode) is a new save.
data="$work/killed"
"$program" --headless --seed "$seed" --content-dir "$content" --data-dir "$data" \
  --script "$work/killed.txt" >"$work/killed.out" 2>"$work/killed.err" &
victim=$!
saves=0
last=""
for _ in $(seq 1 2400); do
  now="$(stat -c %i "$data"/kvbRun*.sav 2>/dev/null | tr '\n' ' ')"
  if [[ -n "$now" && "$now" != "$last" ]]; then
    saves=$((saves + 1))
    last="$now"
    [[ $saves -ge $kill_at ]] && break
  fi
  kill -0 "$victim" 2>/dev/null || fail "the play to kill ended before its save $kill_at was written"
  sleep 0.05
done
[[ $saves -ge $kill_at ]] || fail "save $kill_at was not written within 120 s"
kill -KILL "$victim"
wait "$victim" 2>/dev/null
code=$?
victim=""
[[ $code -eq 137 ]] || fail "the play to kill ended by itself (exit $code), not by SIGKILL"

play resumed "$data" "$work/resumed.txt"
mapfile -t actual < <(digests "$work/resumed.out")
[[ ${#actual[@]} -eq 2 ]] ||
  fail "the resumed play printed ${#actual[@]} digests, not 2 (at the resume and on the next floor)"
points=("right after the resume" "on the next floor")
for i in 0 1; do
  if [[ "${actual[$i]}" != "${expected[$i]}" ]]; then
    echo "FAIL: ${points[$i]}, the resumed run's digest is ${actual[$i]}, the uninterrupted run's ${expected[$i]}:"
    diff <(grep -A8 "digest ${expected[$i]}" "$work/whole/game.log") \
      <(grep -A8 "digest ${actual[$i]}" "$data/game.log")
    exit 1
  fi
done
echo "$(basename "$0"): passed (digests ${actual[*]})"
