#include "replay_summary.h"

#include <algorithm>
#include <charconv>

namespace veltrix::replay {

namespace {

constexpr std::array<std::string_view, CHANCE_PAIRS> PAIR_NAMES{"red/black", "passe/manque",
                                                                "even/odd"};
constexpr std::size_t LABEL_WIDTH = 24;
constexpr std::size_t COLUMN_WIDTH = 14;

void pad(std::string& text, std::string_view cell, std::size_t width) {
    if (cell.size() < width) text.append(width - cell.size(), ' ');
    text += cell;
}

template <typename Number>
std::string decimal(Number value) {
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

void ReplaySummary::spinDone(const CarnetRow& row, const Settlements& settlements) {
    ++spins_;
    // A row before the first non-zero spin of a cycle still shows the figures from before the
    // RESET; they belong to the cycle already closed.
    const bool cycleStarted = row.perm != 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        PairFigures& figures = pairs_[pair];
        const CarnetPairCells& cells = row.pairs[pair];
        switch (settlements[pair]) {
            case Settlement::WON:
                ++figures.settled, ++figures.won;
                break;
            case Settlement::LOST:
                ++figures.settled, ++figures.lost;
                break;
            case Settlement::ZERO_LOSS:
                ++figures.zeroLosses;
                break;
            case Settlement::NONE:
                break;
        }
        figures.lowestBalance = std::min(figures.lowestBalance, cells.balance);
        if (cells.advised != 0) figures.largestStake = std::max(figures.largestStake, cells.stake);
        if (cycleStarted) figures.cycleGain = cells.gain;
    }
}

void ReplaySummary::alertRaised(const StopAlert& alert) {
    ++pairs_[alert.pair].alerts;
}

void ReplaySummary::resetApplied(bool whenFull) {
    ++resets_;
    if (whenFull) ++resetsWhenFull_;
    for (PairFigures& figures : pairs_) {
        figures.closedGains = addAmount(figures.closedGains, figures.cycleGain);
        figures.cycleGain = 0;
    }
}

std::string ReplaySummary::report() const {
    std::string text = "summary: " + decimal(spins_) + " spins, " + decimal(resets_) + " RESETs (" +
                       decimal(resetsWhenFull_) + " when the carnet was full)\n";
    text.append(LABEL_WIDTH, ' ');
    for (std::string_view name : PAIR_NAMES) pad(text, name, COLUMN_WIDTH);
    text += '\n';

    const auto line = [&](std::string_view label, auto figure) {
        text += label;
        text.append(LABEL_WIDTH - label.size(), ' ');
        for (const PairFigures& figures : pairs_) pad(text, decimal(figure(figures)), COLUMN_WIDTH);
        text += '\n';
    };
    line("bets settled", [](const PairFigures& f) { return f.settled; });
    line("  won", [](const PairFigures& f) { return f.won; });
    line("  lost", [](const PairFigures& f) { return f.lost; });
    line("zeros on a pending bet", [](const PairFigures& f) { return f.zeroLosses; });
    line("lowest balance (MS)", [](const PairFigures& f) { return f.lowestBalance; });
    line("largest stake (MT)", [](const PairFigures& f) { return f.largestStake; });
    line("banked gain at the end", [](const PairFigures& f) { return f.cycleGain; });
    line("banked gain, all cycles",
         [](const PairFigures& f) { return f.closedGains + f.cycleGain; });
    line("stop alerts", [](const PairFigures& f) { return f.alerts; });
    return text;
}

}  // namespace veltrix::replay
