// Local times and period keys in Europe/Rome, the expected values from
// `TZ=Europe/Rome date -d @SECONDS +%FT%T%:z` and `+%G-W%V`, `+%Y-%m`.
#include <gtest/gtest.h>

#include "local_zone.h"
#include "periods.h"

namespace veltrix::archive {
namespace {

using PeriodsInRome = testing::LocalZone;

// One instant, in seconds since the epoch, and the texts it must give. The local text carries the
// UTC offset, without which the two 02:30s of the autumn change would read alike.
struct TimeCase {
    const char* name;
    std::int64_t seconds;
    const char* local;
    const char* week;
    const char* month;
};

TEST_F(PeriodsInRome, LocalTimesAndKeysMatchDate) {
    // Rows an hour apart stand on either side of an edge. 1774744200 and 1774747800 differ by 3600
    // s, but the clock goes from 01:30 to 03:30 as the hour from 02:00 is skipped.
    const TimeCase cases[] = {
        {"the epoch, in winter time", 0, "1970-01-01T01:00:00+01:00", "1970-W01", "1970-01"},
        {"before the spring change", 1774744200, "2026-03-29T01:30:00+01:00", "2026-W13",
         "2026-03"},
        {"after the spring change", 1774747800, "2026-03-29T03:30:00+02:00", "2026-W13", "2026-03"},
        // Sunday 23:30 and Monday 00:30 local: UTC puts both on the Sunday.
        {"the Sunday ending the spring week", 1774819800, "2026-03-29T23:30:00+02:00", "2026-W13",
         "2026-03"},
        {"the Monday after it, still Sunday in UTC", 1774823400, "2026-03-30T00:30:00+02:00",
         "2026-W14", "2026-03"},
        {"the autumn's first 02:30", 1792888200, "2026-10-25T02:30:00+02:00", "2026-W43",
         "2026-10"},
        {"the autumn's second 02:30", 1792891800, "2026-10-25T02:30:00+01:00", "2026-W43",
         "2026-10"},
        {"the last evening of 2026", 1798756200, "2026-12-31T23:30:00+01:00", "2026-W53",
         "2026-12"},
        {"new year's night belongs to 2026-W53", 1798759800, "2027-01-01T00:30:00+01:00",
         "2026-W53", "2027-01"},
        {"the Sunday ending 2026-W53", 1799015400, "2027-01-03T23:30:00+01:00", "2026-W53",
         "2027-01"},
        {"the Monday of 2027-W01", 1799019000, "2027-01-04T00:30:00+01:00", "2027-W01", "2027-01"},
        {"a December Monday in 2025-W01", 1735542000, "2024-12-30T08:00:00+01:00", "2025-W01",
         "2024-12"},
        {"a January Sunday in 2020-W53", 1609671600, "2021-01-03T12:00:00+01:00", "2020-W53",
         "2021-01"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(isoLocalTime(c.seconds), c.local) << c.name;
        // A week key carries the year of the ISO week, not of the date: 1798759800 is 2027-01-01
        // and gives 2026-W53, though its month is 2027-01.
        EXPECT_EQ(periodKey(Period::WEEKS, c.seconds), c.week) << c.name;
        EXPECT_EQ(periodKey(Period::MONTHS, c.seconds), c.month) << c.name;
        // SESSIONS groups by no calendar period, so its key is empty whatever the instant.
        EXPECT_EQ(periodKey(Period::SESSIONS, c.seconds), "") << c.name;
    }
}

TEST_F(PeriodsInRome, WeeksFollowEveryDayOfTwoYearsAsDateCountsThem) {
    // Every day's noon from 2026-01-01 to 2027-12-31: the week changes on Mondays alone, and
    // 2027-W01 starts where `date` says.
    std::int64_t noon = 1767265200;  // 2026-01-01 12:00 local, a Thursday of 2026-W01
    // Day 0's own key, so that the first day is not counted as a change.
    std::string week = "2026-W01";
    int mondays = 0;
    // A step is 86400 s, not a local day, so in summer time the instant reads 13:00. Starting from
    // noon keeps that shift clear of midnight, and each step lands on the next date.
    for (int day = 0; day < 730; ++day, noon += 86400) {
        const std::string key = periodKey(Period::WEEKS, noon);
        if (key != week) {
            ++mondays;
            EXPECT_EQ(day % 7, 4) << key << " starts on no Monday";  // day 0 is a Thursday
            if (key == "2027-W01") {
                EXPECT_EQ(isoLocalTime(noon).substr(0, 10), "2027-01-04");
            }
            week = key;
        }
    }
    // 2026-W01 .. 2026-W53, 2027-W01 .. 2027-W52: 104 changes; 2027-12-31 is in 2027-W52.
    EXPECT_EQ(mondays, 104);
    EXPECT_EQ(week, "2027-W52");
}

// Most figures follow from the bets, which makes sums easy to work out: 5 bets give 6 spins,
// turnover 10, a law mean of -10/37 and a variance of 20. Net and largest stake are set freely.
SessionHead playedAt(std::int64_t id, std::int64_t started, std::int64_t bets, Amount net,
                     Amount largestStake) {
    SessionHead head;
    head.id = id;
    head.started = started;
    // Session 2 below thus starts on 2026-12-31 and ends in 2027, yet is expected in 2026-12: the
    // start decides the period.
    head.ended = started + 3600;
    head.figures.sessions = 1;
    head.figures.enteredSpins = bets + 1;
    head.figures.bets = bets;
    head.figures.turnover = bets * 2;
    head.figures.net = net;
    head.figures.largestStake = largestStake;
    head.figures.lawMeanNet = -static_cast<double>(bets * 2) / 37;
    head.figures.lawVariance = static_cast<double>(bets) * 4;
    return head;
}

TEST_F(PeriodsInRome, TotalsSumTheirSessionsNewestFirst) {
    // Two sessions of 2026-W53 across the new year, one of 2027-W01, one of 2026-W13.
    const std::vector<SessionHead> sessions = {
        playedAt(4, 1799019000, 10, 6, 4),  // 2027-01-04 00:30
        playedAt(3, 1798759800, 5, -3, 8),  // 2027-01-01 00:30
        playedAt(2, 1798756200, 7, 2, 2),   // 2026-12-31 23:30
        playedAt(1, 1774744200, 1, 1, 1),   // 2026-03-29 01:30
    };
    const std::vector<PeriodTotal> weeks = periodTotals(sessions, Period::WEEKS);
    ASSERT_EQ(weeks.size(), 3u);
    EXPECT_EQ(weeks[0].key, "2027-W01");
    EXPECT_EQ(weeks[1].key, "2026-W53");
    EXPECT_EQ(weeks[2].key, "2026-W13");
    // Sessions 3 and 2 together: 6 + 8 spins, 5 + 7 bets, turnover 10 + 14, net -3 + 2.
    const analysis::PlayFigures& newYear = weeks[1].figures;
    EXPECT_EQ(newYear.sessions, 2);
    EXPECT_EQ(newYear.enteredSpins, 14);
    EXPECT_EQ(newYear.bets, 12);
    EXPECT_EQ(newYear.turnover, 24);
    EXPECT_EQ(newYear.net, -1);
    // The larger of 8 and 2, where the other figures are sums.
    EXPECT_EQ(newYear.largestStake, 8);
    EXPECT_DOUBLE_EQ(newYear.lawMeanNet, -24.0 / 37);
    EXPECT_DOUBLE_EQ(newYear.lawVariance, 48.0);

    // By month session 3 joins session 4 instead, with net -3 + 6 = 3, and session 2 is left alone
    // in December.
    const std::vector<PeriodTotal> months = periodTotals(sessions, Period::MONTHS);
    ASSERT_EQ(months.size(), 3u);
    EXPECT_EQ(months[0].key, "2027-01");
    EXPECT_EQ(months[0].figures.sessions, 2);
    EXPECT_EQ(months[0].figures.net, 3);
    EXPECT_EQ(months[1].key, "2026-12");
    EXPECT_EQ(months[2].key, "2026-03");

    EXPECT_TRUE(periodTotals(sessions, Period::SESSIONS).empty());
    // No sessions give no totals at all, not one total of zeros.
    EXPECT_TRUE(periodTotals({}, Period::WEEKS).empty());
}

}  // namespace
}  // namespace veltrix::archive
