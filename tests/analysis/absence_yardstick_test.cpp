// The absence yardsticks against fair wheels spun one spin at a time: the share of wheels
// whose longest current absence, or longest absence of the session, stays within the yardstick
// is about 95 %.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "absence_yardstick.h"
#include "wheel_draw.h"
#include "wheel_stats.h"

namespace veltrix::analysis {
namespace {

struct Longest {
    std::uint64_t current = 0, session = 0;
};

Longest longestOf(const WheelStats& stats) {
    Longest longest;
    for (std::size_t n = 0; n < POCKETS; ++n) {
        const GroupFigures figures = stats.group(n);
        longest.current = std::max(longest.current, figures.absence);
        longest.session = std::max(longest.session, figures.longestAbsence);
    }
    return longest;
}

TEST(AbsenceYardstick, NinetyFivePercentOfFairWheelsStayWithin) {
    constexpr int WHEELS = 2000;
    constexpr std::uint64_t SPINS = 2000;
    const std::uint64_t current = currentAbsenceYardstick(SPINS);
    const std::uint64_t session = longestAbsenceYardstick(SPINS);
    int currentWithin = 0, sessionWithin = 0;
    WheelDraw draw(77);
    std::vector<std::uint64_t> sessions;
    for (int w = 0; w < WHEELS; ++w) {
        WheelStats stats;
        for (std::uint64_t i = 0; i < SPINS; ++i) stats.add(draw.next());
        const Longest longest = longestOf(stats);
        currentWithin += longest.current <= current;
        sessionWithin += longest.session <= session;
        sessions.push_back(longest.session);
    }
    // 0.95 within four standard errors of 2,000 wheels (0.005 each); the session's yardstick
    // is an approximation, held to 2 % of the simulated 95th percentile as well.
    EXPECT_NEAR(currentWithin / double(WHEELS), 0.95, 0.02) << current;
    EXPECT_NEAR(sessionWithin / double(WHEELS), 0.95, 0.025) << session;
    std::nth_element(sessions.begin(), sessions.begin() + WHEELS * 95 / 100, sessions.end());
    EXPECT_NEAR(double(session), double(sessions[WHEELS * 95 / 100]), 0.02 * double(session));
}

TEST(AbsenceYardstick, NeverPastTheSpinsPlayed) {
    // In a short session some number has not come at all, absent every spin: no yardstick
    // below the spins would leave 95 % of fair wheels within it.
    for (const std::uint64_t spins : {0, 1, 36, 100}) {
        EXPECT_EQ(currentAbsenceYardstick(spins), spins);
        EXPECT_EQ(longestAbsenceYardstick(spins), spins);
    }
    // Past its coupon-collector time the current yardstick no longer grows with the session;
    // the longest absence of a session does.
    EXPECT_EQ(currentAbsenceYardstick(5000), currentAbsenceYardstick(500'000));
    EXPECT_LT(longestAbsenceYardstick(5000), longestAbsenceYardstick(500'000));
}

}  // namespace
}  // namespace veltrix::analysis
