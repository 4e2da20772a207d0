#pragma once
// The count tests, the eight rows of the tests table that depend on the 37 counts alone (the
// numbers, dozens, columns and sides chi-squares, the hottest number and the hottest sector),
// in the form the fair-wheel replicates repeat them: each test's statistic from 37 counts, its
// p from Boost.Math, and the statistic at which that p falls to a given level, so a replicate
// is ranked by comparisons and never calls a distribution.
//
// The runs tests need whole sequences, not counts, and are not here.

#include <array>
#include <cstdint>
#include <span>

#include "wheel_stats.h"

namespace veltrix::analysis {

inline constexpr std::size_t COUNT_TESTS = 8;

// P(X² >= statistic) with `df` degrees of freedom.
double upperChiSquare(double statistic, std::uint32_t df);
// P(X >= hits) for X ~ Bin(n, p).
double binomialAtLeast(std::uint64_t n, double p, std::uint64_t hits);
// Pearson's sum over `counts`, each expected total / counts.size(); 0 when total is 0.
double pearsonSum(std::span<const std::uint64_t> counts, std::uint64_t total);

// The eight statistics of one wheel, in the tests table's order: the chi-square sums (the
// groups' over the non-zero spins), then the hottest number's and sector's counts.
using CountStatistics = std::array<double, COUNT_TESTS>;
// `inWheelOrder[i]` counts the pocket WHEEL_ORDER[i].
CountStatistics countStatistics(const std::array<std::uint64_t, POCKETS>& inWheelOrder,
                                std::uint32_t sectorWidth);

// Each test's p of those statistics on `spins` spins, 1 where a test does not apply; for the
// hottest number and sector their Bonferroni bound, min(1, 37·p), as they are picked of 37.
std::array<double, COUNT_TESTS> countP(const CountStatistics& statistics, std::uint64_t spins,
                                       std::uint32_t sectorWidth);

// For each level, the statistic of each test at or past which its p is at most that level:
// a replicate reaches level L when any of its statistics reaches at[L][test]. The small
// allowance keeps a replicate equal to the wheel observed from losing to rounding.
struct CountThresholds {
    std::array<CountStatistics, COUNT_TESTS> at{};
    bool reached(const CountStatistics& statistics, std::size_t level) const;
};
CountThresholds countThresholds(const std::array<double, COUNT_TESTS>& levels, std::uint64_t spins,
                                std::uint32_t sectorWidth);

}  // namespace veltrix::analysis
