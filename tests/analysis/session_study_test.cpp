// The session study: short sessions counted by hand to ruin, goal and time under both stake
// plans; the house's 1/37 over many random sessions of every setting; the statistics on known
// values; and the same figures on any number of threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "named_cases.h"
#include "session_study.h"
#include "study_memory.h"

namespace veltrix::analysis {
namespace {

constexpr std::array<bool, CHANCE_PAIRS> RED_BLACK_ONLY{true, false, false};
constexpr std::array<bool, CHANCE_PAIRS> RN_AND_PM{true, true, false};
constexpr std::array<bool, CHANCE_PAIRS> ALL_PAIRS{true, true, true};

StudyStart martingalaStart(std::array<bool, CHANCE_PAIRS> chances) {
    StudyStart start;
    start.setting = {Progression::MARTINGALA, 1};
    start.settings.chances = chances;
    return start;
}

struct SessionCase {
    const char* name;
    std::array<bool, CHANCE_PAIRS> chances;
    SessionRules rules;
    std::vector<std::int32_t> spins;
    PlanOutcome system;  // end, net, turnover, spins, drawdown, largest stake
    PlanOutcome flat;
};
VELTRIX_NAMED_CASES(HandCountedSession, SessionCase);

// Martingala, rid 1: after two alike letters the system bets 1 against them, doubling after a
// loss or a zero:
//   1 R, 3 R -> 1 on black;  5 R loses it -> 2 on black;  7 R loses it -> 4 on black;
//   2 N wins the stake on black; 0 takes the stake and the ladder doubles it.
TEST_P(HandCountedSession, EndsAndMoneyOfBothPlans) {
    const SessionCase& c = GetParam();
    const SessionOutcome got = playSessionOn(martingalaStart(c.chances), c.rules, c.spins);
    const auto expectPlan = [](const PlanOutcome& got, const PlanOutcome& want, const char* plan) {
        EXPECT_EQ(got.end, want.end) << plan;
        EXPECT_EQ(got.net, want.net) << plan;
        EXPECT_EQ(got.turnover, want.turnover) << plan;
        EXPECT_EQ(got.spins, want.spins) << plan;
        EXPECT_EQ(got.drawdown, want.drawdown) << plan;
        EXPECT_EQ(got.largestStake, want.largestStake) << plan;
    };
    expectPlan(got[0], c.system, "system");
    expectPlan(got[1], c.flat, "flat");
}

constexpr auto RUIN = SessionEnd::RUIN;
constexpr auto GOAL = SessionEnd::GOAL;
constexpr auto TIME = SessionEnd::TIME;

INSTANTIATE_TEST_SUITE_P(
    Study, HandCountedSession,
    ::testing::Values(
        // The 2 on black after the first loss cannot be covered by the 1 left; flat's 1 can.
        SessionCase{"RuinBeforeTheSpinNotCovered",
                    RED_BLACK_ONLY,
                    {2, 0, 4},
                    {1, 3, 5, 7},
                    {RUIN, -1, 1, 3, 1, 1},
                    {TIME, -2, 2, 4, 2, 1}},
        // A stake equal to the money left is covered.
        SessionCase{"StakeEqualToTheMoneyLeftIsCovered",
                    RED_BLACK_ONLY,
                    {3, 0, 4},
                    {1, 3, 5, 7},
                    {TIME, -3, 3, 4, 3, 2},
                    {TIME, -2, 2, 4, 2, 1}},
        // The winning spin counts among the spins played.
        SessionCase{"GoalOnTheWinningSpin",
                    RED_BLACK_ONLY,
                    {100, 1, 10},
                    {1, 3, 2, 4, 6},
                    {GOAL, 1, 1, 3, 0, 1},
                    {GOAL, 1, 1, 3, 0, 1}},
        // The doubled stake wins back the zero's loss and one more; flat only gets even.
        SessionCase{"TimeAfterAZero",
                    RED_BLACK_ONLY,
                    {100, 0, 4},
                    {1, 3, 0, 2},
                    {TIME, 1, 3, 4, 1, 2},
                    {TIME, 0, 2, 4, 1, 1}},
        // Two pairs at once: red/black and passe/manque both bet 1, lose, bet 2 and win.
        SessionCase{"TwoPairsSummed",
                    RN_AND_PM,
                    {100, 0, 5},
                    {1, 3, 5, 20, 0},
                    {TIME, 2, 6, 5, 2, 2},
                    {TIME, 0, 4, 5, 2, 1}},
        // Each plan ends on its own: the system reaches the goal, flat plays on to time.
        SessionCase{"EachPlanEndsOnItsOwn",
                    RED_BLACK_ONLY,
                    {100, 1, 4},
                    {1, 3, 0, 2},
                    {GOAL, 1, 3, 4, 1, 2},
                    {TIME, 0, 2, 4, 1, 1}}),
    veltrix::test::caseName);

// Flat against a count by hand over a longer run on all three pairs: a unit on every side the
// system advises, won or lost as the system's own bet on that side.
TEST(FlatPlan, CountsOneUnitPerAdvisedSide) {
    // 1 R M O, 3 R M O: all three advise a unit against the run. 5 R M O: the three lose;
    // 20 N P E: the three win; after it no run, so 7 R M O is not bet; after 9 R M O the three
    // advise again, and 0 takes all three.
    const std::vector<std::int32_t> spins{1, 3, 5, 20, 7, 9, 0};
    const SessionOutcome got = playSessionOn(martingalaStart(ALL_PAIRS), {1000, 0, 7}, spins);
    EXPECT_EQ(got[1].end, TIME);
    EXPECT_EQ(got[1].net, -3 + 3 - 3);
    EXPECT_EQ(got[1].turnover, 3 + 3 + 3);
    EXPECT_EQ(got[1].drawdown, 3);
    EXPECT_EQ(got[1].largestStake, 1);
}

// d = net + turnover / 37 has expectation 0 for any plan and any stopping by ruin, goal or time:
// every bet is even money that a zero loses whole.
TEST(StudyLaw, HouseTakesOneThirtySeventhOfTheTurnoverUnderEverySetting) {
    constexpr std::uint64_t SESSIONS = 600;
    for (const Progression progression : {Progression::IMBATTIBILE, Progression::MARTINGALA}) {
        for (std::int32_t rid = Engine::RID_MIN; rid <= Engine::RID_MAX; ++rid) {
            StudySetup setup;
            setup.start.setting = {progression, rid};
            setup.start.settings.chances = ALL_PAIRS;
            setup.rules = {500, 40, 150};
            setup.spins = StudySpins::random(20240611);
            for (const std::size_t plan : {std::size_t{0}, std::size_t{1}}) {
                if (plan == 1 && !(progression == Progression::MARTINGALA && rid == 1)) continue;
                double sum = 0, squares = 0;
                for (std::uint64_t k = 0; k < SESSIONS; ++k) {
                    const PlanOutcome o = playSession(setup, k)[plan];
                    const double d = static_cast<double>(o.net) + o.turnover / 37.0;
                    sum += d;
                    squares += d * d;
                }
                const double mean = sum / SESSIONS;
                const double sd = std::sqrt((squares - SESSIONS * mean * mean) / (SESSIONS - 1));
                EXPECT_LE(std::abs(mean), 3.3 * sd / std::sqrt(double{SESSIONS}))
                    << settingName(setup.start.setting) << (plan == 0 ? " system" : " flat");
            }
        }
    }
}

TEST(StudyStatistics, WilsonIntervalOnKnownValues) {
    struct Known {
        std::uint64_t x, n;
        double low, high;
    };
    for (const Known& k : {Known{5, 10, 0.2365931, 0.7634069}, Known{0, 10, 0.0, 0.2775328},
                           Known{10, 10, 0.7224672, 1.0}, Known{1, 1, 0.2065493, 1.0}}) {
        const Proportion p = wilsonInterval(k.x, k.n);
        EXPECT_DOUBLE_EQ(p.p, static_cast<double>(k.x) / static_cast<double>(k.n));
        EXPECT_NEAR(p.low, k.low, 1e-7) << k.x << "/" << k.n;
        EXPECT_NEAR(p.high, k.high, 1e-7) << k.x << "/" << k.n;
    }
    const Proportion none = wilsonInterval(0, 0);
    EXPECT_EQ(none.low, 0.0);
    EXPECT_EQ(none.high, 0.0);
}

TEST(StudyStatistics, NearestRankPercentiles) {
    const std::vector<Amount> sorted{15, 20, 35, 40, 50};
    EXPECT_EQ(nearestRank(sorted, 5), 15);   // rank ceil(0.25) = 1
    EXPECT_EQ(nearestRank(sorted, 30), 20);  // rank ceil(1.5) = 2
    EXPECT_EQ(nearestRank(sorted, 40), 20);  // rank 2 exactly
    EXPECT_EQ(nearestRank(sorted, 50), 35);  // rank ceil(2.5) = 3
    EXPECT_EQ(nearestRank(sorted, 95), 50);  // rank ceil(4.75) = 5
    EXPECT_EQ(nearestRank(sorted, 100), 50);
    EXPECT_EQ(nearestRank(std::vector<Amount>{-7}, 5), -7);
}

TEST(StudyStatistics, FiguresOfAFewSessions) {
    PlanStudy study;
    study.add({GOAL, 10, 20, 5, 0, 4});
    study.add({RUIN, -30, 60, 9, 30, 16});
    study.add({TIME, 2, 10, 12, 3, 2});
    const PlanFigures f = study.figures();
    EXPECT_EQ(f.goal, 1U);
    EXPECT_EQ(f.ruin, 1U);
    EXPECT_EQ(f.time, 1U);
    EXPECT_DOUBLE_EQ(f.meanNet, -6.0);
    // sd of 10, -30, 2 is sqrt(448): the interval is mean +- z * sqrt(448 / 3)
    EXPECT_NEAR(f.meanNetHigh - f.meanNet, STUDY_Z * std::sqrt(448.0 / 3), 1e-9);
    EXPECT_EQ(f.netP05, -30);
    EXPECT_EQ(f.netMedian, 2);
    EXPECT_EQ(f.netP95, 10);
    EXPECT_DOUBLE_EQ(f.meanSpins, 26.0 / 3);
    EXPECT_DOUBLE_EQ(*f.netPercent, -1800.0 / 90);
    EXPECT_EQ(f.drawdownP95, 30);
    EXPECT_EQ(f.largestStake, 16);

    PlanStudy one;
    one.add({TIME, 5, 5, 3, 0, 1});
    const PlanFigures single = one.figures();
    EXPECT_EQ(single.meanNetLow, 5.0);
    EXPECT_EQ(single.meanNetHigh, 5.0);
}

std::string csvOf(const StudyResult& result) {
    return studyCsvRows(result.setting, planRows(result));
}

TEST(StudyRunner, SameFiguresOnAnyNumberOfThreads) {
    StudySetup setup;
    setup.start = martingalaStart(ALL_PAIRS);
    setup.rules = {200, 30, 120};
    setup.spins = StudySpins::random(7);
    setup.sessions = 1500;  // several blocks, the last one short
    const std::optional<StudyResult> one = runStudy(setup, 1);
    const std::optional<StudyResult> three = runStudy(setup, 3);
    ASSERT_TRUE(one && three);
    EXPECT_EQ(csvOf(*one), csvOf(*three));
    EXPECT_EQ(one->plans[0].nets(), three->plans[0].nets());
    EXPECT_EQ(one->plans[0].sessions(), 1500U);
    // Each session k as playSession gives it.
    EXPECT_EQ(one->plans[1].nets()[1234], playSession(setup, 1234)[1].net);
}

TEST(StudyRunner, ReportsProgressAndStopsWhenCancelled) {
    StudySetup setup;
    setup.start = martingalaStart(RED_BLACK_ONLY);
    setup.rules = {100, 0, 10};
    setup.sessions = 700;
    StudyControl control;
    ASSERT_TRUE(runStudy(setup, 2, &control));
    EXPECT_EQ(control.done.load(), 700U);
    control.cancel = true;
    EXPECT_FALSE(runStudy(setup, 2, &control));
}

// Permanence windows: session k plays its own window, from a fresh table.
// A study whose figures pass the memory there is is refused before anything is allocated, saying
// what they need; at the ceiling or without one it runs. 16 bytes a session and plan.
TEST(StudyMemory, RefusedPastTheCeilingSayingWhatWasNeeded) {
    struct Case {
        std::uint64_t sessions;
        std::size_t plans;
        std::optional<std::uint64_t> ceiling;
        std::string needs;  // empty: not refused
    };
    for (const Case& test : {
             Case{100'000'000, 9, 14'400'000'000 - 1,
                  "100000000 sessions under 9 plans keeps 14.4 GB"},
             Case{100'000'000, 9, 14'400'000'000, ""},
             Case{100'000'000, 9, std::nullopt, ""},
             Case{1, 1, 15, "1 session under 1 plan keeps 16 bytes"},
             Case{62'500, 2, 1'999'999, "62500 sessions under 2 plans keeps 2.0 MB"},
             // Past the 64-bit range the need counts as the largest value, still refused.
             Case{std::uint64_t{1} << 62, 9, std::uint64_t{1} << 63,
                  "4611686018427387904 sessions"},
         }) {
        SCOPED_TRACE(test.sessions);
        if (test.needs.empty()) {
            EXPECT_NO_THROW(checkStudyMemory(test.sessions, test.plans, test.ceiling));
            continue;
        }
        try {
            checkStudyMemory(test.sessions, test.plans, test.ceiling);
            ADD_FAILURE() << "not refused";
        } catch (const StudyMemoryError& error) {
            const std::string text = error.what();
            EXPECT_EQ(text.rfind("out of memory: a study of " + test.needs, 0), 0U) << text;
            EXPECT_NE(text.find("; run fewer sessions or fewer plans"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(studyFiguresBytes(std::uint64_t{1} << 62, 9), UINT64_MAX);
}

TEST(StudySpinsTest, WindowsOfAPermanence) {
    std::vector<std::int8_t> permanence{1, 3, 5, 7, 1, 3, 2, 9, 9};
    StudySetup setup;
    setup.start = martingalaStart(RED_BLACK_ONLY);
    setup.rules = {100, 0, 4};
    setup.spins = StudySpins::windows(permanence, 4);
    EXPECT_EQ(setup.spins.windowCount(4), 2U);
    EXPECT_EQ(StudySpins::windows(permanence, 1).windowCount(4), 6U);
    EXPECT_EQ(setup.spins.windowCount(10), 0U);
    EXPECT_EQ(playSession(setup, 0)[0].net, -3);  // 1 3 5 7: lost 1 and 2
    EXPECT_EQ(playSession(setup, 1)[0].net, 1);   // 1 3 2 9: won 1
    EXPECT_THROW(playSession(setup, 2), std::out_of_range);
}

// "From here": the session's money counts from the end of the prelude, whose pending advice
// is the first bet.
TEST(StudyStartTest, FromTheStateOfAnOpenSession) {
    StudyStart start = martingalaStart(RED_BLACK_ONLY);
    for (const std::int32_t n : {1, 3, 5}) start.prelude.push_back({TableEvent::Kind::SPIN, n});
    // After 1 3 5 the system has lost 1 and bets 2 on black: 7 loses it, 2 wins 4.
    const SessionOutcome got = playSessionOn(start, {100, 0, 2}, std::vector<std::int32_t>{7, 2});
    EXPECT_EQ(got[0].net, -2 + 4);
    EXPECT_EQ(got[0].turnover, 6);
}

TEST(SessionRulesTest, NamesTheFieldOutOfRange) {
    struct Bad {
        SessionRules rules;
        std::string_view field;
    };
    for (const Bad& bad :
         {Bad{{0, 0, 1}, "bankroll"}, Bad{{SessionRules::BANKROLL_MAX + 1, 0, 1}, "bankroll"},
          Bad{{1, -1, 1}, "goal"}, Bad{{1, 0, 0}, "spins"},
          Bad{{1, 0, SessionRules::SPINS_MAX + 1}, "spins"}}) {
        const std::optional<FieldError> error = checkRules(bad.rules);
        ASSERT_TRUE(error) << bad.field;
        EXPECT_EQ(error->field, bad.field);
    }
    EXPECT_FALSE(checkRules({SessionRules::BANKROLL_MAX, 0, SessionRules::SPINS_MAX}));

    StudySetup setup;
    setup.rules = {0, 0, 10};
    setup.sessions = 1;
    EXPECT_THROW(runStudy(setup, 1), std::invalid_argument);
}

TEST(StudyTable, CsvRowsUnderTheHeader) {
    PlanStudy system, flat;
    system.add({GOAL, 10, 20, 5, 0, 4});
    const std::vector<PlanRow> planRows{{StakePlan::SYSTEM, system.figures()},
                                        {StakePlan::FLAT, flat.figures()}};
    const std::string rows = studyCsvRows({Progression::IMBATTIBILE, 3}, planRows);
    // law_mean_net last: -20 / 37 staked on average.
    EXPECT_EQ(rows,
              "imbattibile,3,system,1,1,0,0,1.0000,0.2065,1.0000,0.0000,0.0000,0.7935,10.00,"
              "10.00,10.00,10,10,10,5.00,20.00,50.000,0.00,0,4,-0.54\n"
              "imbattibile,3,flat,0,0,0,0,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.00,0.00,"
              "0.00,0,0,0,0.00,0.00,,0.00,0,0,0.00\n");
    EXPECT_EQ(std::count(STUDY_CSV_HEADER.begin(), STUDY_CSV_HEADER.end(), ','),
              std::count(rows.begin(), rows.begin() + static_cast<long>(rows.find('\n')), ','));
}

// The window shows figureTexts; the tool prints the row: each text must be its column's cell.
TEST(StudyTable, FigureTextsAreTheCellsOfTheirColumns) {
    PlanStudy system;
    system.add({GOAL, 10, 20, 5, 0, 4});
    system.add({RUIN, -30, 60, 9, 30, 16});
    system.add({TIME, 2, 10, 12, 3, 2});
    system.add({TIME, -1, 7, 12, 1, 1});
    const PlanFigures figures = system.figures();
    const PlanFigureTexts t = figureTexts(figures);
    const std::vector<PlanRow> planRows{{StakePlan::SYSTEM, figures},
                                        {StakePlan::FLAT, PlanFigures{}}};
    const std::string rows = studyCsvRows({Progression::MARTINGALA, 2}, planRows);

    const auto cellsOf = [](std::string_view line) {
        std::vector<std::string> cells;
        for (std::size_t comma = line.find(','); comma != std::string_view::npos;
             comma = line.find(',')) {
            cells.emplace_back(line.substr(0, comma));
            line.remove_prefix(comma + 1);
        }
        cells.emplace_back(line);
        return cells;
    };
    const std::vector<std::string> names =
        cellsOf(STUDY_CSV_HEADER.substr(0, STUDY_CSV_HEADER.size() - 1));
    const std::vector<std::string> cells =
        cellsOf(std::string_view(rows).substr(0, rows.find('\n')));
    ASSERT_EQ(cells.size(), names.size());
    const std::pair<const char*, const std::string*> columns[] = {
        {"sessions", &t.sessions},
        {"goal", &t.goal},
        {"ruin", &t.ruin},
        {"time", &t.time},
        {"p_goal", &t.pGoal},
        {"p_goal_low", &t.pGoalLow},
        {"p_goal_high", &t.pGoalHigh},
        {"p_ruin", &t.pRuin},
        {"p_ruin_low", &t.pRuinLow},
        {"p_ruin_high", &t.pRuinHigh},
        {"mean_net", &t.meanNet},
        {"mean_net_low", &t.meanNetLow},
        {"mean_net_high", &t.meanNetHigh},
        {"net_p05", &t.netP05},
        {"net_median", &t.netMedian},
        {"net_p95", &t.netP95},
        {"mean_spins", &t.meanSpins},
        {"mean_turnover", &t.meanTurnover},
        {"net_pct", &t.netPercent},
        {"mean_drawdown", &t.meanDrawdown},
        {"drawdown_p95", &t.drawdownP95},
        {"largest_stake", &t.largestStake},
        {"law_mean_net", &t.lawMeanNet}};
    for (const auto& [name, text] : columns) {
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        EXPECT_EQ(cells[static_cast<std::size_t>(at - names.begin())], *text) << name;
    }
    EXPECT_EQ(t.meanNet, "-4.75");
    EXPECT_EQ(t.netPercent, "-19.588");  // -19 of 97 staked
    EXPECT_EQ(t.lawMeanNet, "-0.66");    // 97 / 4 staked on average, 1/37 of it lost
    // Not a column: the share of sessions that ran out of time, written as the other shares.
    const Proportion time = wilsonInterval(2, 4);
    EXPECT_EQ(t.pTime, "0.5000");
    EXPECT_EQ(figures.pTime.low, time.low);
    EXPECT_EQ(t.pTimeLow, "0.1500");
    EXPECT_EQ(t.pTimeHigh, "0.8500");

    const PlanFigureTexts none = figureTexts(PlanFigures{});
    EXPECT_EQ(none.netPercent, "");  // nothing staked
    EXPECT_EQ(none.pTime, "0.0000");
}

TEST(StudyHistogram, WholeBinsCoverEveryValue) {
    const HistogramBins bins = histogramBins(-10, 9, 7);  // 20 units over 7 bins: width 3
    EXPECT_EQ(bins.width, 3);
    EXPECT_EQ(bins.count, 7U);
    const std::vector<Amount> values{-10, -8, -7, 0, 9, 9};
    const std::vector<std::uint64_t> counts = histogramCounts(bins, values);
    EXPECT_EQ(counts, (std::vector<std::uint64_t>{2, 1, 0, 1, 0, 0, 2}));
    EXPECT_EQ(histogramBins(5, 5, 40).count, 1U);
}

}  // namespace
}  // namespace veltrix::analysis
