#!/usr/bin/env bash
# Plays a scripted run that ends in a death with the publisher's log service on loopback, waits on
# the title long enough for the event log's next batch, and checks what reached the service: the
# SDK's start ("game_start" with its two fields, the first "heartbeat"), the attribution
# ("attr_on") and the finished run's record ("run_record") with its outcome and character.
# Usage: run_record_test.sh PATH_TO_POCKETDELVE PATH_TO_LOG_SERVICE CONTENT_DIR SCRIPT
set -uo pipefail
program="$1"
service="$2"
content="$3"
script="$4"
work="$(mktemp -d)"
service_pid=""
trap '[[ -n "$service_pid" ]] && kill "$service_pid" 2>/dev/null; rm -rf "$work"' EXIT

"$service" "$work/port" "$work/bodies" 600 &
service_pid=$!
for _ in $(seq 100); do [[ -s "$work/port" ]] && break; sleep 0.1; done
if [[ ! -s "$work/port" ]]; then
  echo "FAIL: the log service on loopback did not start"
  exit 1
fi
port="$(cat "$work/port")"
# The run, then 8 s on the title: one send check comes every 5 s.
{ cat "$script"; echo "wait 480"; } >"$work/script.txt"
"$program" --headless --seed 1234 --content-dir "$content" --data-dir "$work/data" \
  --log-service "http://127.0.0.1:$port" --script "$work/script.txt" >"$work/out" 2>"$work/err"
code=$?
if [[ $code -ne 0 ]]; then
  echo "FAIL: the run exited $code:"
  cat "$work/err"
  exit 1
fi
if [[ ! -s "$work/bodies" ]]; then
  echo "FAIL: nothing reached the log service"
  exit 1
fi
python3 - "$work/bodies" <<'PY'
import json, sys
records = [r for line in open(sys.argv[1]) for r in json.loads(line)["__logs__"]]
names = [r["ev"] for r in records]
def fail(why):
    print("FAIL: " + why + "; the service got: " + ", ".join(names))
    sys.exit(1)
for name in ("game_start", "heartbeat", "attr_on", "run_record"):
    if name not in names:
        fail(name + " never arrived")
start = json.loads(records[names.index("game_start")]["value"])
if start != {"version": "zell-newpay-v7", "debug": "False"}:
    fail("game_start carries " + json.dumps(start))
if names.index("heartbeat") != names.index("game_start") + 1:
    fail("the first heartbeat is not right after game_start")
run = json.loads(records[names.index("run_record")]["value"])
if run.get("runOutcome") != "died" or run.get("character") != "Purse":
    fail("the run record is " + json.dumps(run))
if json.loads(run["itemsHeld"]) == []:
    fail("the run record holds no items")
attr = records[names.index("attr_on")]
if records[names.index("run_record")].get("attrid") != json.loads(attr["value"])["attr_id"]:
    fail("the run record does not carry the attribution id")
indices = [int(r["logIndex"]) for r in records]
if sorted(indices) != list(range(len(indices))):
    fail("the log indices are not 0 to " + str(len(indices) - 1))
print("run_record: %d records reached the log service: %s" % (len(records), ", ".join(names)))
PY
