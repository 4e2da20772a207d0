#!/usr/bin/env bash
# The built tool on the whole recorded permanence under both progressions and every track-bar
# position, carnet reset whenever full: one sweep runs the 26 settings. Under the sanitizer build
# any report ends the tool with a failing status, which fails this test. The table must then
# hold every setting, in order, each having run every spin, with totals that add up.
#   long_replays.sh VELTRIX_REPLAY PERMANENCE
set -euo pipefail
tool=$1
permanence=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$tool" --sweep --chances=rn,pm,eo --stop-loss=50 --stop-win=50 --reset-when-full \
    "$permanence" >"$work/sweep.csv" 2>"$work/err"; then
  echo "FAILED: the sweep of $(basename "$permanence")" >&2
  tail -n 20 "$work/err" >&2
  exit 1
fi
if [[ -s "$work/err" ]]; then
  echo "the sweep said on standard error:" >&2
  tail -n 20 "$work/err" >&2
  exit 1
fi

# The permanence holds only numbers, comments aside.
spins=$(sed 's/#.*//' "$permanence" | tr ' ,;\t\r' '\n\n\n\n\n' | grep -cE '^[0-9]+$')

awk -F, -v spins="$spins" '
  function fail(why) { printf "line %d: %s\n  %s\n", NR, why, $0 > "/dev/stderr"; bad = 1; exit 1 }
  NR == 1 {
    if ($0 != "progression,rid,pair,spins,bets,won,lost,zeros_on_bet,turnover,net,net_pct," \
               "lowest_balance,largest_stake,banked_all_cycles,stop_loss_alerts,stop_win_alerts")
      fail("not the sweep heading")
    next
  }
  {
    row = NR - 2                      # 0-based
    setting = int(row / 4)
    progression = setting < 13 ? "imbattibile" : "martingala"
    rid = setting % 13 + 1
    split("rn pm eo all", pairs, " ")
    pair = pairs[row % 4 + 1]
    if ($1 != progression || $2 != rid || $3 != pair)
      fail("expected " progression "," rid "," pair)
    if ($4 != spins) fail("the setting did not run all " spins " spins")
    if ($5 != $6 + $7) fail("bets are not won + lost")
    if (pair != "all") {
      for (c = 5; c <= 16; ++c) if (c != 11) sum[c] += $c
      if (pair == "rn" || $12 < lowest) lowest = $12
      if (pair == "rn" || $13 > largest) largest = $13
      next
    }
    for (c = 5; c <= 16; ++c) {
      if (c == 11 || c == 12 || c == 13) continue
      if ($c != sum[c]) fail("column " c " is not the sum of the pairs")
    }
    if ($12 != lowest) fail("the lowest balance is not the lowest of the pairs")
    if ($13 != largest) fail("the largest stake is not the largest of the pairs")
    delete sum
  }
  END {
    if (bad) exit 1
    if (NR != 1 + 26 * 4) { printf "%d rows, not 26 settings of 4\n", NR - 1 > "/dev/stderr"; exit 1 }
  }
' "$work/sweep.csv"
echo "26 settings over the $spins spins of $(basename "$permanence") ran clean and add up"
