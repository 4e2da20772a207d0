// The local calendar in Rome: the edges of a day and a week, the days of the changes of
// daylight saving time (23 and 25 hours), and the words the player reads.
#include <gtest/gtest.h>

#include "../archive/local_zone.h"
#include "calendar.h"
#include "named_cases.h"

namespace veltrix::guard {
namespace {

// An instant `t` and the bounds expected around it, all in epoch seconds. The two next starts are
// exclusive ends: the second before one still belongs to the day or week that `t` is in.
struct DayCase {
    const char* name;
    std::int64_t t;
    std::int64_t dayStart;
    std::int64_t nextDayStart;
    std::int64_t weekStart;
    std::int64_t nextWeekStart;
};
VELTRIX_PRINTS_CASE_NAME(DayCase)

class LocalDayTest : public archive::testing::LocalZone,
                     public ::testing::WithParamInterface<DayCase> {};

// Asks for all four bounds from the same instant, so a day and a week that disagree about one
// midnight show up in a single case.
TEST_P(LocalDayTest, DaysAndWeeksStartAtLocalMidnight) {
    const DayCase& c = GetParam();
    const Calendar& calendar = localCalendar();
    EXPECT_EQ(calendar.dayStart(c.t), c.dayStart);
    EXPECT_EQ(calendar.nextDayStart(c.t), c.nextDayStart);
    EXPECT_EQ(calendar.weekStart(c.t), c.weekStart);
    EXPECT_EQ(calendar.nextWeekStart(c.t), c.nextWeekStart);
}

// Epoch seconds of local times in Europe/Rome.
constexpr std::int64_t MON_14_DEC = 1'797'202'800;
constexpr std::int64_t SUN_20_DEC = 1'797'721'200;
constexpr std::int64_t MON_21_DEC = 1'797'807'600;
constexpr std::int64_t TUE_22_DEC = 1'797'894'000;
constexpr std::int64_t MON_28_DEC = 1'798'412'400;
constexpr std::int64_t MON_23_MAR = 1'774'220'400;
// Adding 86,400 seconds to this midnight gives 01:00 on Monday, so the next day's start can't be
// found by fixed addition.
constexpr std::int64_t SUN_29_MAR = 1'774'738'800;  // 23 hours: 02:00 becomes 03:00
constexpr std::int64_t MON_30_MAR = 1'774'821'600;
constexpr std::int64_t MON_19_OCT = 1'792'360'800;
// Here 86,400 seconds more is only 23:00 of the same Sunday.
constexpr std::int64_t SUN_25_OCT = 1'792'879'200;  // 25 hours: 03:00 becomes 02:00
constexpr std::int64_t MON_26_OCT = 1'792'969'200;

// Weeks start on Monday, so a Sunday's next day and next week begin together. Offsets count
// elapsed seconds: three hours into 29 March the clock says 04:00, and two and a half hours into
// 25 October it says 02:30 for the first time, still on summer time.
INSTANTIATE_TEST_SUITE_P(
    Rome, LocalDayTest,
    ::testing::Values(
        DayCase{"SundayLastSecond", MON_21_DEC - 1, SUN_20_DEC, MON_21_DEC, MON_14_DEC, MON_21_DEC},
        DayCase{"MondayMidnight", MON_21_DEC, MON_21_DEC, TUE_22_DEC, MON_21_DEC, MON_28_DEC},
        DayCase{"MondayMorning", MON_21_DEC + 36'000, MON_21_DEC, TUE_22_DEC, MON_21_DEC,
                MON_28_DEC},
        DayCase{"SpringForwardDayIs23Hours", SUN_29_MAR + 3 * 3600, SUN_29_MAR, MON_30_MAR,
                MON_23_MAR, MON_30_MAR},
        DayCase{"SpringForwardDayLastSecond", MON_30_MAR - 1, SUN_29_MAR, MON_30_MAR, MON_23_MAR,
                MON_30_MAR},
        DayCase{"FallBackDayIs25Hours", SUN_25_OCT + 2 * 3600 + 1800, SUN_25_OCT, MON_26_OCT,
                MON_19_OCT, MON_26_OCT},
        DayCase{"FallBackDayLastSecond", MON_26_OCT - 1, SUN_25_OCT, MON_26_OCT, MON_19_OCT,
                MON_26_OCT}),
    veltrix::test::caseName);

class LocalWordsTest : public archive::testing::LocalZone {};

TEST_F(LocalWordsTest, SaysTheDayAndTimeInLocalTimeInEnglish) {
    const Calendar& calendar = localCalendar();
    // 9,960 seconds, or 2 h 46 min, before SUN_20_DEC.
    EXPECT_EQ(calendar.dayAndTime(1'797'711'240), "Sat 19 Dec 21:14");
    EXPECT_EQ(calendar.timeOfDay(MON_21_DEC), "00:00");
    // The instant is 23:59:59; seconds are dropped, since rounding up would name Monday.
    EXPECT_EQ(calendar.dayAndTime(MON_30_MAR - 1), "Sun 29 Mar 23:59");
    // This and the next line check the constants themselves, on which the cases of both changes
    // rest.
    EXPECT_EQ(MON_30_MAR - SUN_29_MAR, 23 * 3600);
    EXPECT_EQ(MON_26_OCT - SUN_25_OCT, 25 * 3600);
}

}  // namespace
}  // namespace veltrix::guard
