#pragma once
// What the player is shown after a spin besides the carnet row: the six stake boxes, the
// history-list lines, and the stop-loss / stop-win alerts. The boxes and lines are read off the
// spin's carnet row, which holds every ledger's latest outcome and advice, so the ledgers are
// read once per spin. The alerts read the balance and gain the row's MS and MG show straight
// from the systems, so that a run with no row (--sweep) gets the very same alerts. Pure
// reads; nothing here decides a bet.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "carnet.h"
#include "chance_family.h"
#include "engine.h"
#include "table_settings.h"

namespace veltrix {

// A stake box is idle ("0" on green) or shows an advised stake (on yellow).
struct StakeBox {
    Amount stake = 0;
    bool advised = false;
};

// The six stake boxes, indexed by selector - XR (Edit7 .. Edit12).
struct StakeBoxes {
    static constexpr std::size_t COUNT = 6;
    std::array<StakeBox, COUNT> boxes{};

    const StakeBox& at(std::int32_t selector) const { return boxes[index(selector)]; }
    StakeBox& at(std::int32_t selector) { return boxes[index(selector)]; }
    static bool isSelector(std::int32_t selector) { return selector >= XR && selector <= XP; }

  private:
    static std::size_t index(std::int32_t selector);
};

// The advised stake of every switched-on pair, on the box of its side; the rest idle.
StakeBoxes stakeAdvice(const CarnetRow& row, const std::array<bool, CHANCE_PAIRS>& chances);

// Each pair's history-list line for the latest non-zero spin ("N", "   R", ...); empty when the
// ledger holds no letter of the pair.
using HistoryLines = std::array<std::string_view, CHANCE_PAIRS>;
HistoryLines historyLines(const CarnetRow& row);
// The line of one pair's outcome letter; empty for no letter of the pair.
std::string_view historyLine(std::size_t pair, char outcome);

// One stop warning: which limit a pair has reached, and the message the player is shown.
struct StopAlert {
    enum class Kind { STOP_LOSE, STOP_WIN };
    Kind kind = Kind::STOP_LOSE;
    ChancePair pair = RED_BLACK;
    std::string_view message;
};

// Hands each stop warning the spin raises to `raise`, in the order they are shown: the
// stop-loss tests of the switched-on pairs, then their stop-win tests. One by one rather than
// collected, since nearly every spin raises none.
template <typename Raise>
void raiseStopAlerts(const Engine& engine, const TableSettings& settings, Raise&& raise) {
    const std::int64_t lossLimit = settings.stopLoss;
    const std::int64_t winLimit = settings.stopWin;
    const auto system = [&engine](std::size_t pair) -> const ChanceSystem& {
        return engine.system(static_cast<ChancePair>(pair));
    };
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (lossLimit > 0 && settings.chances[pair] && system(pair).balance() <= -lossLimit) {
            raise(StopAlert{StopAlert::Kind::STOP_LOSE, static_cast<ChancePair>(pair),
                            CHANCE_FAMILY[pair].stopLoseMessage});
        }
    }
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (winLimit > 0 && settings.chances[pair] && system(pair).gain() >= winLimit) {
            raise(StopAlert{StopAlert::Kind::STOP_WIN, static_cast<ChancePair>(pair),
                            CHANCE_FAMILY[pair].stopWinMessage});
        }
    }
}

}  // namespace veltrix
