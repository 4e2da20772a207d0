// One session of a study: the table of the engine, one apply per spin, and the stake plans
// reading the money and the advice off it.

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "session_study.h"
#include "spin_cycle.h"
#include "stake_plans.h"
#include "table.h"
#include "wheel_draw.h"

namespace veltrix::analysis {

namespace {

// A plan's money while its session runs.
struct PlanRun {
    PlanOutcome outcome;
    Amount peak = 0;  // of the net result: the money left peaks with it
    bool open = true;

    // Before a spin: ruin when the spin's stakes cannot be covered.
    void checkCover(Amount staked, const SessionRules& rules) {
        if (open && staked > rules.bankroll + outcome.net) close(SessionEnd::RUIN);
    }
    // After a spin: its result, then the goal.
    void settle(Amount result, Amount staked, Amount largest, const SessionRules& rules) {
        if (!open) return;
        ++outcome.spins;
        // A spin with nothing staked leaves the money, and so the goal, as they were.
        if (staked == 0 && result == 0) return;
        outcome.net += result;
        outcome.turnover += staked;
        outcome.largestStake = std::max(outcome.largestStake, largest);
        peak = std::max(peak, outcome.net);
        outcome.drawdown = std::max(outcome.drawdown, peak - outcome.net);
        if (rules.goal > 0 && outcome.net >= rules.goal) close(SessionEnd::GOAL);
    }
    void close(SessionEnd end) {
        outcome.end = end;
        open = false;
    }
};

// The sums over the pairs switched on of what the system plan has won and staked.
struct Books {
    Amount net = 0;
    Amount turnover = 0;
};

Books booksOf(const Engine& engine, const std::array<bool, CHANCE_PAIRS>& chances) {
    Books books;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (!chances[pair]) continue;
        const ChanceSystem& system = engine.system(static_cast<ChancePair>(pair));
        books.net += system.net();
        books.turnover += system.turnover();
    }
    return books;
}

// A named plan's money and each pair's state under it.
struct NamedPlanRun : PlanRun {
    StakePlan plan = StakePlan::FLAT;
    std::array<PairStake, CHANCE_PAIRS> pairs;
    std::array<Amount, CHANCE_PAIRS> next{};    // each pair's stake as the plan asks it
    std::array<Amount, CHANCE_PAIRS> placed{};  // this spin's stakes, by pair
    Amount due = 0, largest = 0;

    // The stakes on the pairs that bet this spin, each capped at the table maximum.
    void stake(const std::array<bool, CHANCE_PAIRS>& bets, Amount tableMax,
               const SessionRules& rules) {
        due = largest = 0;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            if (!bets[pair]) continue;
            placed[pair] = std::min(next[pair], tableMax);
            due += placed[pair];
            largest = std::max(largest, placed[pair]);
        }
        checkCover(due, rules);
    }
    void settleBets(const std::array<bool, CHANCE_PAIRS>& bets,
                    const std::array<bool, CHANCE_PAIRS>& wins, const SessionRules& rules) {
        Amount result = 0;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            if (!bets[pair]) continue;
            result += wins[pair] ? placed[pair] : -placed[pair];
            next[pair] = settleStake(pairs[pair], wins[pair], placed[pair]);
        }
        settle(result, due, largest, rules);
    }
};

// The plans of a session beside the system's: every plan asked for but `system`. Each phase of
// a spin runs over the plans still open and says how many are left, so that a study of nine
// plans costs little more per spin than one of two.
class NamedPlans {
  public:
    explicit NamedPlans(std::span<const StakePlan> plans) {
        for (const StakePlan plan : plans) {
            if (plan == StakePlan::SYSTEM) continue;
            NamedPlanRun& run = runs_[open_++];
            run.plan = plan;
            run.pairs.fill(startingStake(plan));
            for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
                run.next[pair] = stakeOf(run.pairs[pair]);
        }
        count_ = open_;
    }
    std::size_t open() const { return open_; }

    void stake(const std::array<bool, CHANCE_PAIRS>& bets, bool anyBet, Amount tableMax,
               const SessionRules& rules) {
        if (!anyBet) return;  // nothing due: every plan covers it
        for (NamedPlanRun& run : active()) {
            if (!run.open) continue;
            run.stake(bets, tableMax, rules);
            if (!run.open) --open_;
        }
    }
    void settle(const std::array<bool, CHANCE_PAIRS>& bets, bool anyBet,
                const std::array<bool, CHANCE_PAIRS>& wins, const SessionRules& rules) {
        for (NamedPlanRun& run : active()) {
            if (!run.open) continue;
            if (anyBet) {
                run.settleBets(bets, wins, rules);
            } else {
                run.settle(0, 0, 0, rules);
            }
            if (!run.open) --open_;
        }
    }
    void collect(SessionOutcome& outcome) const {
        for (const NamedPlanRun& run : std::span(runs_).first(count_))
            outcome[static_cast<std::size_t>(run.plan)] = run.outcome;
    }

  private:
    std::span<NamedPlanRun> active() { return std::span(runs_).first(count_); }
    std::array<NamedPlanRun, STAKE_PLANS> runs_;
    std::size_t count_ = 0, open_ = 0;
};

template <typename NextSpin>
SessionOutcome play(const Table& origin, const SessionRules& rules,
                    std::span<const StakePlan> plans, NextSpin&& nextSpin) {
    Table table(origin, 0);
    const std::array<bool, CHANCE_PAIRS> chances = table.settings().chances;
    const Amount tableMax = table.settings().tableMax;
    SpinView quiet(SpinView::NO_ROW);
    PlanRun system;
    system.open = std::find(plans.begin(), plans.end(), StakePlan::SYSTEM) != plans.end();
    NamedPlans named(plans);
    const auto anyOpen = [&] { return system.open || named.open() > 0; };
    Books before = booksOf(table.engine(), chances);
    for (std::uint32_t spin = 0; spin < rules.spins; ++spin) {
        // As --reset-when-full does, but before the stakes are read: the RESET takes back the
        // advice, so nothing is staked on the spin after it.
        if (table.engine().carnetRows() >= Engine::CARNET_CAPACITY) table.RESET();
        Amount staked = 0, largest = 0;
        std::array<bool, CHANCE_PAIRS> bets{};
        bool anyBet = false;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            const auto& row = table.engine().system(static_cast<ChancePair>(pair)).currentRow();
            if (!chances[pair] || row.advised == 0) continue;
            bets[pair] = anyBet = true;
            staked += row.stake;
            largest = std::max(largest, row.stake);
        }
        system.checkCover(staked, rules);
        named.stake(bets, anyBet, tableMax, rules);
        if (!anyOpen()) break;

        table.applyDirect({TableEvent::Kind::SPIN, nextSpin()}, quiet);

        if (system.open) {
            const Books after = booksOf(table.engine(), chances);
            system.settle(after.net - before.net, after.turnover - before.turnover, largest, rules);
            before = after;
        }
        std::array<bool, CHANCE_PAIRS> wins{};
        for (std::size_t pair = 0; anyBet && pair < CHANCE_PAIRS; ++pair) {
            wins[pair] = bets[pair] &&
                         table.engine().system(static_cast<ChancePair>(pair)).lastSettlement() ==
                             Settlement::WON;
        }
        named.settle(bets, anyBet, wins, rules);
        if (!anyOpen()) break;
    }
    SessionOutcome outcome;
    outcome[static_cast<std::size_t>(StakePlan::SYSTEM)] = system.outcome;
    named.collect(outcome);
    return outcome;
}

}  // namespace

std::unique_ptr<Table> startingTable(const StudyStart& start) {
    TableSettings settings = start.settings;
    settings.rid = start.setting.rid;
    auto table =
        std::make_unique<Table>(start.setting.progression, settings, Table::Memory::NONE, 0);
    table->setWhenFull(Table::WhenFull::RESET);
    if (start.prelude.empty()) return table;
    SpinView quiet(SpinView::NO_ROW);
    for (const TableEvent& event : start.prelude) table->apply(event, quiet);
    // The study runs under its own setting, whatever the prelude ended with.
    table->applySettings(start.setting.progression, settings);
    return table;
}

StudySpins StudySpins::random(std::uint64_t seed) {
    StudySpins spins;
    spins.seed_ = seed;
    return spins;
}

StudySpins StudySpins::windows(std::vector<std::int8_t> permanence, std::uint64_t stride) {
    if (stride < 1) throw std::invalid_argument("a stride of 0 spins");
    StudySpins spins;
    spins.random_ = false;
    spins.stride_ = stride;
    spins.permanence_ = std::move(permanence);
    return spins;
}

std::uint64_t StudySpins::windowCount(std::uint32_t spins) const {
    if (random_ || spins == 0 || permanence_.size() < spins) return 0;
    return (permanence_.size() - spins) / stride_ + 1;
}

std::uint64_t sessionSeed(std::uint64_t seed, std::uint64_t k) {
    // splitmix64 at step k + 1 of a stream that starts at the seed: neighbouring sessions and
    // neighbouring seeds get unrelated streams.
    std::uint64_t z = seed + (k + 1) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

SessionOutcome playSession(const StudySetup& setup, const Table& origin, std::uint64_t k) {
    if (setup.spins.isRandom()) {
        WheelDraw draw(sessionSeed(setup.spins.seed(), k));
        return play(origin, setup.rules, setup.plans, [&draw] { return draw.next(); });
    }
    if (k >= setup.spins.windowCount(setup.rules.spins))
        throw std::out_of_range("no window of spins for this session");
    const std::int8_t* next = setup.spins.permanence().data() + k * setup.spins.stride();
    return play(origin, setup.rules, setup.plans, [&next] { return std::int32_t{*next++}; });
}

SessionOutcome playSession(const StudySetup& setup, std::uint64_t k) {
    return playSession(setup, *startingTable(setup.start), k);
}

SessionOutcome playSessionOn(const StudyStart& start, const SessionRules& rules,
                             std::span<const std::int32_t> spins,
                             std::span<const StakePlan> plans) {
    SessionRules bounded = rules;
    bounded.spins = static_cast<std::uint32_t>(std::min<std::size_t>(rules.spins, spins.size()));
    std::size_t at = 0;
    return play(*startingTable(start), bounded, plans, [&] { return spins[at++]; });
}

}  // namespace veltrix::analysis
