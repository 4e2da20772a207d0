#pragma once
// The figures a player asks for after a replay, per chance pair: how many bets were settled,
// won and lost, how many zeros cost a pending bet, how deep the balance fell, the largest
// stake advised, the banked gain at the end and over all RESET cycles, the alerts, and the real
// net result against the turnover; then the spins and RESETs of the run. It only counts what the
// carnet rows and the systems' settlements show.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "advice.h"
#include "carnet.h"
#include "chance_family.h"
#include "chance_system.h"

namespace veltrix::replay {

class ReplaySummary {
  public:
    using Settlements = std::array<Settlement, CHANCE_PAIRS>;

    // One spin, as its carnet row shows it and as each system settled it.
    void spinDone(const CarnetRow& row, const Settlements& settlements);
    // One stop alert, told apart by its message.
    void alertRaised(const StopAlert& alert);
    // A RESET, from the input (`reset`) or because the carnet was full.
    void resetApplied(bool whenFull);

    // The text printed on standard error: a header line and one column per pair.
    std::string report() const;

  private:
    struct PairFigures {
        std::int64_t settled = 0, won = 0, lost = 0, zeroLosses = 0, alerts = 0;
        Amount lowestBalance = 0;
        Amount largestStake = 0;
        Amount cycleGain = 0;    // banked gain of the open RESET cycle
        Amount closedGains = 0;  // summed over the cycles RESET has closed
        Amount net = 0;          // every settled bet since the start, RESETs included
        Amount turnover = 0;
    };

    std::array<PairFigures, CHANCE_PAIRS> pairs_{};
    std::int64_t spins_ = 0;
    std::int64_t resets_ = 0;
    std::int64_t resetsWhenFull_ = 0;
};

}  // namespace veltrix::replay
