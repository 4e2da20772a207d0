#pragma once
// A session study: many whole sessions at the table, each ended by ruin, goal or time, to show
// what following the advice risks. Every session is a Table of the engine with Memory::NONE,
// one apply per spin, so the systems run exactly as at the table; the stake plans asked for ride
// on the same spins: `system`, the advised stakes, `flat`, one unit on each advised side, and the
// classic progressions on the same sides (stake_plans.h).
//
//   StudySetup (start, rules, spins) -> playSession(setup, k)   one session, k = 0, 1, ...
//                                    -> runStudy(setup, jobs)    all of them, on threads
//   PlanStudy: what a plan's sessions add up to; merges with another block of sessions
//   PlanFigures: the figures of a row of the table (proportions with intervals, percentiles)
//
// Session k's spins depend on (seed, k) alone, or on window k of a permanence, and blocks of
// sessions merge in the order of k, so a study gives the same figures on any number of threads
// or machines.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine.h"
#include "obibase.h"
#include "stake_plans.h"
#include "study_control.h"
#include "study_rules.h"
#include "sweep.h"
#include "table.h"
#include "table_event.h"
#include "table_settings.h"

namespace veltrix::analysis {

inline constexpr std::string_view STUDY_CSV_HEADER =
    "progression,rid,plan,sessions,goal,ruin,time,p_goal,p_goal_low,p_goal_high,p_ruin,"
    "p_ruin_low,p_ruin_high,mean_net,mean_net_low,mean_net_high,net_p05,net_median,net_p95,"
    "mean_spins,mean_turnover,net_pct,mean_drawdown,drawdown_p95,largest_stake,law_mean_net\n";

// The two-sided 95 % normal quantile of the intervals.
inline constexpr double STUDY_Z = 1.959964;

// Tested in this order: ruin before a spin, goal after it, then time.
enum class SessionEnd : std::uint8_t { GOAL, RUIN, TIME };

// One plan's session.
struct PlanOutcome {
    SessionEnd end = SessionEnd::TIME;
    Amount net = 0;           // the real net result, pairs switched on summed
    Amount turnover = 0;      // every stake placed
    std::uint32_t spins = 0;  // played: the goal's spin counts, the one not covered does not
    Amount drawdown = 0;      // largest fall of the money left below its running peak
    Amount largestStake = 0;  // largest single stake placed
};
// By StakePlan; the plans not asked for are left as they start.
using SessionOutcome = std::array<PlanOutcome, STAKE_PLANS>;

// Where every session starts: a fresh table with the setting, or, "from here", the table after
// `prelude` (an open session's log) is replayed on it. The session's net result counts from
// there; the advice pending there is the first bet.
struct StudyStart {
    SweepSetting setting;    // progression and track bar
    TableSettings settings;  // chances and table maximum; the track bar is the setting's
    std::vector<TableEvent> prelude;
};

// The spins of the sessions: drawn at random, session k from its own stream derived from
// (seed, k); or cut from a permanence, session k from spin k * stride on, N spins each.
class StudySpins {
  public:
    static StudySpins random(std::uint64_t seed);
    // Each number 0..36. stride >= 1.
    static StudySpins windows(std::vector<std::int8_t> permanence, std::uint64_t stride);

    bool isRandom() const { return random_; }
    std::uint64_t seed() const { return seed_; }
    std::uint64_t stride() const { return stride_; }
    std::span<const std::int8_t> permanence() const { return permanence_; }
    // Whole windows of `spins` the permanence holds; 0 for random spins.
    std::uint64_t windowCount(std::uint32_t spins) const;

  private:
    bool random_ = true;
    std::uint64_t seed_ = 0;
    std::uint64_t stride_ = 1;
    std::vector<std::int8_t> permanence_;
};

// The seed of session k's stream.
std::uint64_t sessionSeed(std::uint64_t seed, std::uint64_t k);

struct StudySetup {
    StudyStart start;
    SessionRules rules;
    StudySpins spins = StudySpins::random(0);
    std::uint64_t sessions = 0;  // for windows, at most windowCount(rules.spins)
    // The plans to run, each once, in the order of the table's rows.
    std::vector<StakePlan> plans{DEFAULT_PLANS.begin(), DEFAULT_PLANS.end()};
};

// The table every session of a study starts from: the setting, after the prelude when there is
// one. Built once; each session plays on a copy of it. Throws std::out_of_range for a setting
// or prelude event out of range.
std::unique_ptr<Table> startingTable(const StudyStart& start);
// Session k of the study, from `origin`, the study's startingTable.
SessionOutcome playSession(const StudySetup& setup, const Table& origin, std::uint64_t k);
// The same, building the starting table for this session alone.
SessionOutcome playSession(const StudySetup& setup, std::uint64_t k);
// A session on the given spins from the start: what playSession runs, for tests.
SessionOutcome playSessionOn(const StudyStart& start, const SessionRules& rules,
                             std::span<const std::int32_t> spins,
                             std::span<const StakePlan> plans = DEFAULT_PLANS);

// The proportion x/n with its 95 % Wilson score interval; all 0 for n = 0.
struct Proportion {
    double p = 0, low = 0, high = 0;
};
Proportion wilsonInterval(std::uint64_t x, std::uint64_t n, double z = STUDY_Z);
// The value at rank ceil(percent * n / 100), 1-based, of the sorted `values`; 0 when empty.
Amount nearestRank(std::span<const Amount> sorted, std::uint32_t percent);

// The figures of one row of the table.
struct PlanFigures {
    std::uint64_t sessions = 0, goal = 0, ruin = 0, time = 0;
    Proportion pGoal, pRuin, pTime;
    double meanNet = 0, meanNetLow = 0, meanNetHigh = 0;
    Amount netP05 = 0, netMedian = 0, netP95 = 0;
    double meanSpins = 0, meanTurnover = 0;
    std::optional<double> netPercent;  // none when nothing was staked
    double meanDrawdown = 0;
    Amount drawdownP95 = 0;
    Amount largestStake = 0;
    // The law of the game's mean: -meanTurnover / 37. Every bet is even money that a zero loses
    // whole, so the mean net result is this whatever the plan and the stopping; it varies far
    // less than the sampled mean, which rare large losses make heavy-tailed.
    double lawMeanNet = 0;
};

// When the sampled mean's interval lies above the law's mean, what a player must read about it:
// "the sampled mean leaves out rare large losses: by the law of the game the mean is about
// -13700.25; run more sessions". None when the interval holds it or lies below it (more losses
// drawn than their share: the words would be wrong), or there are no sessions.
std::optional<std::string> lawWarning(const PlanFigures& figures);
// Those words around `lawMeans`, the law's mean of one plan or of several joined ("-1.00, -2.00").
std::string lawWarningText(std::string_view lawMeans);

// What one plan's sessions add up to: counts and exact sums, and each session's final net
// result and drawdown in the order of the sessions, for the percentiles and the histogram.
class PlanStudy {
  public:
    void add(const PlanOutcome& outcome);
    // `later`'s sessions after this one's: blocks of sessions merged in their order give what
    // one run over all of them gives.
    void merge(const PlanStudy& later);
    void reserve(std::size_t sessions);

    std::uint64_t sessions() const { return nets_.size(); }
    std::uint64_t ended(SessionEnd end) const { return ends_[static_cast<std::size_t>(end)]; }
    // Final net results in the order of the sessions.
    const std::vector<Amount>& nets() const { return nets_; }
    Amount largestStake() const { return largestStake_; }

    PlanFigures figures() const;

  private:
    std::array<std::uint64_t, 3> ends_{};
    std::uint64_t spins_ = 0;
    __extension__ using Wide = __int128;
    Wide netSum_ = 0, turnoverSum_ = 0, drawdownSum_ = 0;
    Amount largestStake_ = 0;
    std::vector<Amount> nets_, drawdowns_;
};

struct StudyResult {
    SweepSetting setting;
    std::array<PlanStudy, STAKE_PLANS> plans;  // by StakePlan; empty for a plan not run
    std::vector<StakePlan> order;              // the plans run, in the order of the rows
    const PlanStudy& of(StakePlan plan) const { return plans[static_cast<std::size_t>(plan)]; }
};

// All sessions of the study, on `jobs` threads (1 or more; fewer when threads cannot be
// started). Nothing when cancelled. The figures never depend on `jobs`. Throws
// std::invalid_argument for rules checkRules refuses, and StudyMemoryError (study_memory.h),
// which says what was needed, when the figures would pass the memory there is or memory runs
// out; rethrows the error of the first failed block of sessions.
std::optional<StudyResult> runStudy(const StudySetup& setup, unsigned jobs,
                                    StudyControl* control = nullptr);

// A row's figures as the table writes them, for a front end that shows them as the tool does.
// The time shares are not in the table; they are written as the other shares are.
struct PlanFigureTexts {
    std::string sessions, goal, ruin, time;
    std::string pGoal, pGoalLow, pGoalHigh, pRuin, pRuinLow, pRuinHigh, pTime, pTimeLow, pTimeHigh;
    std::string meanNet, meanNetLow, meanNetHigh;
    std::string netP05, netMedian, netP95;
    std::string meanSpins, meanTurnover;
    std::string netPercent;  // empty when nothing was staked
    std::string meanDrawdown, drawdownP95, largestStake;
    std::string lawMeanNet;
};
PlanFigureTexts figureTexts(const PlanFigures& figures);

// A row of the table: a plan and its figures.
struct PlanRow {
    StakePlan plan = StakePlan::SYSTEM;
    PlanFigures figures;
};
// The rows of a finished study, in the order its plans were asked for.
std::vector<PlanRow> planRows(const StudyResult& result);

// The rows of a setting, in the order given, under STUDY_CSV_HEADER.
std::string studyCsvRows(const SweepSetting& setting, std::span<const PlanRow> rows);
// The same table in Markdown: the header line, then rows from studyMarkdownRows.
std::string studyMarkdownHeader();
std::string studyMarkdownRows(const SweepSetting& setting, std::span<const PlanRow> rows);
// A Markdown list item for each row whose law warning holds, naming its setting and plan; empty
// when none does.
std::string studyMarkdownNotes(const SweepSetting& setting, std::span<const PlanRow> rows);

// Bins of a whole width from `low`, at most `most` of them, covering low..high: a histogram
// of final net results, each bin holding whole units.
struct HistogramBins {
    Amount low = 0;
    Amount width = 1;
    std::size_t count = 1;
};
HistogramBins histogramBins(Amount low, Amount high, std::size_t most);
// How many of `values` fall in each bin; values outside the bins are not counted.
std::vector<std::uint64_t> histogramCounts(const HistogramBins& bins,
                                           std::span<const Amount> values);

}  // namespace veltrix::analysis
