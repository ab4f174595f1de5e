#!/usr/bin/env bash
# Measures what the program costs at rest: starts it in the window back end under Xvfb on the
# title card, lets it settle, then reads its processor time and resident memory from /proc over a
# fixed span. Prints the share of one core it used and its resident memory.
# Usage: bench/idle_window.sh [PROGRAM] [SECONDS]   (default: the release build, 10 s)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/program/pocketdelve}"
seconds="${2:-10}"
settle=3
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# xvfb-run waits for its command; the program is stopped with its window's quit when time is up.
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$program" --content-dir "$PWD/content" --data-dir "$data" >"$data/out" 2>&1 &
runner=$!
pid=""
for _ in $(seq 100); do
  pid="$(pgrep -P "$runner" -f "$program" || true)"
  [[ -z "$pid" ]] && pid="$(pgrep -f "^$program --content-dir $PWD/content --data-dir $data" || true)"
  [[ -n "$pid" ]] && break
  sleep 0.1
done
if [[ -z "$pid" ]]; then
  echo "the program did not start: $(cat "$data/out")" >&2
  exit 1
fi
sleep "$settle"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
start="$(ticks)"
t0="$(date +%s.%N)"
sleep "$seconds"
end="$(ticks)"
t1="$(date +%s.%N)"
rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")"
kill "$pid"
wait "$runner" || true
awk -v s="$start" -v e="$end" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v rss="$rss" 'BEGIN {
  printf "idle on the title card for %.1f s: %.1f%% of one core, resident %.1f MiB\n",
         t1 - t0, 100 * (e - s) / hz / (t1 - t0), rss / 1024 }'
