// When the reality check comes: its interval from the first entered spin or the last "Go on",
// sooner after the third "Go on" of a day; the box's first second; and what it says.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "named_cases.h"
#include "reality_check.h"

namespace veltrix::guard {
namespace {

// Any non-zero time in seconds would serve: a session start of 0 stands for a session with no
// entered spin.
constexpr std::int64_t START = 1'797'711'240;

// After the session starts at START, the player answers "Go on" at each of `goOns` (seconds
// after START, the day's count rising from `goOnsBefore`); the check is next due at `dueAfter`.
struct TimingCase {
    const char* name;
    int interval;
    int goOnsBefore;
    std::vector<std::int64_t> goOns;
    std::int64_t dueAfter;  // seconds after START; 0 for never
};
VELTRIX_NAMED_CASES(RealityCheckTimingTest, TimingCase);

TEST_P(RealityCheckTimingTest, ComesAfterItsInterval) {
    const TimingCase& c = GetParam();
    std::int64_t now = START;
    // The lambda holds `now` by reference, so assigning `now` moves the check's clock and no test
    // has to wait.
    RealityCheck check([&] { return now; });
    check.setInterval(c.interval);
    check.sessionStarted(START);
    int count = c.goOnsBefore;
    for (const std::int64_t at : c.goOns) {
        // The clock moves before the answer, because goOn() is given only the day's count and must
        // take the time of the answer from the clock.
        now = START + at;
        check.goOn(++count);
    }
    if (c.dueAfter == 0) {
        EXPECT_EQ(check.dueAt(), 0);
        now = START + 100 * 3600;
        EXPECT_FALSE(check.due());
        return;
    }
    // One second before and the very second: the check is due from dueAt() on, that second
    // included.
    now = START + c.dueAfter - 1;
    EXPECT_FALSE(check.due());
    now = START + c.dueAfter;
    EXPECT_TRUE(check.due());
    // The count includes the "Go on"s of earlier sessions: 2 before and 1 here compare as 3.
    EXPECT_EQ(check.insists(), count >= RealityCheck::INSISTING_GO_ONS);
}

// An answer at 3700 makes the next check due at 7300, not 7200, as the interval runs from the
// answer and not from the moment the check fell due. From the third answer 60 minutes become 30
// (1800 s); half of 15 would be 7.5 minutes, so the floor of 10 (600 s) holds instead.
INSTANTIATE_TEST_SUITE_P(
    RealityCheck, RealityCheckTimingTest,
    ::testing::Values(TimingCase{"AnHourAfterTheFirstSpinByDefault", 60, 0, {}, 3600},
                      TimingCase{"TenMinutesAtTheLeast", 10, 0, {}, 600},
                      TimingCase{"GoOnStartsTheClockAgain", 60, 0, {3700}, 3700 + 3600},
                      TimingCase{
                          "TheSecondGoOnStillWaitsTheInterval", 60, 0, {3600, 7200}, 7200 + 3600},
                      TimingCase{"TheThirdGoOnHalvesIt", 60, 0, {3600, 7200, 10800}, 10800 + 1800},
                      TimingCase{"GoOnsOfEarlierSessionsOfTheDayCount", 60, 2, {3600}, 3600 + 1800},
                      TimingCase{"NeverUnderTenMinutes", 15, 5, {900}, 900 + 600},
                      TimingCase{"OffNeverComes", 0, 0, {}, 0}),
    veltrix::test::caseName);

TEST(RealityCheck, ASessionWithNoEnteredSpinIsNeverChecked) {
    std::int64_t now = START;
    RealityCheck check([&] { return now; });
    check.sessionStarted(0);
    now += 10 * 3600;
    EXPECT_FALSE(check.due());
}

TEST(RealityCheck, TheSameSessionAgainKeepsItsClockAndANewOneStartsIt) {
    std::int64_t now = START;
    RealityCheck check([&] { return now; });
    check.sessionStarted(START);
    now = START + 3000;
    check.sessionStarted(START);  // an undo or a restore
    // Had the repeated call restarted the clock, this would be START + 6600.
    EXPECT_EQ(check.dueAt(), START + 3600);
    check.sessionStarted(now);
    EXPECT_EQ(check.dueAt(), now + 3600);
}

// 9 and 121 lie just outside the limits, 10 and 120 on them; 0 is accepted because it turns the
// check off.
TEST(RealityCheck, RefusesIntervalsOutsideTenMinutesToTwoHours) {
    RealityCheck check([] { return START; });
    for (const int minutes : {-1, 1, 9, 121})
        EXPECT_THROW(check.setInterval(minutes), std::out_of_range);
    for (const int minutes : {0, 10, 120}) EXPECT_NO_THROW(check.setInterval(minutes));
}

TEST(KeyGrace, IgnoresKeysForTheBoxsFirstSecond) {
    // The clock starts away from 0, so the second has to be counted from opened().
    std::int64_t ms = 5'000;
    KeyGrace grace([&] { return ms; });
    grace.opened();
    EXPECT_FALSE(grace.acceptsKeys());
    ms += 999;
    EXPECT_FALSE(grace.acceptsKeys());
    ms += 1;
    EXPECT_TRUE(grace.acceptsKeys());
}

TEST(RealityCheck, TheBoxSaysTheTimeTheNetResultsAndTheFairWheelsCost) {
    // 4320 seconds are 72 minutes, shown as 1:12; a fair wheel keeps 1/37 of the 900 staked, 24.3,
    // shown as 24.
    CheckFigures figures{4320, 82, -40, -310, 900, 0, 0, 60, false, {}};
    const std::string text = realityCheckText(figures);
    EXPECT_NE(text.find("for 1:12"), std::string::npos) << text;
    EXPECT_NE(text.find("this session +82, today -40, this week -310"), std::string::npos) << text;
    EXPECT_NE(text.find("Staked this session: 900; a fair wheel costs 24 of that"),
              std::string::npos)
        << text;
    // The day's play is told only when the box insists.
    EXPECT_EQ(text.find("Today's play"), std::string::npos);
    figures.insists = true;
    figures.goOnsToday = 3;
    figures.daySeconds = 3 * 3600 + 5 * 60;
    figures.nextMinutes = 30;
    const std::string insisting = realityCheckText(figures);
    EXPECT_NE(insisting.find("Today's play has lasted 3:05, and you chose to go on 3 times"),
              std::string::npos)
        << insisting;
    EXPECT_NE(insisting.find("next check comes in 30 minutes"), std::string::npos);

    // A unit is worth 50 hundredths, so +82 is 41.00 EUR. The cost in money is that of the rounded
    // 24 units, 12.00, where 900/37 would give 12.16.
    figures.money = {50, "EUR"};
    const std::string inMoney = realityCheckText(figures);
    EXPECT_NE(inMoney.find("this session +82 (+41.00 EUR), today -40 (-20.00 EUR), this week -310 "
                           "(-155.00 EUR)"),
              std::string::npos)
        << inMoney;
    EXPECT_NE(inMoney.find("Staked this session: 900 (450.00 EUR); a fair wheel costs 24 (12.00 "
                           "EUR) of that"),
              std::string::npos)
        << inMoney;
}

}  // namespace
}  // namespace veltrix::guard
