// The law beside the result, against a hand count over the 37 pockets (fractions worked out
// with Python's fractions module).
#include <gtest/gtest.h>

#include <cmath>

#include "play_law.h"

namespace veltrix::analysis {
namespace {

// Stake and side are indexed by pair, red/black first; a pair without a bet has 0 in both. The
// outcome bits, won and alerts, are left for the caller to set.
PlayEntry bets(std::array<std::int32_t, CHANCE_PAIRS> stake, std::array<char, CHANCE_PAIRS> side) {
    PlayEntry entry;
    entry.source = SpinSource::ENTERED;
    entry.stake = stake;
    entry.side = side;
    return entry;
}

struct LawCase {
    const char* name;
    PlayEntry entry;
    double mean;
    double variance;
};

// For black 1, 18 pockets give +1 and 19 give -1: the mean is -1/37 and the variance 1 - 1/1369.
// For 4, 2 and 1 the squared results sum to 837 over the 37 pockets, so the variance is 837/37 -
// 49/1369 = 30920/1369.
TEST(PlayLaw, OneSpinMatchesTheHandCount) {
    constexpr double BIG = 1073741824.0;
    const LawCase cases[] = {
        {"black 1", bets({1, 0, 0}, {'N', 0, 0}), -1.0 / 37, 1368.0 / 1369},
        // Red, passe and odd together: their pockets overlap and a zero loses all three.
        {"red 4, passe 2, odd 1", bets({4, 2, 1}, {'R', 'P', 'O'}), -7.0 / 37, 30920.0 / 1369},
        {"three stakes of 2^30", bets({1 << 30, 1 << 30, 1 << 30}, {'R', 'M', 'E'}), -3 * BIG / 37,
         4639356134537952231424.0 / 1369},
        {"no bet", PlayEntry{}, 0, 0},
    };
    for (const LawCase& c : cases) {
        const PlayLaw law = spinLaw(c.entry);
        // The tolerance scales with the expected value, as the 2^30 stakes give a variance near
        // 3.4e18; for no bet it is zero, so the result must be exactly 0.
        EXPECT_NEAR(law.mean, c.mean, std::abs(c.mean) * 1e-12) << c.name;
        EXPECT_NEAR(law.variance, c.variance, c.variance * 1e-12) << c.name;
    }
}

// The first spin wins 4 + 2 + 1 = 7 and the second loses 1, hence net 6 on a turnover of 8. The
// default entry adds nothing, not even to enteredSpins.
TEST(PlayLaw, ASessionSumsItsSpinsAndItsLuckIsMeasuredInSds) {
    PlayEntry won = bets({4, 2, 1}, {'R', 'P', 'O'});
    won.won = 0b111;  // 19: red, passe, odd
    PlayEntry zero = bets({1, 0, 0}, {'N', 0, 0});
    zero.alerts = 0b001;
    const PlayFigures figures = playFigures({won, zero, PlayEntry{}});
    EXPECT_EQ(figures.enteredSpins, 2);
    EXPECT_EQ(figures.bets, 4);
    EXPECT_EQ(figures.turnover, 8);
    EXPECT_EQ(figures.net, 6);
    EXPECT_EQ(figures.largestStake, 4);
    EXPECT_EQ(figures.alerts[RED_BLACK], 1);
    EXPECT_NEAR(figures.lawMeanNet, -8.0 / 37, 1e-12);  // -turnover / 37
    const double variance = 30920.0 / 1369 + 1368.0 / 1369;
    EXPECT_NEAR(figures.lawVariance, variance, 1e-12);
    ASSERT_TRUE(figures.luckZ().has_value());
    // Luck is the net less the law's mean, over the sd: 6.216 / 4.856, about 1.28.
    EXPECT_NEAR(*figures.luckZ(), (6 + 8.0 / 37) / std::sqrt(variance), 1e-12);

    PlayFigures twice = figures;
    twice += figures;
    // Adding figures sums variances, not sds, so luck must be worked out again from the sums.
    EXPECT_EQ(twice.sessions, 2);
    EXPECT_EQ(twice.turnover, 16);
    EXPECT_NEAR(twice.lawVariance, 2 * variance, 1e-12);

    // With no spins the variance is zero and there is no sd to divide by, hence no value.
    EXPECT_FALSE(playFigures({}).luckZ().has_value());
}

}  // namespace
}  // namespace veltrix::analysis
