#!/usr/bin/env bash
# The talent guide over the title and the talent tree, each stage compared with its stored
# picture: one launch from an empty data folder plays DEATH (the guided first run lost, back to
# the title; its own screenshots left out) and then GUIDE in the same process, since the guide
# shows when the title is reached from a run.
# Usage: guide_pictures_test.sh PATH_TO_POCKETDELVE PATH_TO_COMPARE CONTENT_DIR REFERENCE_DIR SHOTS_DIR DEATH GUIDE
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{
  grep -v '^screenshot ' "$6"
  cat "$7"
} >"$work/guide.txt"
bash "$here/stage_pictures_test.sh" "$1" "$2" "$3" "$4" "$5" "$work/guide.txt"
