#pragma once
// The stake plans of a session study: `system`, the advised stakes as the engine computes them,
// and the plans players know by name, which stake on the sides the system advises at the moments
// it advises them, so that only the stake differs.
//
// Each named plan is one small type holding one pair's state: stake() is what the plan would bet
// now, won()/lost() step it after a bet of that pair was settled (a zero is a loss). A plan's
// state never moves on a spin its pair did not bet.
//
//   PairStake state = startingStake(StakePlan::FIBONACCI);   // 1
//   lost(state, 1); lost(state, 1);                          // 2
//   won(state, 2);                                           // 1

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "amounts.h"

namespace veltrix::analysis {

enum class StakePlan : std::uint8_t {
    SYSTEM,
    FLAT,
    MARTINGALE,
    DALEMBERT,
    FIBONACCI,
    LABOUCHERE,
    PAROLI,
    OSCAR,
    ONE_THREE_TWO_SIX,
};
inline constexpr std::size_t STAKE_PLANS = 9;
inline constexpr std::array<StakePlan, STAKE_PLANS> ALL_PLANS{
    StakePlan::SYSTEM,    StakePlan::FLAT,      StakePlan::MARTINGALE,
    StakePlan::DALEMBERT, StakePlan::FIBONACCI, StakePlan::LABOUCHERE,
    StakePlan::PAROLI,    StakePlan::OSCAR,     StakePlan::ONE_THREE_TWO_SIX};
// What a study runs unless told otherwise, in the order of its rows.
inline constexpr std::array<StakePlan, 2> DEFAULT_PLANS{StakePlan::SYSTEM, StakePlan::FLAT};

// "system", "flat", "martingale", "dalembert", "fibonacci", "labouchere", "paroli", "oscar",
// "1326".
std::string_view planName(StakePlan plan);
// The plan of a name in any case of ASCII letters ("FLAT", "Oscar").
std::optional<StakePlan> planNamed(std::string_view name);
// A list of plans to run, or what is wrong with it: empty, or a plan named twice.
std::optional<std::string> checkPlans(std::span<const StakePlan> plans);
// "system,flat,martingale": the plans in that order, or what is wrong with the list, naming the
// word that is not a plan ("\"marty\" is not a plan: system, flat, ..."), or as checkPlans.
std::variant<std::vector<StakePlan>, std::string> parsePlanList(std::string_view list);
// The plans joined by commas, as parsePlanList reads them.
std::string planListText(std::span<const StakePlan> plans);

// Whether the plan's stakes are its own: its sessions then do not depend on the progression or
// the track bar, which change the advised stakes alone.
constexpr bool isNamedPlan(StakePlan plan) {
    return plan != StakePlan::SYSTEM && plan != StakePlan::FLAT;
}

// One unit, always.
struct FlatStake {
    Amount stake() const { return 1; }
    void won(Amount) {}
    void lost(Amount) {}
};

// Doubles after a loss, back to 1 after a win.
struct MartingaleStake {
    Amount unit = 1;
    Amount stake() const { return unit; }
    void won(Amount) { unit = 1; }
    void lost(Amount);
};

// One more after a loss, one less after a win, never below 1.
struct DalembertStake {
    Amount unit = 1;
    Amount stake() const { return unit; }
    void won(Amount) { unit = unit > 1 ? unit - 1 : 1; }
    void lost(Amount) { ++unit; }
};

// The Fibonacci numbers 1, 1, 2, 3, 5, ...: a step forward after a loss, two back after a win,
// never before the first.
struct FibonacciStake {
    std::uint8_t step = 0;
    Amount stake() const;
    void won(Amount) { step = step > 2 ? static_cast<std::uint8_t>(step - 2) : 0; }
    void lost(Amount);
};

// The cancellation line, 1 2 3 4 to start; it always sums to what the cycle has still to win.
// The stake is its first and last numbers, or the only one; a win crosses them out, a loss
// writes the stake lost at the end. Stakes capped by the table maximum are what it counts.
class LabouchereStake {
  public:
    LabouchereStake();
    Amount stake() const;
    void won(Amount placed);
    void lost(Amount placed);
    // The numbers not yet crossed out, first to last.
    std::span<const Amount> line() const { return std::span<const Amount>(line_).subspan(first_); }

  private:
    void startLine();
    std::vector<Amount> line_;
    std::size_t first_ = 0;  // crossed out from the front: the numbers before it
};

// Up a fixed sequence of stakes with each win in a row, back to its start after a loss or after
// the whole sequence was won: Paroli 1 2 4, and 1-3-2-6.
struct WinSequenceStake {
    std::span<const Amount> stakes;
    std::size_t at = 0;
    Amount stake() const { return stakes[at]; }
    void won(Amount) { at = at + 1 == stakes.size() ? 0 : at + 1; }
    void lost(Amount) { at = 0; }
};

// Oscar's grind as Allan Wilson describes it: a series aims at +1 unit; the stake stays after
// a loss and rises by one after a win, but never past what brings the series to +1; at +1 the
// series ends and the next starts at 1.
struct OscarStake {
    Amount unit = 1;
    Amount series = 0;  // net result of the series so far
    Amount stake() const { return unit; }
    void won(Amount);
    void lost(Amount) { series -= unit; }
};

using PairStake = std::variant<FlatStake, MartingaleStake, DalembertStake, FibonacciStake,
                               LabouchereStake, WinSequenceStake, OscarStake>;

// A pair's state at the start of a session. `plan` is not SYSTEM: the system's stakes are the
// engine's.
PairStake startingStake(StakePlan plan);

inline Amount stakeOf(const PairStake& state) {
    return std::visit([](const auto& plan) { return plan.stake(); }, state);
}
// After a bet of `placed` units (the plan's stake, capped at the table maximum) was settled:
// the plan's stake for the next bet.
inline Amount settleStake(PairStake& state, bool won, Amount placed) {
    return std::visit(
        [won, placed](auto& plan) {
            if (won) {
                plan.won(placed);
            } else {
                plan.lost(placed);
            }
            return plan.stake();
        },
        state);
}

}  // namespace veltrix::analysis
