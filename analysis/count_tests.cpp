#include "count_tests.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <limits>

namespace veltrix::analysis {

namespace {

using boost::math::cdf;
using boost::math::complement;

// A statistic within this share of a threshold counts as reaching it: the observed wheel's own
// sums, added in another order, differ from a replicate's equal ones in the last bits only.
constexpr double ROUNDING_ALLOWANCE = 1e-9;

constexpr std::array<std::uint32_t, COUNT_TESTS> CHI_SQUARE_DF{POCKETS - 1, 2, 2, 1, 1, 1, 0, 0};
constexpr std::size_t HOTTEST_NUMBER_TEST = 6;
constexpr std::size_t HOTTEST_SECTOR_TEST = 7;
// The hottest number and sector are the most extreme of 37: their p is Bonferroni's bound,
// 37 times the tail, so a replicate's hottest is not taken for an extreme one 37 times too
// often.
constexpr double HOTTEST_OF = POCKETS;

// What each pocket in wheel order adds to: its dozen, its column, and in each pair the side
// counted first (R, M, O) or not. Zero adds to none. Read off WheelStats, the one place that
// classifies a number for the statistics.
struct PocketGroups {
    std::size_t dozen = 0, column = 0;
    std::array<bool, CHANCE_PAIRS> firstSide{};
};

std::array<PocketGroups, POCKETS> pocketGroups() {
    std::array<PocketGroups, POCKETS> groups{};
    for (std::size_t i = 0; i < POCKETS; ++i) {
        if (WHEEL_ORDER[i] == 0) continue;
        WheelStats one;
        one.add(WHEEL_ORDER[i]);
        for (std::size_t g = 0; g < 3; ++g) {
            if (one.hits(FIRST_DOZEN + g) > 0) groups[i].dozen = g;
            if (one.hits(FIRST_COLUMN + g) > 0) groups[i].column = g;
        }
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
            groups[i].firstSide[pair] = one.hits(FIRST_SIDE + 2 * pair) > 0;
    }
    return groups;
}

const std::array<PocketGroups, POCKETS> POCKET_GROUPS = pocketGroups();

// The least hits whose binomial tail is at most `level`: n + 1 when none is.
std::uint64_t hitsAtLevel(std::uint64_t spins, double share, double level) {
    std::uint64_t low = 0, high = spins + 1;  // tail(low) may exceed level; tail(n + 1) is 0
    if (binomialAtLeast(spins, share, 0) <= level) return 0;
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (binomialAtLeast(spins, share, middle) <= level ? high : low) = middle;
    }
    return high;
}

double chiSquareAtLevel(std::uint32_t df, double level) {
    if (level >= 1) return 0;
    if (!(level > std::numeric_limits<double>::min()))
        return std::numeric_limits<double>::infinity();
    return boost::math::quantile(complement(boost::math::chi_squared(df), level));
}

}  // namespace

double upperChiSquare(double statistic, std::uint32_t df) {
    return cdf(complement(boost::math::chi_squared(df), statistic));
}

double binomialAtLeast(std::uint64_t n, double p, std::uint64_t hits) {
    if (hits == 0) return 1.0;
    if (hits > n) return 0.0;
    return cdf(complement(boost::math::binomial(static_cast<double>(n), p),
                          static_cast<double>(hits - 1)));
}

double pearsonSum(std::span<const std::uint64_t> counts, std::uint64_t total) {
    if (total == 0) return 0;
    const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
    double sum = 0;
    for (const std::uint64_t count : counts) {
        const double off = static_cast<double>(count) - expected;
        sum += off * off / expected;
    }
    return sum;
}

CountStatistics countStatistics(const std::array<std::uint64_t, POCKETS>& inWheelOrder,
                                std::uint32_t sectorWidth) {
    std::uint64_t spins = 0, hottest = 0;
    std::array<std::uint64_t, 3> dozens{}, columns{};
    std::array<std::array<std::uint64_t, 2>, CHANCE_PAIRS> sides{};
    for (std::size_t i = 0; i < POCKETS; ++i) {
        const std::uint64_t count = inWheelOrder[i];
        spins += count;
        hottest = std::max(hottest, count);
        if (WHEEL_ORDER[i] == 0) continue;
        const PocketGroups& groups = POCKET_GROUPS[i];
        dozens[groups.dozen] += count;
        columns[groups.column] += count;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
            sides[pair][groups.firstSide[pair] ? 0 : 1] += count;
    }
    const std::uint64_t nonZero = spins - inWheelOrder[0];
    // The hottest window of `sectorWidth` pockets, wrapping round the wheel.
    std::uint64_t window = 0;
    for (std::size_t i = 0; i < sectorWidth; ++i) window += inWheelOrder[i];
    std::uint64_t sector = window;
    for (std::size_t start = 1; start < POCKETS; ++start) {
        window += inWheelOrder[(start + sectorWidth - 1) % POCKETS];
        window -= inWheelOrder[start - 1];
        sector = std::max(sector, window);
    }
    CountStatistics statistics{};
    statistics[0] = pearsonSum(inWheelOrder, spins);
    statistics[1] = pearsonSum(dozens, nonZero);
    statistics[2] = pearsonSum(columns, nonZero);
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
        statistics[3 + pair] = pearsonSum(sides[pair], nonZero);
    statistics[HOTTEST_NUMBER_TEST] = static_cast<double>(hottest);
    statistics[HOTTEST_SECTOR_TEST] = static_cast<double>(sector);
    return statistics;
}

std::array<double, COUNT_TESTS> countP(const CountStatistics& statistics, std::uint64_t spins,
                                       std::uint32_t sectorWidth) {
    std::array<double, COUNT_TESTS> p{};
    for (std::size_t test = 0; test < HOTTEST_NUMBER_TEST; ++test)
        p[test] = upperChiSquare(statistics[test], CHI_SQUARE_DF[test]);
    const double pocket = 1.0 / static_cast<double>(POCKETS);
    const auto hottest = [&](std::size_t test, double share) {
        const auto hits = static_cast<std::uint64_t>(statistics[test]);
        return std::min(1.0, HOTTEST_OF * binomialAtLeast(spins, share, hits));
    };
    p[HOTTEST_NUMBER_TEST] = hottest(HOTTEST_NUMBER_TEST, pocket);
    p[HOTTEST_SECTOR_TEST] = hottest(HOTTEST_SECTOR_TEST, sectorWidth * pocket);
    return p;
}

bool CountThresholds::reached(const CountStatistics& statistics, std::size_t level) const {
    const CountStatistics& threshold = at[level];
    for (std::size_t test = 0; test < COUNT_TESTS; ++test)
        if (statistics[test] >= threshold[test]) return true;
    return false;
}

CountThresholds countThresholds(const std::array<double, COUNT_TESTS>& levels, std::uint64_t spins,
                                std::uint32_t sectorWidth) {
    CountThresholds thresholds;
    const double pocket = 1.0 / static_cast<double>(POCKETS);
    for (std::size_t level = 0; level < COUNT_TESTS; ++level) {
        const double p = levels[level] * (1 + ROUNDING_ALLOWANCE);
        CountStatistics& at = thresholds.at[level];
        for (std::size_t test = 0; test < HOTTEST_NUMBER_TEST; ++test)
            at[test] = chiSquareAtLevel(CHI_SQUARE_DF[test], p) * (1 - ROUNDING_ALLOWANCE);
        at[HOTTEST_NUMBER_TEST] = static_cast<double>(hitsAtLevel(spins, pocket, p / HOTTEST_OF));
        at[HOTTEST_SECTOR_TEST] =
            static_cast<double>(hitsAtLevel(spins, sectorWidth * pocket, p / HOTTEST_OF));
    }
    return thresholds;
}

}  // namespace veltrix::analysis
