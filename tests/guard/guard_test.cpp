// The guard over evenings in Rome, on a record in a folder of each test's own: the loss and time
// of a day and a week over every session, the stops of advice, and the record that keeps them
// across a restart, two windows and damage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "../archive/local_zone.h"
#include "guard.h"
#include "named_cases.h"
#include "play_ledger.h"
#include "table.h"

namespace veltrix::guard {
namespace {

constexpr std::int64_t SAT_19_DEC_2114 = 1'797'711'240;
constexpr std::int64_t SUN_20_DEC = 1'797'721'200;
constexpr std::int64_t MON_21_DEC = 1'797'807'600;
constexpr std::int64_t DAY = 24 * 60 * 60;

// One spin of the ledger: entered at `time` (0: drawn) with a counted bet on red of |net|,
// won when net > 0.
struct Spin {
    std::int64_t time;
    Amount net;
};

PlayLedger ledgerOf(const std::vector<Spin>& spins) {
    Table table;
    std::vector<PlayEntry> entries;
    for (const Spin& spin : spins) {
        EXPECT_EQ(table.spin(1), SpinOutcome::ACCEPTED);
        PlayEntry entry;
        entry.n = 1;
        entry.source = spin.time == 0 ? SpinSource::DRAWN : SpinSource::ENTERED;
        entry.time = spin.time;
        entry.stake[0] = static_cast<std::int32_t>(spin.net < 0 ? -spin.net : spin.net);
        entry.side[0] = entry.stake[0] != 0 ? 'R' : 0;
        entry.won = spin.net > 0 ? 1 : 0;
        entries.push_back(entry);
    }
    PlayLedger ledger;
    ledger.restore(table, entries);
    return ledger;
}

class GuardTest : public archive::testing::LocalZone {
  protected:
    void SetUp() override {
        LocalZone::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "veltrix-guard.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        LocalZone::TearDown();
    }
    Guard guard() {
        return Guard(
            localCalendar(), [this] { return now; }, record());
    }
    std::filesystem::path record() const { return folder_ / "guard.conf"; }

    std::int64_t now = SAT_19_DEC_2114;

  private:
    std::filesystem::path folder_;
};

TEST_F(GuardTest, TwoSessionsOfOneDayAddUpAndAnUndoIsFollowed) {
    Guard guard = this->guard();
    guard.sessionPlayed(ledgerOf({{now - 600, -50}, {now - 300, +10}}));
    guard.sessionEnded();
    const PlayLedger second = ledgerOf({{now, -30}, {0, -99}, {now + 60, -4}});
    guard.sessionPlayed(second);
    now += 120;
    EXPECT_EQ(guard.dayLoss(), 74);
    EXPECT_EQ(guard.weekLoss(), 74);
    // 5 minutes of the first session, the second on to now.
    EXPECT_EQ(guard.daySeconds(), 300 + 120);

    // The second session undone to its first spin: its loss is 30 again.
    guard.sessionPlayed(ledgerOf({{SAT_19_DEC_2114, -30}}));
    EXPECT_EQ(guard.dayLoss(), 70);
    // Every entered spin undone: the second session is no play at all.
    guard.sessionPlayed(ledgerOf({{0, 0}}));
    EXPECT_EQ(guard.dayLoss(), 40);
    ASSERT_TRUE(guard.save());
    EXPECT_EQ(this->guard().dayLoss(), 40);
}

TEST_F(GuardTest, EachSpinBelongsToTheDayAndWeekOfItsOwnTime) {
    Guard guard = this->guard();
    // A session from Sunday 23:59:59 across midnight into Monday.
    guard.sessionPlayed(ledgerOf({{SUN_20_DEC - 1, -8}, {MON_21_DEC - 1, -16}, {MON_21_DEC, -32}}));
    now = MON_21_DEC - 1;
    EXPECT_EQ(guard.dayLoss(), 16);
    EXPECT_EQ(guard.weekLoss(), 56 - 32);
    now = MON_21_DEC;
    EXPECT_EQ(guard.dayLoss(), 32);
    EXPECT_EQ(guard.weekLoss(), 32);
    now = MON_21_DEC + DAY;
    EXPECT_EQ(guard.dayLoss(), 0);
    EXPECT_EQ(guard.weekLoss(), 32);
}

TEST_F(GuardTest, ASpringForwardDayOf23HoursIsOneDay) {
    constexpr std::int64_t SUN_29_MAR = 1'774'738'800;
    constexpr std::int64_t MON_30_MAR = 1'774'821'600;
    now = SUN_29_MAR + 1800;
    Guard guard = this->guard();
    guard.sessionPlayed(ledgerOf({{now, -5}, {MON_30_MAR - 60, -7}, {MON_30_MAR, -11}}));
    now = MON_30_MAR - 1;
    EXPECT_EQ(guard.dayLoss(), 12);
    EXPECT_EQ(guard.weekLoss(), 12);
    now = MON_30_MAR;
    EXPECT_EQ(guard.dayLoss(), 11);
    EXPECT_EQ(guard.weekLoss(), 11);
}

// The next advised stakes against the limit, the day's loss so far coming before them.
struct StakeCase {
    const char* name;
    Amount dayNet;
    Amount nextStakes;
    bool stops;
};
VELTRIX_PRINTS_CASE_NAME(StakeCase)
class NextStakeTest : public GuardTest, public ::testing::WithParamInterface<StakeCase> {};

TEST_P(NextStakeTest, AdviceStopsBeforeALostStakeWouldPassTheLimit) {
    const StakeCase& c = GetParam();
    Guard guard = this->guard();
    guard.setLimit(Limit::DAILY_LOSS, 200);
    guard.sessionPlayed(ledgerOf({{now, c.dayNet}}));
    const std::optional<Stop> stop = guard.adviceStop(c.nextStakes);
    EXPECT_EQ(stop.has_value(), c.stops);
    if (stop) {
        EXPECT_EQ(stop->text, "daily loss limit of 200 reached: no advice until 00:00");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Guard, NextStakeTest,
    ::testing::Values(StakeCase{"MartingaleAtMinus190DoesNotAdvise256", -190, 256, true},
                      StakeCase{"AStakeThatReachesTheLimitExactly", -190, 10, false},
                      StakeCase{"AStakeOneUnitPast", -190, 11, true},
                      StakeCase{"TheLimitReachedWithNoBetAdvised", -200, 0, true},
                      StakeCase{"AWinningDayLeavesRoom", +50, 250, false},
                      StakeCase{"ThreePairsTogether", -100, 3 * 34, true}),
    veltrix::test::caseName);

TEST_F(GuardTest, AStopHoldsUntilMidnightAndAcrossARestart) {
    {
        Guard guard = this->guard();
        guard.setLimit(Limit::DAILY_LOSS, 200);
        guard.sessionPlayed(ledgerOf({{now, -190}}));
        ASSERT_TRUE(guard.adviceStop(256));
        ASSERT_TRUE(guard.save());
    }
    // A new window on the same record, its session starting afresh at 1 unit.
    now += 600;
    Guard restarted = this->guard();
    const std::optional<Stop> stop = restarted.adviceStop(1);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->until, SUN_20_DEC);
    EXPECT_EQ(restarted.dayLoss(), 190);
    now = SUN_20_DEC;
    EXPECT_FALSE(restarted.adviceStop(1));
}

TEST_F(GuardTest, AWeeklyStopSaysItsDayAndTheTimeLimitCountsOnToNow) {
    Guard guard = this->guard();
    guard.setLimit(Limit::WEEKLY_LOSS, 100);
    guard.sessionPlayed(ledgerOf({{now, -100}}));
    EXPECT_EQ(guard.adviceStop(0)->text,
              "weekly loss limit of 100 reached: no advice until Mon 21 Dec 00:00");
    guard.setMoney({50, "EUR"});  // beside the limit's units
    EXPECT_EQ(guard.adviceStop(0)->text,
              "weekly loss limit of 100 (50.00 EUR) reached: no advice until Mon 21 Dec 00:00");
    guard.setMoney({});
    ASSERT_TRUE(guard.save());

    // Sunday is a new day but the same week; Monday a new week.
    now = SUN_20_DEC + 3600;
    EXPECT_TRUE(this->guard().adviceStop(0));
    now = MON_21_DEC;
    EXPECT_FALSE(this->guard().adviceStop(0));
}

TEST_F(GuardTest, ATimeLimitStopsAdviceOnceTheDaysPlayReachesIt) {
    Guard guard = this->guard();
    guard.setLimit(Limit::DAILY_TIME, 30);
    guard.sessionPlayed(ledgerOf({{now - 50 * 60, -1}, {now - 30 * 60, -1}}));  // 20 minutes
    guard.sessionEnded();
    guard.sessionPlayed(ledgerOf({{now, -1}}));
    now += 10 * 60 - 1;
    EXPECT_FALSE(guard.adviceStop(1));
    now += 1;
    ASSERT_TRUE(guard.adviceStop(1));
    EXPECT_EQ(guard.adviceStop(1)->text, "daily time limit of 0:30 reached: no advice until 00:00");
}

TEST_F(GuardTest, TightensAtOnceAndLoosensADayLaterAcrossRestarts) {
    {
        Guard guard = this->guard();
        EXPECT_EQ(guard.setLimit(Limit::DAILY_LOSS, 200), now);
        EXPECT_EQ(guard.setLimit(Limit::DAILY_LOSS, 0), now + DAY);
    }
    now += DAY - 1;
    EXPECT_EQ(this->guard().limit(Limit::DAILY_LOSS).inForce, 200);
    now += 1;
    EXPECT_EQ(this->guard().limit(Limit::DAILY_LOSS).inForce, 0);
}

TEST_F(GuardTest, TwoWindowsOnOneRecordKeepBothSessionsAndBothLimits) {
    Guard first = this->guard();
    Guard second = this->guard();
    first.setLimit(Limit::DAILY_LOSS, 300);
    second.setLimit(Limit::WEEKLY_LOSS, 900);
    first.sessionPlayed(ledgerOf({{now, -20}}));
    second.sessionPlayed(ledgerOf({{now + 1, -30}}));
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.save());
    ASSERT_TRUE(first.save());
    Guard third = this->guard();
    EXPECT_EQ(third.dayLoss(), 50);
    EXPECT_EQ(third.limit(Limit::DAILY_LOSS).inForce, 300);
    EXPECT_EQ(third.limit(Limit::WEEKLY_LOSS).inForce, 900);
}

// A record damaged after it held a limit: what is lost is taken from its previous copy, and
// the stricter reading holds; the fault is said once.
TEST_F(GuardTest, ADamagedRecordNeverLiftsALimit) {
    {
        Guard guard = this->guard();
        guard.setLimit(Limit::DAILY_LOSS, 200);
        guard.sessionPlayed(ledgerOf({{now, -50}}));
        ASSERT_TRUE(guard.save());
        ASSERT_TRUE(guard.save());  // the previous copy holds it all
    }
    std::string text;
    {
        std::ifstream in(record());
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    for (const std::string& damaged :
         {std::string(), text.substr(0, 30),
          std::string("veltrix guard record 1\nlimit daily_loss 0 - 0\n"),
          std::string("\x01\x02garbage")}) {
        {
            std::ofstream out(record(), std::ios::trunc);
            out << damaged;
        }
        Guard guard = this->guard();
        EXPECT_EQ(guard.limit(Limit::DAILY_LOSS).inForce, 200) << damaged;
        EXPECT_EQ(guard.dayLoss(), 50) << damaged;
        const std::string problem = guard.unsaidProblem();
        EXPECT_NE(problem.find("damaged"), std::string::npos) << problem;
        EXPECT_EQ(guard.unsaidProblem(), "");
    }
    // A missing record with its previous copy beside it: the copy holds.
    std::filesystem::remove(record());
    EXPECT_EQ(this->guard().limit(Limit::DAILY_LOSS).inForce, 200);
}

TEST_F(GuardTest, GoOnsAreCountedPerDayAcrossSessions) {
    Guard guard = this->guard();
    EXPECT_EQ(guard.goOn(), 1);
    EXPECT_EQ(guard.goOn(), 2);
    ASSERT_TRUE(guard.save());
    Guard restarted = this->guard();
    EXPECT_EQ(restarted.goOnsToday(), 2);
    EXPECT_EQ(restarted.goOn(), 3);
    now = SUN_20_DEC;
    EXPECT_EQ(restarted.goOnsToday(), 0);
    EXPECT_EQ(restarted.goOn(), 1);
}

TEST_F(GuardTest, ARecordThatCannotBeWrittenIsSaidOnce) {
    std::filesystem::create_directories(record().string() + ".new");  // the temporary's place
    Guard guard = this->guard();
    guard.sessionPlayed(ledgerOf({{now, -5}}));
    EXPECT_FALSE(guard.save());
    EXPECT_NE(guard.unsaidProblem().find("could not be written"), std::string::npos);
    EXPECT_FALSE(guard.save());
    EXPECT_EQ(guard.unsaidProblem(), "");
    EXPECT_EQ(guard.dayLoss(), 5);
}

}  // namespace
}  // namespace veltrix::guard
