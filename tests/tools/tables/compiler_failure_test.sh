#!/usr/bin/env bash
# The table compiler on a disk that takes no more bytes (a file size limit of zero, so every write
# fails as on a full disk): it exits non-zero naming the file, so the build stops, leaves no
# temporary behind and keeps the table already in place. Then, with room, it writes a sealed table.
# Usage: compiler_failure_test.sh TABLE_COMPILER TABLE_SOURCE
set -uo pipefail
compiler="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
name="$(basename "$source" .tsv)"
fail() { echo "FAIL: $*"; exit 1; }

printf 'old table' >"$work/$name.bytes"
(
  trap '' XFSZ
  ulimit -f 0
  exec "$compiler" --out "$work" "$source"
) 2>&1 | cat >"$work/out.log"  # through a pipe: the limit would stop the log's writes too
status=${PIPESTATUS[0]}
[[ $status -ne 0 ]] || fail "the compiler exited 0 although nothing could be written"
grep -q "$name.bytes.tmp: can't be written" "$work/out.log" || { cat "$work/out.log"; fail "no reason naming the file"; }
[[ ! -e "$work/$name.bytes.tmp" ]] || fail "the temporary was left behind"
[[ "$(cat "$work/$name.bytes")" == 'old table' ]] || fail "the table in place was replaced"

"$compiler" --out "$work" "$source" >"$work/out.log" 2>&1 || { cat "$work/out.log"; fail "the compiler failed with room"; }
[[ -s "$work/$name.bytes" && ! -e "$work/$name.bytes.tmp" ]] || fail "no table written with room"
echo "ok"
