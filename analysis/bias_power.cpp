// The power table's rows beyond the numbers' test: the dozens under a dozen bias, by the
// noncentral chi-square, and the hottest number and sector under a pocket bias, by simulating
// the p_family they are judged by.

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <stdexcept>

#include "wheel_tests.h"

namespace veltrix::analysis {

namespace {

// Fair and biased wheels drawn for each number of spins tried: the power read off them is
// within about 1.3 % of the true one at 80 %, so the spins needed are good to a few per cent.
constexpr std::uint64_t SIMULATED_WHEELS = 2000;
// So the search for the spins needed stops within half a per cent of them.
constexpr double SIMULATED_PRECISION = 0.005;
// Where the biased pocket sits, in wheel order: 17. A place is as good as any other.
constexpr std::size_t BIASED_PLACE = 8;

// The fewest whole spins at which `powerAt` reaches `power`: doubling, then halving the gap
// until it is within `precision` of the answer (a simulated power is no finer than that).
template <typename PowerAt>
std::uint64_t fewestSpins(const PowerAt& powerAt, double power, double precision) {
    constexpr std::uint64_t FAR_ENOUGH = std::uint64_t{1} << 40;
    std::uint64_t low = 0, high = 1;
    while (powerAt(high) < power) {
        if (high >= FAR_ENOUGH) throw std::invalid_argument("no number of spins has that power");
        low = high;
        high *= 2;
    }
    while (high - low > 1 &&
           static_cast<double>(high - low) > precision * static_cast<double>(high)) {
        const std::uint64_t middle = low + (high - low) / 2;
        (powerAt(middle) >= power ? high : low) = middle;
    }
    return high;
}

// The counts of a wheel whose pocket at place i comes with probability shares[i], drawn as
// binomials in turn, as fairWheelCounts does.
std::array<std::uint64_t, POCKETS> biasedWheelCounts(UnitDraw& draw, std::uint64_t spins,
                                                     const std::array<double, POCKETS>& shares) {
    std::array<std::uint64_t, POCKETS> counts{};
    std::uint64_t left = spins;
    double mass = 1;
    for (std::size_t i = 0; i + 1 < POCKETS && left > 0; ++i) {
        counts[i] = drawBinomial(draw, left, std::clamp(shares[i] / mass, 0.0, 1.0));
        left -= counts[i];
        mass -= shares[i];
    }
    counts[POCKETS - 1] += left;
    return counts;
}

// The share of biased wheels whose hottest number (or sector) is at or past what only 5 % of
// fair wheels reach: the power of p_family below 0.05. The same draws at every length, so
// the power grows smoothly with the spins.
double simulatedPower(WheelTest test, std::uint32_t pocketOdds, std::uint64_t spins, double alpha) {
    const std::size_t statistic = static_cast<std::size_t>(test);
    std::array<double, POCKETS> shares{};
    shares.fill((1 - 1.0 / pocketOdds) / static_cast<double>(POCKETS - 1));
    shares[BIASED_PLACE] = 1.0 / pocketOdds;
    UnitDraw fairDraw(2 * pocketOdds + statistic), biasedDraw(2 * pocketOdds + statistic + 1);
    std::vector<double> fair(SIMULATED_WHEELS);
    for (double& value : fair)
        value = countStatistics(fairWheelCounts(fairDraw, spins), SECTOR_WIDTH_DEFAULT)[statistic];
    std::sort(fair.begin(), fair.end());
    // At most alpha of the fair wheels reach the threshold.
    const auto beyond = static_cast<std::size_t>(alpha * SIMULATED_WHEELS);
    const double threshold = fair[SIMULATED_WHEELS - beyond - 1] + 1;
    std::uint64_t found = 0;
    for (std::uint64_t w = 0; w < SIMULATED_WHEELS; ++w) {
        found += countStatistics(biasedWheelCounts(biasedDraw, spins, shares),
                                 SECTOR_WIDTH_DEFAULT)[statistic] >= threshold;
    }
    return static_cast<double>(found) / SIMULATED_WHEELS;
}

// The dozens' chi-square (2 df, over the non-zero spins) against a dozen whose pockets come 1
// time in B each.
double dozensPower(std::uint32_t pocketOdds, std::uint64_t spins, double alpha) {
    const double dozen = 12.0 / pocketOdds;
    const double other = (1 - dozen) / 25;  // each of the other 24 numbers and the zero
    const double nonZero = 1 - other;
    const double shares[3] = {dozen / nonZero, 12 * other / nonZero, 12 * other / nonZero};
    double perSpin = 0;
    for (const double share : shares) perSpin += (share - 1.0 / 3) * (share - 1.0 / 3) * 3;
    const double lambda = static_cast<double>(spins) * nonZero * perSpin;
    if (lambda == 0) return alpha;
    const double critical = boost::math::quantile(complement(boost::math::chi_squared(2), alpha));
    return cdf(complement(boost::math::non_central_chi_squared(2, lambda), critical));
}

}  // namespace

std::string_view powerMethod(WheelTest test) {
    return test == WheelTest::HOTTEST_NUMBER || test == WheelTest::HOTTEST_SECTOR
               ? "simulated"
               : "noncentral chi-square";
}

std::vector<PowerRow> powerRows(std::uint32_t pocketOdds) {
    std::vector<PowerRow> rows{powerRow(pocketOdds)};
    const auto row = [&](WheelTest test, const auto& powerAt) {
        const double precision = powerMethod(test) == "simulated" ? SIMULATED_PRECISION : 0.0;
        rows.push_back({pocketOdds, POWER_ALPHA, POWER_WANTED,
                        fewestSpins(powerAt, POWER_WANTED, precision), test});
    };
    if (pocketOdds > 12) {
        row(WheelTest::DOZENS,
            [&](std::uint64_t spins) { return dozensPower(pocketOdds, spins, POWER_ALPHA); });
    }
    if (pocketOdds < POCKETS) {
        for (const WheelTest test : {WheelTest::HOTTEST_NUMBER, WheelTest::HOTTEST_SECTOR}) {
            row(test, [&](std::uint64_t spins) {
                return simulatedPower(test, pocketOdds, spins, POWER_ALPHA);
            });
        }
    }
    return rows;
}

}  // namespace veltrix::analysis
