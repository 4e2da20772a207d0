#!/usr/bin/env bash
# The built tool on the whole recorded permanence under both progressions and every track-bar
# position, carnet reset whenever full. Under the sanitizer build any report ends the tool with
# a failing status, which fails this test.
#   long_replays.sh VELTRIX_REPLAY PERMANENCE
set -euo pipefail
tool=$1
permanence=$2
for progression in imbattibile martingala; do
  for rid in $(seq 1 13); do
    if ! "$tool" --progression="$progression" --rid="$rid" --chances=rn,pm,eo --stop-loss=50 --stop-win=50 \
        --reset-when-full --summary "$permanence" >/dev/null 2>"${TMPDIR:-/tmp}/long_replay.$$.err"; then
      echo "FAILED: --progression=$progression --rid=$rid" >&2
      tail -n 20 "${TMPDIR:-/tmp}/long_replay.$$.err" >&2
      exit 1
    fi
  done
done
rm -f "${TMPDIR:-/tmp}/long_replay.$$.err"
echo "26 replays of $(basename "$permanence") ran clean"
