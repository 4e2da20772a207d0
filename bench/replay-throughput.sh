#!/usr/bin/env bash
# End-to-end throughput of veltrix-replay: the Wiesbaden permanence repeated to 1,000,000
# spins, replayed with --reset-when-full into a file, so reading, the spin cycle and the CSV
# all count. Prints spins per second (best of several runs; hyperfine's mean when installed).
#
#   bench/replay-throughput.sh [path/to/veltrix-replay]
#
# The default tool is the release preset's: cmake --preset release && cmake --build --preset release
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=timing.sh
source "$root/bench/timing.sh"
tool="${1:-$root/build/release/tools/veltrix-replay}"
permanence="$root/examples/wiesbaden-t1.txt"
spins=1000000
runs=5

if [[ ! -x "$tool" ]]; then
  echo "replay-throughput: no veltrix-replay at $tool (build the release preset first)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One spin per token, the permanence over and over, cut at $spins, back to 16 spins a line.
copies=$(( spins / 187630 + 1 ))
for (( i = 0; i < copies; i++ )); do tr -s ',\r\n' '\n' < "$permanence"; echo; done \
  | awk -v n="$spins" 'NF && ++count <= n' \
  | paste -d, - - - - - - - - - - - - - - - - > "$work/input.txt"
tokens=$(tr ',' '\n' < "$work/input.txt" | grep -c .)
[[ "$tokens" -eq "$spins" ]] || { echo "replay-throughput: built $tokens spins, not $spins" >&2; exit 1; }

command=("$tool" --reset-when-full "$work/input.txt")
time_command replay-throughput "$work" "$runs" "${command[@]}"

rows=$(( $(wc -l < "$work/out.csv") - 1 ))
[[ "$rows" -eq "$spins" ]] || { echo "replay-throughput: $rows carnet rows, not $spins" >&2; exit 1; }
awk -v s="$seconds" -v n="$spins" -v how="$how" -v size="$(wc -c < "$work/out.csv")" 'BEGIN {
  printf "veltrix-replay: %d spins in %.3f s (%s): %.2f million spins/s, %.0f ns per spin, %.1f MB of CSV\n",
         n, s, how, n / s / 1e6, s / n * 1e9, size / 1e6
}'
