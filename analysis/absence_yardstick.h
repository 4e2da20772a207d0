#pragma once
// Yardsticks for an absence: how long a fair wheel keeps a number away, so that a long absence
// is judged against what chance gives and not against the other 36 numbers, three of which are
// always the longest away.
//
//   currentAbsenceYardstick(n)  -> the longest current absence among the 37 numbers that 95 %
//                                  of fair wheels of n spins stay within: exact, from the
//                                  coupon collector's law (every number seen in the last a + 1
//                                  spins)
//   longestAbsenceYardstick(n)  -> the same for the longest absence of a whole session of n
//                                  spins: the Poisson approximation of the stretches without a
//                                  number, within 2 % of a simulation
//
// Both are at most n: a number never seen has been absent n spins, the longest there is.

#include <cstdint>

namespace veltrix::analysis {

inline constexpr double YARDSTICK_SHARE = 0.95;
// A session longer than any yardstick: the current absence's yardstick stops growing once the
// session passes it (240 spins), and a shorter session cannot pass it.
inline constexpr std::uint64_t ANY_LENGTH = std::uint64_t{1} << 62;

std::uint64_t currentAbsenceYardstick(std::uint64_t spins, double share = YARDSTICK_SHARE);
std::uint64_t longestAbsenceYardstick(std::uint64_t spins, double share = YARDSTICK_SHARE);

}  // namespace veltrix::analysis
