#pragma once
// Betting amounts: whole units in signed 64-bit integers. Every advised stake is at most the
// table maximum, which is at most 2^30, and a ledger cycle holds at most 9,999 settlements, so a
// balance or a banked gain of one cycle stays below 2^44 and plain arithmetic on it is exact.
// Only sums over a whole session (net result, turnover, gains over every cycle) are unbounded
// in principle; they go through addAmount, which refuses to wrap.

#include <cstdint>
#include <stdexcept>

namespace veltrix {

using Amount = std::int64_t;

// The table maximum: the largest stake the table accepts, set by the player in 1..2^30.
inline constexpr Amount TABLE_MAX_MIN = 1;
inline constexpr Amount TABLE_MAX_LIMIT = Amount{1} << 30;

// A session sum that no longer fits in 64 bits (after some 8 * 10^9 bets at the table maximum).
class AmountOverflow : public std::overflow_error {
  public:
    AmountOverflow() : std::overflow_error("an amount passed the 64-bit range") {}
};

// Throws AmountOverflow. Out of line, so that addAmount stays an add and a jump wherever it is
// written: several times a spin.
[[noreturn]] void throwAmountOverflow();

inline Amount addAmount(Amount a, Amount b) {
    Amount sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) [[unlikely]]
        throwAmountOverflow();
    return sum;
}

}  // namespace veltrix
