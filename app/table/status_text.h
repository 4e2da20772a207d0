#pragma once
// The texts of the line under the table, Qt-free: the bets advised for the next spin, each with
// its whole stake, and the session's net result. Amounts are grouped by thousands with commas,
// so that a player reads 1,073,741,824 at a glance. When the player has set what a unit is
// worth, each amount has its money beside it: "red 4 (2.00 EUR)".

#include <array>
#include <string>

#include "advice.h"
#include "amounts.h"
#include "chance_family.h"
#include "money.h"

namespace veltrix {
class Engine;
}

namespace veltrix::window {

// -1234567 -> "-1,234,567"; every 64-bit value, the lowest included.
std::string groupedAmount(Amount value);

// "next: red 1,073,741,824 · odd 1" (UTF-8), the advised sides in the order of the pairs
// (red/black, 1/18 19/36, even/odd); "next: no bet" when no box is lit. With a unit value:
// "next: red 4 (2.00 EUR) · odd 1 (0.50 EUR)".
std::string nextBetsText(const StakeBoxes& boxes, const analysis::Money& money = {});

// "net result: +12", "net result: 0", "net result: -1,024"; with a unit value,
// "net result: +12 (+6.00 EUR)".
std::string netResultText(Amount net, const analysis::Money& money = {});

// " (2.00 EUR)" for 4 units at 0.50 EUR, with a plus when `withSign` and positive; empty when no
// value is set.
std::string moneyBeside(const analysis::Money& money, Amount units, bool withSign = false);

// The real result of the session's settled bets on the pairs switched on: what the CHART draws
// as the net result, summed. Throws AmountOverflow past the 64-bit range.
Amount sessionNet(const Engine& engine, const std::array<bool, CHANCE_PAIRS>& chances);

}  // namespace veltrix::window
