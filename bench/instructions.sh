#!/usr/bin/env bash
# Instructions per spin of the core benchmarks' workloads and of veltrix-replay, counted by
# valgrind (cachegrind), which does not depend on the load of the machine. The loops run at two
# lengths and the difference is divided by the spins between them, so start-up drops out.
#
#   bench/instructions.sh [build/release]
#
# Build the release preset first: cmake --preset release && cmake --build --preset release
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
loop="$build/bench/veltrix_spin_loop"
tool="$build/tools/veltrix-replay"
permanence="$root/examples/wiesbaden-t1.txt"

for program in "$loop" "$tool"; do
  [[ -x "$program" ]] || { echo "instructions: no $program (build the release preset first)" >&2; exit 1; }
done
command -v valgrind > /dev/null || { echo "instructions: valgrind is not installed" >&2; exit 1; }

# Instructions executed by the command, as cachegrind counts them.
count() {
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null "$@" 2>&1 > /dev/null |
    awk '/I *refs:/ { gsub(",", "", $NF); print $NF }'
}

short=100000
long=300000
for workload in engine cycle; do
  a=$(count "$loop" "$workload" "$short")
  b=$(count "$loop" "$workload" "$long")
  awk -v w="$workload" -v a="$a" -v b="$b" -v n=$(( long - short )) \
    'BEGIN { printf "%-7s %5.0f instructions per spin (%s)\n", w, (b - a) / n,
             w == "engine" ? "BM_EngineSpinOnly" : "BM_SpinCycleWithCsvRow" }'
done

spins=187630
replay=$(count "$tool" --reset-when-full "$permanence")
sweep=$(count "$tool" --sweep --jobs=1 --reset-when-full "$permanence")
awk -v r="$replay" -v s="$sweep" -v n="$spins" 'BEGIN {
  printf "replay  %5.0f instructions per spin, end to end over the permanence, start-up included\n", r / n
  printf "sweep   %5.0f instructions per setting-spin, 26 settings, one thread\n", s / n / 26
}'
