// The classic stake plans counted by hand: each plan's stakes over a run of wins, losses and
// zeros, under a table maximum; Labouchère's line and Oscar's series step by step; the plans in a
// session of the engine, to ruin; and the house's 1/37 under every plan.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "named_cases.h"
#include "session_study.h"
#include "stake_plans.h"

namespace veltrix::analysis {
namespace {

constexpr Amount NO_CAP = TABLE_MAX_LIMIT;

// The stakes a plan puts on the table for one pair over `outcomes`: W a win, L a loss, Z a zero,
// which loses the stake like a loss. Each is the plan's stake capped at `cap`.
std::vector<Amount> placedStakes(StakePlan plan, Amount cap, std::string_view outcomes) {
    PairStake state = startingStake(plan);
    std::vector<Amount> placed;
    for (const char outcome : outcomes) {
        const Amount stake = std::min(stakeOf(state), cap);
        placed.push_back(stake);
        settleStake(state, outcome == 'W', stake);
    }
    return placed;
}

struct StakeCase {
    const char* name;
    StakePlan plan;
    Amount cap;
    const char* outcomes;
    std::vector<Amount> placed;
};
VELTRIX_NAMED_CASES(HandCountedStakes, StakeCase);

TEST_P(HandCountedStakes, StakesOfEachBet) {
    const StakeCase& c = GetParam();
    EXPECT_EQ(placedStakes(c.plan, c.cap, c.outcomes), c.placed) << c.outcomes;
}

INSTANTIATE_TEST_SUITE_P(
    StakePlans, HandCountedStakes,
    ::testing::Values(
        StakeCase{"FlatAlwaysOne", StakePlan::FLAT, NO_CAP, "LZWL", {1, 1, 1, 1}},
        StakeCase{"MartingaleDoublesOnLossAndZero",
                  StakePlan::MARTINGALE,
                  NO_CAP,
                  "LZLWL",
                  {1, 2, 4, 8, 1}},
        // The table takes 4 at most; the plan goes on doubling its own stake behind it.
        StakeCase{"MartingaleUnderTheTableMaximum",
                  StakePlan::MARTINGALE,
                  4,
                  "LLLLWL",
                  {1, 2, 4, 4, 4, 1}},
        StakeCase{
            "DalembertNeverBelowOne", StakePlan::DALEMBERT, NO_CAP, "LZWWWL", {1, 2, 3, 2, 1, 1}},
        StakeCase{"DalembertUnderTheTableMaximum", StakePlan::DALEMBERT, 2, "LLLW", {1, 2, 2, 2}},
        // 1 1 2 3 5: a step forward a loss; two back a win, never before the first.
        StakeCase{"FibonacciTwoStepsBackAWin",
                  StakePlan::FIBONACCI,
                  NO_CAP,
                  "LLLZWWW",
                  {1, 1, 2, 3, 5, 2, 1}},
        StakeCase{"ParoliBackToOneAfterTheThirdWin",
                  StakePlan::PAROLI,
                  NO_CAP,
                  "WWWWLW",
                  {1, 2, 4, 1, 2, 1}},
        StakeCase{"ParoliZeroEndsTheRun", StakePlan::PAROLI, NO_CAP, "WZW", {1, 2, 1}},
        StakeCase{"OneThreeTwoSixInTurn",
                  StakePlan::ONE_THREE_TWO_SIX,
                  NO_CAP,
                  "WWWWWLW",
                  {1, 3, 2, 6, 1, 3, 1}},
        StakeCase{"OneThreeTwoSixUnderTheTableMaximum",
                  StakePlan::ONE_THREE_TWO_SIX,
                  2,
                  "WWWW",
                  {1, 2, 2, 2}},
        // Three lost leave the series at -3; a win of 1 rises to 2, which then would bring it
        // to +1 at most: the 2 brings it to 0, so the next stake is 1 again.
        StakeCase{
            "OscarNeverPastPlusOne", StakePlan::OSCAR, NO_CAP, "LLZWWWW", {1, 1, 1, 1, 2, 1, 1}},
        // 1 2 3 4: 5; lost, 1 2 3 4 5: 6; won, 2 3 4: 6; won, 3: 3; lost, 3 3: 6; won: a new
        // line, 5.
        StakeCase{"LabouchereFirstPlusLast",
                  StakePlan::LABOUCHERE,
                  NO_CAP,
                  "LWWLWL",
                  {5, 6, 6, 3, 6, 5}}),
    veltrix::test::caseName);

TEST(LabouchereLine, StepByStep) {
    LabouchereStake line;
    const auto numbers = [&line] {
        return std::vector<Amount>(line.line().begin(), line.line().end());
    };
    EXPECT_EQ(numbers(), (std::vector<Amount>{1, 2, 3, 4}));
    EXPECT_EQ(line.stake(), 5);
    line.lost(5);
    EXPECT_EQ(numbers(), (std::vector<Amount>{1, 2, 3, 4, 5}));
    EXPECT_EQ(line.stake(), 6);
    line.won(6);
    EXPECT_EQ(numbers(), (std::vector<Amount>{2, 3, 4}));
    line.won(6);
    EXPECT_EQ(numbers(), (std::vector<Amount>{3}));
    EXPECT_EQ(line.stake(), 3);  // the only number
    line.lost(3);
    EXPECT_EQ(numbers(), (std::vector<Amount>{3, 3}));
    line.won(6);  // crossed out whole: a new line
    EXPECT_EQ(numbers(), (std::vector<Amount>{1, 2, 3, 4}));
}

// Under a table maximum of 3 the larger stakes are capped: a loss writes the 3 lost, a win takes
// the 3 won off the line from its end, as far as it goes; the line still sums to what is to win.
TEST(LabouchereLine, CappedStakes) {
    LabouchereStake line;
    const auto numbers = [&line] {
        return std::vector<Amount>(line.line().begin(), line.line().end());
    };
    line.lost(3);  // stake 5
    EXPECT_EQ(numbers(), (std::vector<Amount>{1, 2, 3, 4, 3}));
    line.won(3);  // stake 4
    EXPECT_EQ(numbers(), (std::vector<Amount>{1, 2, 3, 4}));
    line.won(3);  // stake 5
    EXPECT_EQ(numbers(), (std::vector<Amount>{1, 2, 3, 1}));
    line.won(2);  // stake 2, not capped: the first and the last crossed out
    EXPECT_EQ(numbers(), (std::vector<Amount>{2, 3}));
    line.won(3);  // stake 5: the 3 at the end goes, the 2 is still to win
    EXPECT_EQ(numbers(), (std::vector<Amount>{2}));
}

TEST(OscarSeries, StepByStep) {
    struct Step {
        bool won;
        Amount series, next;  // after the bet
    };
    OscarStake oscar;
    const Step steps[] = {{false, -1, 1}, {false, -2, 1}, {true, -1, 2},
                          {false, -3, 2}, {true, -1, 2},  {true, 0, 1}};
    // The last win brings the series to +1: it ends, and the next starts from 0 at 1.
    for (const Step& step : steps) {
        if (step.won) {
            oscar.won(oscar.stake());
        } else {
            oscar.lost(oscar.stake());
        }
        EXPECT_EQ(oscar.series, step.series);
        EXPECT_EQ(oscar.stake(), step.next);
    }
}

TEST(PlanNames, ReadAndRefused) {
    for (const StakePlan plan : ALL_PLANS) EXPECT_EQ(planNamed(planName(plan)), plan);
    const auto parsed = parsePlanList("1326,system,labouchere");
    ASSERT_TRUE(std::holds_alternative<std::vector<StakePlan>>(parsed));
    EXPECT_EQ(std::get<std::vector<StakePlan>>(parsed),
              (std::vector<StakePlan>{StakePlan::ONE_THREE_TWO_SIX, StakePlan::SYSTEM,
                                      StakePlan::LABOUCHERE}));
    // Names in any case of ASCII letters, as the command line's other words.
    const auto anyCase = parsePlanList("FLAT,Oscar,sYsTeM");
    ASSERT_TRUE(std::holds_alternative<std::vector<StakePlan>>(anyCase));
    EXPECT_EQ(std::get<std::vector<StakePlan>>(anyCase),
              (std::vector<StakePlan>{StakePlan::FLAT, StakePlan::OSCAR, StakePlan::SYSTEM}));
    for (const auto& [list, problem] :
         {std::pair{"",
                    "no plan given; name one or more of system,flat,martingale,dalembert,"
                    "fibonacci,labouchere,paroli,oscar,1326"},
          std::pair{"flat,Martingal",
                    "\"Martingal\" is not a plan; name one or more of "
                    "system,flat,martingale,dalembert,fibonacci,labouchere,"
                    "paroli,oscar,1326"},
          std::pair{"flat,,oscar",
                    "\"\" is not a plan; name one or more of system,flat,"
                    "martingale,dalembert,fibonacci,labouchere,paroli,oscar,"
                    "1326"},
          std::pair{"oscar,", "the list ends in a comma"},
          std::pair{"oscar,flat,oscar", "\"oscar\" is named twice"},
          std::pair{"oscar,flat,OSCAR", "\"oscar\" is named twice"}}) {
        const auto refused = parsePlanList(list);
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << list;
        EXPECT_EQ(std::get<std::string>(refused), problem);
    }
}

// In a session of the engine under martingala rid 1 on red/black alone: 1 R, 3 R bring a bet on
// black; 5 R and 7 R lose it, 0 takes it, 2 N wins it. Every plan bets those four times.
const std::vector<std::int32_t> LOSS_LOSS_ZERO_WIN{1, 3, 5, 7, 0, 2};

struct SessionCase {
    const char* name;
    StakePlan plan;
    Amount tableMax;
    Amount bankroll;
    PlanOutcome want;  // end, net, turnover, spins, drawdown, largest stake
};
VELTRIX_NAMED_CASES(HandCountedPlanSession, SessionCase);

TEST_P(HandCountedPlanSession, EndAndMoney) {
    const SessionCase& c = GetParam();
    StudyStart start;
    start.setting = {Progression::MARTINGALA, 1};
    start.settings.chances = {true, false, false};
    start.settings.tableMax = c.tableMax;
    const StakePlan plans[] = {c.plan};
    const PlanOutcome got = playSessionOn(start, {c.bankroll, 0, 6}, LOSS_LOSS_ZERO_WIN,
                                          plans)[static_cast<std::size_t>(c.plan)];
    EXPECT_EQ(got.end, c.want.end);
    EXPECT_EQ(got.net, c.want.net);
    EXPECT_EQ(got.turnover, c.want.turnover);
    EXPECT_EQ(got.spins, c.want.spins);
    EXPECT_EQ(got.drawdown, c.want.drawdown);
    EXPECT_EQ(got.largestStake, c.want.largestStake);
}

constexpr auto TIME = SessionEnd::TIME;
constexpr auto RUIN = SessionEnd::RUIN;

INSTANTIATE_TEST_SUITE_P(
    StakePlans, HandCountedPlanSession,
    ::testing::Values(
        // 1 1 1 1: -3 + 1.
        SessionCase{"Flat", StakePlan::FLAT, NO_CAP, 1000, {TIME, -2, 4, 6, 3, 1}},
        // 1 2 4 8: the plain doubling martingale, as the system's martingala at rid 1.
        SessionCase{"Martingale", StakePlan::MARTINGALE, NO_CAP, 1000, {TIME, 1, 15, 6, 7, 8}},
        SessionCase{"System", StakePlan::SYSTEM, NO_CAP, 1000, {TIME, 1, 15, 6, 7, 8}},
        // 1 2 4 4: the table maximum caps the last, won, stake.
        SessionCase{"MartingaleCapped", StakePlan::MARTINGALE, 4, 1000, {TIME, -3, 11, 6, 7, 4}},
        // 1 2 lost leave 3 of 6; the 4 due cannot be covered before the zero.
        SessionCase{"MartingaleRuined", StakePlan::MARTINGALE, NO_CAP, 6, {RUIN, -3, 3, 4, 3, 2}},
        // 1 2 3 4: -6 + 4.
        SessionCase{"Dalembert", StakePlan::DALEMBERT, NO_CAP, 1000, {TIME, -2, 10, 6, 6, 4}},
        // 1 2 lost, 3 covered by the 3 left and taken by the zero, then nothing left.
        SessionCase{"DalembertRuined", StakePlan::DALEMBERT, NO_CAP, 6, {RUIN, -6, 6, 5, 6, 3}},
        // 1 1 2 3: -4 + 3.
        SessionCase{"Fibonacci", StakePlan::FIBONACCI, NO_CAP, 1000, {TIME, -1, 7, 6, 4, 3}},
        // 5 6 7 lost, 8 won: -18 + 8.
        SessionCase{"Labouchere", StakePlan::LABOUCHERE, NO_CAP, 1000, {TIME, -10, 26, 6, 18, 8}},
        // 4 4 4 4 under the table maximum: -12 + 4.
        SessionCase{"LabouchereCapped", StakePlan::LABOUCHERE, 4, 1000, {TIME, -8, 16, 6, 12, 4}},
        // 5 lost leaves 1 of 6: the 6 due is ruin.
        SessionCase{"LabouchereRuined", StakePlan::LABOUCHERE, NO_CAP, 6, {RUIN, -5, 5, 3, 5, 5}},
        SessionCase{"Paroli", StakePlan::PAROLI, NO_CAP, 1000, {TIME, -2, 4, 6, 3, 1}},
        SessionCase{"Oscar", StakePlan::OSCAR, NO_CAP, 1000, {TIME, -2, 4, 6, 3, 1}},
        SessionCase{
            "OneThreeTwoSix", StakePlan::ONE_THREE_TWO_SIX, NO_CAP, 1000, {TIME, -2, 4, 6, 3, 1}}),
    veltrix::test::caseName);

// The named plans read only the sides advised, which the progression and its track bar do not
// change: their sessions are the same under every setting, which is why a sweep prints them once.
TEST(NamedPlans, SameSessionsUnderEverySetting) {
    StudySetup setup;
    setup.start.settings.chances = {true, true, true};
    setup.rules = {300, 25, 150};
    setup.spins = StudySpins::random(77);
    setup.plans.assign(ALL_PLANS.begin(), ALL_PLANS.end());
    for (std::uint64_t k = 0; k < 40; ++k) {
        setup.start.setting = {Progression::MARTINGALA, 1};
        const SessionOutcome first = playSession(setup, k);
        setup.start.setting = {Progression::IMBATTIBILE, 9};
        const SessionOutcome other = playSession(setup, k);
        for (const StakePlan plan : ALL_PLANS) {
            if (!isNamedPlan(plan)) continue;
            const auto at = static_cast<std::size_t>(plan);
            EXPECT_EQ(first[at].net, other[at].net) << planName(plan) << " session " << k;
            EXPECT_EQ(first[at].turnover, other[at].turnover) << planName(plan);
            EXPECT_EQ(first[at].end, other[at].end) << planName(plan);
        }
    }
}

// d = net + turnover / 37 has expectation 0 for every plan: each bet is even money that a zero
// loses whole, whatever the stakes and however the session stops.
TEST(StudyLaw, HouseTakesOneThirtySeventhUnderEveryPlan) {
    constexpr std::uint64_t SESSIONS = 1500;
    StudySetup setup;
    setup.start.setting = {Progression::MARTINGALA, 2};
    setup.start.settings.chances = {true, true, true};
    setup.start.settings.tableMax = 64;
    setup.rules = {400, 40, 150};
    setup.spins = StudySpins::random(31337);
    setup.plans.assign(ALL_PLANS.begin(), ALL_PLANS.end());
    std::array<double, STAKE_PLANS> sums{}, squares{};
    for (std::uint64_t k = 0; k < SESSIONS; ++k) {
        const SessionOutcome outcome = playSession(setup, k);
        for (std::size_t plan = 0; plan < STAKE_PLANS; ++plan) {
            const double d = static_cast<double>(outcome[plan].net) + outcome[plan].turnover / 37.0;
            sums[plan] += d;
            squares[plan] += d * d;
        }
    }
    for (std::size_t plan = 0; plan < STAKE_PLANS; ++plan) {
        const double mean = sums[plan] / SESSIONS;
        const double sd = std::sqrt((squares[plan] - SESSIONS * mean * mean) / (SESSIONS - 1));
        EXPECT_GT(sd, 0) << planName(ALL_PLANS[plan]);
        EXPECT_LE(std::abs(mean), 3.3 * sd / std::sqrt(double{SESSIONS}))
            << planName(ALL_PLANS[plan]);
    }
}

// The law's mean beside the sampled one, and the warning when the interval lies above it.
TEST(StudyLaw, WarnsWhenTheIntervalLeavesTheLawsMeanOut) {
    PlanStudy lucky;  // many small wins, the rare large loss not drawn
    for (int k = 0; k < 20; ++k) lucky.add({SessionEnd::GOAL, 10 + k % 3, 370, 30, 5, 16});
    const PlanFigures figures = lucky.figures();
    EXPECT_EQ(figures.lawMeanNet, -10.0);
    EXPECT_EQ(lawWarning(figures),
              "the sampled mean leaves out rare large losses: by the law of the game the mean is "
              "about -10.00; run more sessions");
    const std::vector<PlanRow> rows{{StakePlan::MARTINGALE, figures}};
    EXPECT_EQ(studyMarkdownNotes({Progression::MARTINGALA, 1}, rows),
              "- martingala rid 1, martingale: " + *lawWarning(figures) + "\n");

    PlanStudy honest;  // the interval holds -10
    for (int k = 0; k < 20; ++k)
        honest.add({SessionEnd::TIME, k % 2 == 0 ? 20 : -40, 370, 30, 5, 16});
    EXPECT_EQ(lawWarning(honest.figures()), std::nullopt);
    PlanStudy unlucky;  // more large losses drawn than their share: the words would be wrong
    for (int k = 0; k < 20; ++k) unlucky.add({SessionEnd::RUIN, -30 - k % 3, 370, 30, 30, 16});
    EXPECT_LT(unlucky.figures().meanNetHigh, unlucky.figures().lawMeanNet);
    EXPECT_EQ(lawWarning(unlucky.figures()), std::nullopt);
    EXPECT_EQ(lawWarning(PlanStudy().figures()), std::nullopt);
}

}  // namespace
}  // namespace veltrix::analysis
