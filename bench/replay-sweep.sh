#!/usr/bin/env bash
# Wall time of veltrix-replay --sweep: the 26 settings (IMBATTIBILE and MARTINGALA, rid 1..13)
# over the Wiesbaden permanence (187,630 spins) with --reset-when-full, on all cores. Prints the
# best of several runs (hyperfine's mean when installed) and the time per setting-spin.
#
#   bench/replay-sweep.sh [path/to/veltrix-replay] [--jobs=N]
#
# The default tool is the release preset's: cmake --preset release && cmake --build --preset release
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=timing.sh
source "$root/bench/timing.sh"
tool="${1:-$root/build/release/tools/veltrix-replay}"
jobs=("${@:2}")
permanence="$root/examples/wiesbaden-t1.txt"
spins=187630
settings=26
runs=5

if [[ ! -x "$tool" ]]; then
  echo "replay-sweep: no veltrix-replay at $tool (build the release preset first)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command=("$tool" --sweep --reset-when-full "${jobs[@]}" "$permanence")
time_command replay-sweep "$work" "$runs" "${command[@]}"

rows=$(( $(wc -l < "$work/out.csv") - 1 ))
[[ "$rows" -eq $(( settings * 4 )) ]] || { echo "replay-sweep: $rows rows, not $(( settings * 4 ))" >&2; exit 1; }
grep -q "^imbattibile,1,all,$spins," "$work/out.csv" ||
  { echo "replay-sweep: the rows do not cover $spins spins" >&2; exit 1; }
awk -v s="$seconds" -v n="$spins" -v k="$settings" -v how="$how" -v cores="$(nproc)" 'BEGIN {
  printf "veltrix-replay --sweep: %d settings x %d spins in %.3f s (%s, %d cores): %.0f ns per setting-spin of wall time\n",
         k, n, s, how, cores, s / (n * k) * 1e9
}'
