// The power table's rows beyond the numbers' test, each against a second way to it: the
// hottest number's simulated row against the 37 binomial tails taken as independent, which is
// close for a large count; the dozens' noncentral chi-square against biased wheels spun one
// spin at a time and tested.

#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <cmath>

#include "wheel_tests.h"

namespace veltrix::analysis {
namespace {

double atLeast(std::uint64_t n, double p, std::uint64_t hits) {
    if (hits == 0) return 1;
    return cdf(complement(boost::math::binomial(static_cast<double>(n), p),
                          static_cast<double>(hits - 1)));
}

// P(the hottest of 37 comes `hits` times or more), each pocket's count taken as independent.
double hottestAtLeast(std::uint64_t n, double hot, double other, std::uint64_t hits) {
    return 1 - (1 - atLeast(n, hot, hits)) * std::pow(1 - atLeast(n, other, hits), 36);
}

double independentPower(std::uint64_t n, std::uint32_t odds) {
    const double fair = 1.0 / 37;
    std::uint64_t threshold = 0;
    while (hottestAtLeast(n, fair, fair, threshold) > 0.05) ++threshold;
    const double hot = 1.0 / odds;
    return hottestAtLeast(n, hot, (1 - hot) / 36, threshold);
}

const PowerRow& rowOf(const std::vector<PowerRow>& rows, WheelTest test) {
    for (const PowerRow& row : rows)
        if (row.test == test) return row;
    throw std::logic_error("no such row");
}

TEST(BiasPower, TheHottestNumbersSimulatedRowAgreesWithIndependentTails) {
    const std::vector<PowerRow> rows = powerRows(30);
    const PowerRow& hottest = rowOf(rows, WheelTest::HOTTEST_NUMBER);
    EXPECT_EQ(powerMethod(hottest.test), "simulated");
    // Independent tails give 80 % power within 5 % of the simulated spins.
    std::uint64_t low = 1, high = 1;
    while (independentPower(high, 30) < 0.8) high *= 2;
    while (high - low > 1) {
        const std::uint64_t middle = (low + high) / 2;
        (independentPower(middle, 30) >= 0.8 ? high : low) = middle;
    }
    EXPECT_NEAR(double(hottest.spinsNeeded), double(high), 0.05 * double(high));
    // The hottest number, picked of 37, needs fewer spins than the numbers' test of 36 df,
    // and the sector, which dilutes one pocket in nine, more.
    EXPECT_LT(hottest.spinsNeeded, rowOf(rows, WheelTest::NUMBERS).spinsNeeded);
    EXPECT_GT(rowOf(rows, WheelTest::HOTTEST_SECTOR).spinsNeeded, hottest.spinsNeeded);
}

TEST(BiasPower, TheDozensRowFindsItsBiasEightTimesInTen) {
    const PowerRow dozens = rowOf(powerRows(35), WheelTest::DOZENS);
    EXPECT_EQ(powerMethod(dozens.test), "noncentral chi-square");
    // Wheels whose first dozen's pockets come 1 time in 35 each, tested at 5 %.
    constexpr int WHEELS = 2000;
    const double dozen = 12.0 / 35, other = (1 - dozen) / 25;
    UnitDraw draw(35);
    int found = 0;
    for (int w = 0; w < WHEELS; ++w) {
        WheelStats stats;
        for (std::uint64_t i = 0; i < dozens.spinsNeeded; ++i) {
            const double u = draw.next();
            // The first dozen, then zero, then the other 24 numbers, by their shares.
            std::int32_t number;
            if (u < dozen) {
                number = 1 + static_cast<std::int32_t>(u / dozen * 12);
            } else if (u < dozen + other) {
                number = 0;
            } else {
                number =
                    13 + static_cast<std::int32_t>((u - dozen - other) / (1 - dozen - other) * 24);
            }
            stats.add(std::min(number, 36));
        }
        found += *wheelTests(stats, SECTOR_WIDTH_DEFAULT)[WheelTest::DOZENS].p < 0.05;
    }
    // 80 % within four standard errors of 2,000 wheels.
    EXPECT_NEAR(found / double(WHEELS), 0.8, 4 * std::sqrt(0.8 * 0.2 / WHEELS));
}

TEST(BiasPower, RowsOnlyForTheTestsThatCanFindTheBias) {
    // A cold pocket is never the hottest; a dozen of pockets each 1 in 12 or less likely than
    // that would be more than every spin.
    const std::vector<PowerRow> cold = powerRows(50);
    ASSERT_EQ(cold.size(), 2u);
    EXPECT_EQ(cold[0].test, WheelTest::NUMBERS);
    EXPECT_EQ(cold[1].test, WheelTest::DOZENS);
    const std::vector<PowerRow> strong = powerRows(5);
    ASSERT_EQ(strong.size(), 3u);
    EXPECT_EQ(strong[1].test, WheelTest::HOTTEST_NUMBER);
    EXPECT_EQ(strong[2].test, WheelTest::HOTTEST_SECTOR);
}

}  // namespace
}  // namespace veltrix::analysis
