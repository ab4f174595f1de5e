#!/usr/bin/env bash
# Measures what the game costs while the player looks at a screen and does nothing: the window
# build under a virtual display (Xvfb) is played by a script to each screen below, which then
# waits there; once it has settled, the program's processor time (all its threads, from /proc)
# over a fixed span is its share of one core. Screens: the title with the introduction window, the
# tutorial's map with the pointing hand, its guided placement of the chest's items, its first
# fight, and a fight of a normal run (a second launch with seed 1234). Prints one line per screen,
# with the display server's share beside it, and exits 1 when a screen costs 10 % of a core or
# more.
# Usage: bench/idle_window.sh [PROGRAM] [SECONDS]   (default: the release build, 5 s per screen)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/release/program/pocketdelve}")"
seconds="${2:-5}"
settle=2
limit=10
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
hz="$(getconf CLK_TCK)"
# Frames the script stays on a screen: the settling, the span and a margin, at 60 frames a second.
stay=$(((settle + seconds + 3) * 60))

cat >"$work/tutorial.txt" <<EOF
wait 150
expect-object UIRoot/UICharacterOpenAnim(Clone)/BtnReady
screenshot idle-title
wait $stay
tap-object BtnReady
wait 500
expect-object GameManager/Map
screenshot idle-map
wait $stay
tap-object Chest
wait-until TutorialChest(Clone) 900
wait 90
tap-object TutorialChest(Clone)
wait 200
screenshot idle-placement
wait $stay
drag-object EnergyTonic(Clone) -> GridSquare 1 -1 12
wait 20
drag-object LeatherCap(Clone) -> GridSquare 0 -1 12
wait 20
key q
wait 30
drag-object Sword(Clone) -> GridSquare -1 -1 12
wait-until GameManager/Canvas/Finish Reorganizing Button/Face 60
tap-object GameManager/Canvas/Finish Reorganizing Button/Face
wait-until Inventory Button 120
wait 60
tap-object Fight
wait-until End Turn Button 900
wait 30
screenshot idle-first-fight
wait $stay
EOF
cat >"$work/battle.txt" <<EOF
wait 150
start-run
wait-until GameManager/Map 300
wait 100
drag-object HealingPotion(Clone) -> GridSquare 1 1 12
wait 20
drag-object Sword(Clone) -> GridSquare -1 0 12
wait 20
drag-object WoodenShield(Clone) -> GridSquare 1 -1 12
wait 20
tap-object Map Button
wait-until Inventory Button 120
wait 30
tap-object Fight
wait-until End Turn Button 900
wait 30
screenshot idle-battle
wait $stay
EOF

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
worst=0
# measure NAME SCRIPT [ARGS...]: plays SCRIPT in a window; at each screenshot it names, measures.
measure() {
  local name="$1" script="$2"
  shift 2
  local data="$work/$name"
  mkdir -p "$data"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$program" --content-dir "$PWD/content" --data-dir "$data" --script "$script" "$@" \
    >"$data/out" 2>"$data/err" &
  local runner=$! pid="" server=""
  for _ in $(seq 200); do
    pid="$(pgrep -f "^$program --content-dir $PWD/content --data-dir $data " || true)"
    [[ -n "$pid" ]] && break
    sleep 0.1
  done
  if [[ -z "$pid" ]]; then
    echo "the program did not start: $(cat "$data/err")" >&2
    exit 1
  fi
  server="$(pgrep -x Xvfb -P "$runner" || true)"
  local screens
  screens="$(grep -c '^screenshot ' "$script")"
  for ((i = 1; i <= screens; i++)); do
    local screen=""
    while [[ -z "$screen" ]]; do
      if ! kill -0 "$pid" 2>/dev/null; then
        echo "the program stopped before screen $i: $(cat "$data/err")" >&2
        exit 1
      fi
      screen="$(sed -n 's/^line [0-9]*: screenshot .*idle-\(.*\)\.png$/\1/p' "$data/out" |
        sed -n "${i}p")"
      [[ -z "$screen" ]] && sleep 0.2
    done
    sleep "$settle"
    local start serverStart t0 t1 end serverEnd
    start="$(ticks "$pid")"
    serverStart="$([[ -n "$server" ]] && ticks "$server" || echo 0)"
    t0="$(date +%s.%N)"
    sleep "$seconds"
    end="$(ticks "$pid")"
    serverEnd="$([[ -n "$server" ]] && ticks "$server" || echo 0)"
    t1="$(date +%s.%N)"
    local rss
    rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")"
    awk -v n="$screen" -v s="$start" -v e="$end" -v xs="$serverStart" -v xe="$serverEnd" \
      -v hz="$hz" -v t0="$t0" -v t1="$t1" -v rss="$rss" 'BEGIN {
        printf "%-12s %5.1f%% of one core over %.1f s (display server %.1f%%), resident %.0f MiB\n",
               n, 100 * (e - s) / hz / (t1 - t0), t1 - t0, 100 * (xe - xs) / hz / (t1 - t0),
               rss / 1024 }'
    local share
    share="$(awk -v s="$start" -v e="$end" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
      'BEGIN { printf "%d", 100 * (e - s) / hz / (t1 - t0) }')"
    if ((share > worst)); then worst=$share; fi
  done
  kill "$pid" 2>/dev/null || true
  wait "$runner" || true
}

measure tutorial "$work/tutorial.txt"
measure battle "$work/battle.txt" --seed 1234
if ((worst >= limit)); then
  echo "a screen at rest costs $worst% of a core or more; at most $((limit - 1))% is expected" >&2
  exit 1
fi
