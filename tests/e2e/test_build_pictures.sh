#!/usr/bin/env bash
# The player of test_build.sh for scripts whose stages are compared with stored pictures: it gets
# the arguments test_build.sh passes on and plays them through stage_pictures_test.sh.
# Usage (as TEST_BUILD_PLAYER): test_build_pictures.sh PROGRAM CONTENT_DIR SCRIPT COMPARE REFERENCE_DIR SHOTS_DIR [SCRIPT...]
# (the scripts after SHOTS_DIR are later launches on the same data folder)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec bash "$here/stage_pictures_test.sh" "$1" "$4" "$2" "$5" "$6" "$3" "${@:7}"
