#pragma once
// The figures a player asks for after a replay, per chance pair: how many bets were settled,
// won and lost, how many zeros cost a pending bet, how deep the balance fell, the largest
// stake advised, the banked gain at the end and over all RESET cycles, the alerts, and the real
// net result against the turnover; then the spins and RESETs of the run. It reads each spin off
// the engine: the cells its carnet row would show, and each system's settlement. The summary of
// --summary and each setting of --sweep count with this one class, so the two cannot disagree.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "advice.h"
#include "chance_family.h"
#include "chance_system.h"
#include "engine.h"

namespace veltrix::analysis {

class ReplaySummary {
  public:
    struct PairFigures {
        std::int64_t won = 0, lost = 0, zeroLosses = 0;
        std::int64_t lossAlerts = 0, winAlerts = 0;
        Amount lowestBalance = 0;
        Amount largestStake = 0;
        Amount cycleGain = 0;    // banked gain of the open RESET cycle
        Amount closedGains = 0;  // summed over the cycles RESET has closed
        Amount net = 0;          // every settled bet since the start, RESETs included
        Amount turnover = 0;

        std::int64_t settled() const { return won + lost; }
        std::int64_t alerts() const { return lossAlerts + winAlerts; }
        Amount bankedAllCycles() const { return addAmount(closedGains, cycleGain); }
    };

    ReplaySummary() = default;
    // Figures already counted.
    ReplaySummary(const std::array<PairFigures, CHANCE_PAIRS>& pairs, std::int64_t spins,
                  std::int64_t resets, std::int64_t resetsWhenFull)
        : pairs_(pairs), spins_(spins), resets_(resets), resetsWhenFull_(resetsWhenFull) {}

    // One spin, just run by `engine`.
    void spinDone(const Engine& engine);
    // One stop alert, told apart by its message.
    void alertRaised(const StopAlert& alert);
    // A RESET, from the input (`reset`) or because the carnet was full.
    void resetApplied(bool whenFull);

    // The text printed on standard error: a header line and one column per pair and one for
    // the total, each as wide as its widest figure needs, with a space at least between them.
    // A total past the 64-bit range shows as "overflow"; the pairs' figures stay exact.
    std::string report() const;
    // The label of the first row whose total passed the 64-bit range, or nothing.
    std::optional<std::string> totalOverflow() const;

    const PairFigures& pair(std::size_t pair) const { return pairs_[pair]; }
    std::int64_t spins() const { return spins_; }

  private:
    std::array<PairFigures, CHANCE_PAIRS> pairs_{};
    std::int64_t spins_ = 0;
    std::int64_t resets_ = 0;
    std::int64_t resetsWhenFull_ = 0;
};

// `part` as a percentage of `whole` with two decimals ("-81.18"), or `ifNone` when `whole` is 0:
// nothing was staked, so there is no percentage to show.
std::string percentOf(Amount part, Amount whole, std::string_view ifNone);

}  // namespace veltrix::analysis
