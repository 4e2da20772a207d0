#!/usr/bin/env bash
# veltrix-replay --stats=groups against a plain replay of the same permanence (the Wiesbaden
# 187,630 spins; the plain run with --reset-when-full, since a carnet holds 9,998), in turn in
# one run of this script, so that both see the same load. Prints each (best of several runs,
# hyperfine's mean when installed) and their ratio; the aim is at most 1.2.
#
#   bench/replay-stats.sh [path/to/veltrix-replay]
#
# The default tool is the release preset's: cmake --preset release && cmake --build --preset release
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=timing.sh
source "$root/bench/timing.sh"
tool="${1:-$root/build/release/tools/veltrix-replay}"
permanence="$root/examples/wiesbaden-t1.txt"
spins=187630
runs=9

if [[ ! -x "$tool" ]]; then
  echo "replay-stats: no veltrix-replay at $tool (build the release preset first)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

time_command replay-stats "$work" "$runs" "$tool" --reset-when-full "$permanence"
plain=$seconds
rows=$(( $(wc -l < "$work/out.csv") - 1 ))
[[ "$rows" -eq "$spins" ]] || { echo "replay-stats: $rows carnet rows, not $spins" >&2; exit 1; }

time_command replay-stats "$work" "$runs" "$tool" --stats=groups "$permanence"
stats=$seconds
grep -q '^number,0,' "$work/out.csv" || { echo "replay-stats: no groups table" >&2; exit 1; }

awk -v p="$plain" -v s="$stats" -v n="$spins" -v how="$how" 'BEGIN {
  printf "veltrix-replay over %d spins (%s): plain replay %.3f s, --stats=groups %.3f s: %.2fx\n",
         n, how, p, s, s / p
}'
