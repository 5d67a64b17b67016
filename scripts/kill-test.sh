#!/usr/bin/env bash
# Kill test: starts a driver that saves through the game's own paths (level
# unlocks, page progress, gifts, timers) into a real preferences store, kills
# it with SIGKILL at a random moment, restarts it, and checks that every write
# acknowledged before the kill is stored and that the store opens clean.
#   scripts/kill-test.sh [--long] [--trials N] [--seed S] [--driver PATH]
# Default: 25 trials (the CTest run); --long: 1000 trials. Without --driver the
# release build (build/ci) is made first. Seeded: the same seed kills at the
# same moments (as far as the machine's timing allows) and writes the same values.
set -euo pipefail
cd "$(dirname "$0")/.."

trials=25 seed=1 driver=""
while [ $# -gt 0 ]; do
  case $1 in
    --long) trials=1000 ;;
    --trials) trials=$2; shift ;;
    --seed) seed=$2; shift ;;
    --driver) driver=$2; shift ;;
    *) echo "usage: $0 [--long] [--trials N] [--seed S] [--driver PATH]" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$driver" ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci -j "$(nproc 2>/dev/null || echo 2)" --target kill_driver
  driver=build/ci/tests/kill_driver
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data acks=$work/acks
mkdir -p "$data"
: >"$acks"
RANDOM=$seed
total_acks=0
for ((trial = 1; trial <= trials; trial++)); do
  before=$(wc -l <"$acks")
  "$driver" write "$data" "$((seed * 100000 + trial))" >>"$acks" &
  pid=$!
  # 0 to 400 ms: from kills during start-up to kills deep into a run of writes.
  delay=$((RANDOM % 400))
  sleep "$(printf '0.%03d' "$delay")"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # A kill can cut the last acknowledgement mid-line: only whole lines count.
  if [ -s "$acks" ] && [ "$(tail -c1 "$acks" | od -An -c | tr -d ' ')" != '\n' ]; then
    sed -i '$ d' "$acks"
  fi
  total_acks=$(wc -l <"$acks")
  if ! "$driver" check "$data" "$acks"; then
    echo "kill test: trial $trial (seed $seed, killed after ${delay} ms, $((total_acks - before)) new writes) failed" >&2
    exit 1
  fi
done
echo "kill test: $trials trials, $total_acks acknowledged writes, all present; the store opened clean every time"
