// The binomial draws of the wheel tests' replicates, against the binomial probabilities worked
// out with std::lgamma: a chi-square of fit on 200,000 draws for each method and edge (inversion,
// BTPE near and far from the mode, p above 1/2), the mean and variance, the limits, and the same
// draws for the same seed.

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "binomial_draw.h"
#include "named_cases.h"

namespace veltrix::analysis {
namespace {

double binomialProbability(std::uint64_t n, double p, std::uint64_t k) {
    const double nd = static_cast<double>(n), kd = static_cast<double>(k);
    return std::exp(std::lgamma(nd + 1) - std::lgamma(kd + 1) - std::lgamma(nd - kd + 1) +
                    kd * std::log(p) + (nd - kd) * std::log1p(-p));
}

struct DrawCase {
    const char* name;
    std::uint64_t n;
    double p;
    std::uint64_t seed;
};
VELTRIX_NAMED_CASES(BinomialDraw, DrawCase);

// Cells of consecutive counts, each expected at least 20 times, the tails merged into the ends;
// the fit's chi-square over them must not be past its 0.001 upper quantile (fixed seeds: each
// case passes, and a wrong region of BTPE is far past it).
TEST_P(BinomialDraw, FitsTheBinomialProbabilities) {
    const DrawCase& c = GetParam();
    constexpr std::size_t DRAWS = 200000;
    UnitDraw draw(c.seed);
    std::vector<std::uint64_t> seen(c.n + 1, 0);
    double sum = 0, squares = 0;
    for (std::size_t i = 0; i < DRAWS; ++i) {
        const std::uint64_t k = drawBinomial(draw, c.n, c.p);
        ASSERT_LE(k, c.n);
        ++seen[k];
        sum += static_cast<double>(k);
        squares += static_cast<double>(k) * static_cast<double>(k);
    }
    const double mean = c.n * c.p, variance = c.n * c.p * (1 - c.p);
    const double drawnMean = sum / DRAWS;
    EXPECT_NEAR(drawnMean, mean, 5 * std::sqrt(variance / DRAWS));
    EXPECT_NEAR(squares / DRAWS - drawnMean * drawnMean, variance, 0.02 * variance);

    std::vector<double> expected;
    std::vector<std::uint64_t> observed;
    double cellExpected = 0;
    std::uint64_t cellObserved = 0;
    for (std::uint64_t k = 0; k <= c.n; ++k) {
        cellExpected += DRAWS * binomialProbability(c.n, c.p, k);
        cellObserved += seen[k];
        if (cellExpected >= 20) {
            expected.push_back(cellExpected);
            observed.push_back(cellObserved);
            cellExpected = 0;
            cellObserved = 0;
        }
    }
    expected.back() += cellExpected;
    observed.back() += cellObserved;
    ASSERT_GE(expected.size(), 3u);
    double fit = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double off = static_cast<double>(observed[i]) - expected[i];
        fit += off * off / expected[i];
    }
    const double df = static_cast<double>(expected.size() - 1);
    const double limit =
        boost::math::quantile(boost::math::complement(boost::math::chi_squared(df), 0.001));
    EXPECT_LT(fit, limit) << expected.size() << " cells";
}

INSTANTIATE_TEST_SUITE_P(Replicates, BinomialDraw,
                         ::testing::Values(DrawCase{"InversionSmallMean", 20, 0.3, 1},
                                           DrawCase{"InversionJustBelowThirty", 59, 0.5, 2},
                                           DrawCase{"BtpeJustAtThirty", 60, 0.5, 3},
                                           DrawCase{"BtpeOnePocketOfAThousand", 1110, 1.0 / 37, 4},
                                           // A wide spread: y far from the mode goes through the
                                           // squeeze and Stirling's series.
                                           DrawCase{"BtpeFarFromTheMode", 100000, 0.3, 5},
                                           DrawCase{"BtpeOnePocketOfThePermanence", 187630,
                                                    1.0 / 37, 6},
                                           DrawCase{"AboveOneHalfByItsComplement", 400, 0.85, 7}),
                         test::caseName);

TEST(BinomialDraw, EdgesAndLimits) {
    UnitDraw draw(9);
    EXPECT_EQ(drawBinomial(draw, 0, 0.4), 0u);
    EXPECT_EQ(drawBinomial(draw, 1000, 0.0), 0u);
    EXPECT_EQ(drawBinomial(draw, 1000, 1.0), 1000u);
    EXPECT_LE(drawBinomial(draw, BINOMIAL_N_MAX, 0.5), BINOMIAL_N_MAX);
    EXPECT_THROW(drawBinomial(draw, BINOMIAL_N_MAX + 1, 0.5), std::invalid_argument);
    EXPECT_THROW(drawBinomial(draw, 10, -0.1), std::invalid_argument);
    EXPECT_THROW(drawBinomial(draw, 10, 1.5), std::invalid_argument);
    EXPECT_THROW(drawBinomial(draw, 10, std::nan("")), std::invalid_argument);
}

// The draws of a seed are fixed: mt19937_64's sequence is the standard's, and the methods are
// this file's, so these are the draws on every platform. A change of method shows here, and
// would change every p_family printed for a seed.
TEST(BinomialDraw, ASeedGivesTheSameDrawsEverywhere) {
    UnitDraw draw(2026);
    std::vector<std::uint64_t> drawn;
    for (const std::uint64_t n : {10ULL, 1000ULL, 187630ULL}) {
        for (int i = 0; i < 3; ++i) drawn.push_back(drawBinomial(draw, n, 1.0 / 37));
    }
    // Inversion for 10 and 1000 spins, BTPE for 187,630.
    EXPECT_EQ(drawn, (std::vector<std::uint64_t>{0, 0, 0, 31, 24, 29, 4991, 4944, 5104}));
}

}  // namespace
}  // namespace veltrix::analysis
