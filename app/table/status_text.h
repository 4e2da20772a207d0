#pragma once
// The texts of the line under the table, Qt-free: the bets advised for the next spin, each with
// its whole stake, and the session's time, turnover, net result and the fair wheel's cost, as
// the ledger of play counts them. Amounts are grouped by thousands with commas, so that a
// player reads 1,073,741,824 at a glance. When the player has set what a unit is worth, each
// amount has its money beside it: "red 4 (2.00 EUR)".

#include <array>
#include <cstdint>
#include <string>

#include "advice.h"
#include "amounts.h"
#include "chance_family.h"
#include "money.h"

namespace veltrix::window {

// -1234567 -> "-1,234,567"; every 64-bit value, the lowest included.
std::string groupedAmount(Amount value);

// "next: red 1,073,741,824 · odd 1" (UTF-8), the advised sides in the order of the pairs
// (red/black, 1/18 19/36, even/odd); "next: no bet" when no box is lit. With a unit value:
// "next: red 4 (2.00 EUR) · odd 1 (0.50 EUR)".
std::string nextBetsText(const StakeBoxes& boxes, const analysis::Money& money = {});

// " (2.00 EUR)" for 4 units at 0.50 EUR, with a plus when `withSign` and positive; empty when no
// value is set.
std::string moneyBeside(const analysis::Money& money, Amount units, bool withSign = false);

// The session as the ledger of play counts it: `seconds` since its first entered spin, its
// counted bets' turnover and net result. `shown` fits the line at the smallest window
// ("1:12 played · staked 900 · net +82 · fair wheel's cost 24", the net's money beside it when
// a unit value is set); `whole` is the sentence for the tooltip and a screen reader ("1:12
// played · staked 900 · net +82 · a fair wheel costs 24 of that", each amount's money beside it).
struct PlayLine {
    std::string shown;
    std::string whole;
};
PlayLine playLineText(std::int64_t seconds, Amount turnover, Amount net,
                      const analysis::Money& money = {});

}  // namespace veltrix::window
