#!/usr/bin/env bash
# Runs scripts/check-includes on the fixture tree under tests/fixtures/includes: it must name each
# include that crosses an undeclared edge, with file and line, pass the sources that keep to the
# declarations, and refuse declarations it cannot read.
# Usage: check_includes_test.sh SOURCE_DIR
set -uo pipefail
check="$1/scripts/check-includes"
fixture="$1/tests/fixtures/includes"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# expect CODE "expected stderr" args...: the check exits CODE with exactly that on stderr and
# nothing on stdout.
expect() {
  local code="$1" message="$2" problem=""
  shift 2
  "$check" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [[ $got -ne $code ]]; then
    problem="exited $got, expected $code; stderr: $(cat "$work/err")"
  elif [[ "$(cat "$work/err")" != "$message" ]]; then
    problem="stderr was"$'\n'"$(cat "$work/err")"$'\n'"expected"$'\n'"$message"
  elif [[ -s "$work/out" ]]; then
    problem="wrote to stdout: $(cat "$work/out")"
  fi
  if [[ -n "$problem" ]]; then
    echo "FAIL: check-includes $*: $problem"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

expect 1 'combat/Fight.cpp:3: undeclared edge game_combat -> game_windows: includes "windows/Shop.h", but game_combat does not depend on game_windows
framework/Sound.cpp:3: undeclared edge game_framework -> engine_audio: includes "engine/audio/Clip.h", but game_framework does not depend on engine_audio
check-includes: 2 include(s) cross an edge the declarations do not have; declare the dependency in engine/CMakeLists.txt or game.cmake, or include something else' \
  --root "$fixture"

# The rest of the tree keeps to its declarations: own folder, a dependency's dependency, both ways
# within the link group, and the top folder on the group.
expect 0 "" --root "$fixture" engine items windows framework/Screen.h combat/Fight.h

# One file alone is checked against its own library's edges.
expect 1 'framework/Sound.cpp:3: undeclared edge game_framework -> engine_audio: includes "engine/audio/Clip.h", but game_framework does not depend on engine_audio
check-includes: 1 include(s) cross an edge the declarations do not have; declare the dependency in engine/CMakeLists.txt or game.cmake, or include something else' \
  --root "$fixture" framework/Sound.cpp

# Declarations that name a library before it exists are refused, not read as no edge at all.
cp -r "$fixture" "$work/typo"
sed -i 's/DEPS game_framework)/DEPS game_framwork)/' "$work/typo/game.cmake"
expect 2 "check-includes: game.cmake:6: game_framwork is not declared before it is used" \
  --root "$work/typo"

# A file outside every library's folder (pd_library takes no subfolder) cannot be checked.
cp -r "$fixture" "$work/deep"
mkdir "$work/deep/combat/extra"
printf '#include "items/Item.h"\n' >"$work/deep/combat/extra/Extra.cpp"
expect 2 "check-includes: combat/extra/Extra.cpp: not in the folder of any declared library" \
  --root "$work/deep" combat/extra/Extra.cpp

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
