// When a change of a limit applies: a stricter value at once, a looser one (or off) 24 hours
// later; and of two readings of a limit, the stricter.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "guard_limits.h"
#include "named_cases.h"

namespace veltrix::guard {
namespace {

constexpr std::int64_t NOW = 1'797'711'240;  // Sat 19 Dec 2026 21:14 in Rome
// Elapsed seconds, not a calendar day: what is asked on Saturday at 21:14 waits until Sunday at
// 21:14, not until midnight.
constexpr std::int64_t DAY = 24 * 60 * 60;

// A state lists the value in force, the looser value waiting and the moment that one takes over. 0
// as a value means off, while {} in the second place means nothing is waiting.
struct AskCase {
    const char* name;
    LimitState before;
    std::int64_t asked;
    LimitState after;  // at NOW
};
VELTRIX_NAMED_CASES(AskLimitTest, AskCase);

TEST_P(AskLimitTest, AppliesAtOnceOrADayLater) {
    const AskCase& c = GetParam();
    EXPECT_EQ(askLimit(c.before, c.asked, NOW), c.after);
}

// Off counts as the loosest value, so going from 200 to 0 waits although the number falls. A
// waiting value whose moment has passed is settled before the comparison: with 300 due at NOW - 1,
// asking 250 tightens 300 and applies at once, where against the old 200 it would have waited a
// day.
INSTANTIATE_TEST_SUITE_P(
    Limits, AskLimitTest,
    ::testing::Values(
        AskCase{"OffToALimitAtOnce", {0, {}, 0}, 200, {200, {}, 0}},
        AskCase{"StricterAtOnce", {200, {}, 0}, 100, {100, {}, 0}},
        AskCase{"LooserADayLater", {200, {}, 0}, 300, {200, 300, NOW + DAY}},
        AskCase{"OffADayLater", {200, {}, 0}, 0, {200, 0, NOW + DAY}},
        AskCase{"StricterDropsALooserOneAskedBefore", {200, 300, NOW + 60}, 150, {150, {}, 0}},
        AskCase{"TheSameValueDropsTheLooserOne", {200, 300, NOW + 60}, 200, {200, {}, 0}},
        AskCase{"AskingAgainKeepsItsMoment", {200, 300, NOW + 60}, 300, {200, 300, NOW + 60}},
        AskCase{"ALooserOneAgainWaitsAFreshDay", {200, 300, NOW + 60}, 400, {200, 400, NOW + DAY}},
        AskCase{"ThePendingOneThatCameIsInForce", {200, 300, NOW - 1}, 250, {250, {}, 0}},
        AskCase{"OffStaysOff", {0, {}, 0}, 0, {0, {}, 0}}),
    veltrix::test::caseName);

// The moment itself is included: 200 still holds at NOW + DAY - 1, and at NOW + DAY the state is
// off with nothing left waiting.
TEST(Limits, ALooserValueTakesOverAtItsMomentNotASecondBefore) {
    const LimitState asked = askLimit({200, {}, 0}, 0, NOW);
    EXPECT_EQ(settled(asked, NOW + DAY - 1).inForce, 200);
    EXPECT_EQ(settled(asked, NOW + DAY), (LimitState{0, {}, 0}));
}

// Both ends of the range are allowed: 0 is off, and LIMIT_MAX is the largest limit accepted.
TEST(Limits, RefusesValuesOutsideTheirRange) {
    EXPECT_THROW(askLimit({}, -1, NOW), std::out_of_range);
    EXPECT_THROW(askLimit({}, LIMIT_MAX + 1, NOW), std::out_of_range);
    EXPECT_NO_THROW(askLimit({}, LIMIT_MAX, NOW));
}

struct StricterCase {
    const char* name;
    LimitState a;
    LimitState b;
    LimitState stricter;
};
VELTRIX_NAMED_CASES(StricterOfTest, StricterCase);

// Compared in both orders, as the result must not depend on which reading comes first.
TEST_P(StricterOfTest, DamageNeverLiftsALimit) {
    const StricterCase& c = GetParam();
    EXPECT_EQ(stricterOf(c.a, c.b), c.stricter);
    EXPECT_EQ(stricterOf(c.b, c.a), c.stricter);
}

// A waiting loosening survives only if both readings hold one; then the later moment and the
// stricter value are kept. From off at NOW and 300 at NOW + 60 comes 300 at NOW + 60.
INSTANTIATE_TEST_SUITE_P(
    Limits, StricterOfTest,
    ::testing::Values(StricterCase{"ALimitOverOff", {0, {}, 0}, {200, {}, 0}, {200, {}, 0}},
                      StricterCase{"TheLowerLimit", {100, {}, 0}, {200, {}, 0}, {100, {}, 0}},
                      StricterCase{"NoLooseningOverOne", {200, 0, NOW}, {200, {}, 0}, {200, {}, 0}},
                      StricterCase{"TheLaterAndLesserLoosening",
                                   {200, 0, NOW},
                                   {200, 300, NOW + 60},
                                   {200, 300, NOW + 60}}),
    veltrix::test::caseName);

TEST(Limits, ValuesReadAsThePlayerSetThem) {
    EXPECT_EQ(limitValueText(Limit::DAILY_LOSS, 200), "200");
    // Time limits are held in minutes and shown as hours and minutes.
    EXPECT_EQ(limitValueText(Limit::DAILY_TIME, 90), "1:30");
    // Each key must lead back to its own limit, and an unknown key gives nullopt rather than some
    // default limit.
    for (const Limit limit : LIMITS) EXPECT_EQ(limitOfKey(limitKey(limit)), limit);
    EXPECT_EQ(limitOfKey("monthly_loss"), std::nullopt);
}

}  // namespace
}  // namespace veltrix::guard
