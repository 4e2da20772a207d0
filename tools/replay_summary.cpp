/*
 * Gathers the figures of a replay spin by spin and lays them out as a text table with one column
 * per pair. After each spin the engine's state is read into the pair's figures, while alerts and
 * RESETs are counted as they are reported. The gain of the open cycle is kept apart from the gains
 * of closed ones, so each RESET must be reported once, before the spins that follow it. The report
 * only reads what was gathered and changes nothing.
 */
#include "replay_summary.h"

#include <algorithm>
#include <charconv>

namespace veltrix::replay {

namespace {

// In the order of the pair numbers: the report matches names to figures by position alone.
constexpr std::array<std::string_view, CHANCE_PAIRS> PAIR_NAMES{"red/black", "passe/manque",
                                                                "even/odd"};
// Must be no less than the longest label, now 23 characters: the padding is an unsigned
// subtraction that would wrap below zero.
constexpr std::size_t LABEL_WIDTH = 24;
constexpr std::size_t COLUMN_WIDTH = 14;
constexpr std::string_view NO_PERCENT = "-";

// Aligns to the right. A cell wider than the column is written whole and shifts the rest of its
// line; the test also keeps the subtraction from wrapping.
void pad(std::string& text, std::string_view cell, std::size_t width) {
    if (cell.size() < width) text.append(width - cell.size(), ' ');
    text += cell;
}

template <typename Number>
std::string decimal(Number value) {
    // A 64-bit integer takes at most 20 characters, sign included. to_chars adds no terminator, so
    // the end pointer gives the length.
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

// Two decimals, so 1 of 8 gives "12.50". A whole of zero has no percentage and returns `ifNone`
// instead of dividing.
std::string percentOf(Amount part, Amount whole, std::string_view ifNone) {
    if (whole == 0) return std::string(ifNone);
    char digits[48];
    const double percent = 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    const auto end =
        std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2).ptr;
    return std::string(digits, end);
}

// Call it after the engine has played the spin, since it reads the settlement and row that spin
// left behind.
void ReplaySummary::spinDone(const Engine& engine) {
    ++spins_;
    // A row before the first non-zero spin of a cycle (PRM still 0) shows the figures from
    // before the RESET; they belong to the cycle already closed.
    const bool cycleStarted = engine.system(RED_BLACK).currentRow().perm != 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        PairFigures& figures = pairs_[pair];
        const ChanceSystem& system = engine.system(static_cast<ChancePair>(pair));
        // Counted without a switch, whose jump would follow the spins (--sweep mispredicted
        // about 2.5 branches a setting-spin there).
        const Settlement settlement = system.lastSettlement();
        // A zero that costs a bet goes to zeroLosses and not to lost; a settlement that is none of
        // the three adds nothing.
        figures.won += settlement == Settlement::WON ? 1 : 0;
        figures.lost += settlement == Settlement::LOST ? 1 : 0;
        figures.zeroLosses += settlement == Settlement::ZERO_LOSS ? 1 : 0;
        // Starts from 0, so a balance that never falls below zero is reported as 0.
        figures.lowestBalance = std::min(figures.lowestBalance, system.balance());
        // MT of the carnet row, 0 when nothing is advised.
        figures.largestStake = std::max(figures.largestStake, system.currentRow().stake);
        // If a cycle is closed with a gain of 40 and a zero comes next, the system still shows 40;
        // taking it here would count it again at the next RESET.
        if (cycleStarted) figures.cycleGain = system.gain();
        figures.net = system.net();  // the session's running figures
        figures.turnover = system.turnover();
    }
}

void ReplaySummary::alertRaised(const StopAlert& alert) {
    PairFigures& figures = pairs_[alert.pair];
    // Any kind other than STOP_LOSE counts as a win alert.
    ++(alert.kind == StopAlert::Kind::STOP_LOSE ? figures.lossAlerts : figures.winAlerts);
}

void ReplaySummary::resetApplied(bool whenFull) {
    ++resets_;
    if (whenFull) ++resetsWhenFull_;
    for (PairFigures& figures : pairs_) {
        // The gain is moved before it is cleared, so closed and open gains never hold the same
        // amount twice.
        figures.closedGains = addAmount(figures.closedGains, figures.cycleGain);
        figures.cycleGain = 0;
    }
}

std::string ReplaySummary::report() const {
    std::string text = "summary: " + decimal(spins_) + " spins, " + decimal(resets_) + " RESETs (" +
                       decimal(resetsWhenFull_) + " when the carnet was full)\n";
    text.append(LABEL_WIDTH, ' ');
    for (std::string_view name : PAIR_NAMES) pad(text, name, COLUMN_WIDTH);
    pad(text, "total", COLUMN_WIDTH);
    text += '\n';

    const auto row = [&](std::string_view label, const std::array<std::string, CHANCE_PAIRS>& cells,
                         std::string_view total) {
        text += label;
        text.append(LABEL_WIDTH - label.size(), ' ');
        for (const std::string& cell : cells) pad(text, cell, COLUMN_WIDTH);
        if (!total.empty()) pad(text, total, COLUMN_WIDTH);
        text += '\n';
    };
    // A figure per pair; `summed` rows also show the total of the three.
    const auto line = [&](std::string_view label, bool summed, auto figure) {
        std::array<std::string, CHANCE_PAIRS> cells;
        // Added up for every row, but printed only for summed ones.
        Amount total = 0;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            const Amount value = figure(pairs_[pair]);
            cells[pair] = decimal(value);
            total = addAmount(total, value);
        }
        row(label, cells, summed ? decimal(total) : std::string());
    };
    constexpr bool SUMMED = true, APART = false;
    line("bets settled", SUMMED, [](const PairFigures& f) { return f.settled(); });
    line("  won", SUMMED, [](const PairFigures& f) { return f.won; });
    line("  lost", SUMMED, [](const PairFigures& f) { return f.lost; });
    line("zeros on a pending bet", SUMMED, [](const PairFigures& f) { return f.zeroLosses; });
    // No total here or for the stake: the pairs may reach their extremes at different spins, so a
    // sum would describe no real moment.
    line("lowest balance (MS)", APART, [](const PairFigures& f) { return f.lowestBalance; });
    line("largest stake (MT)", APART, [](const PairFigures& f) { return f.largestStake; });
    line("banked gain at the end", SUMMED, [](const PairFigures& f) { return f.cycleGain; });
    line("banked gain, all cycles", SUMMED,
         [](const PairFigures& f) { return f.bankedAllCycles(); });
    line("stop alerts", SUMMED, [](const PairFigures& f) { return f.alerts(); });
    line("net result", SUMMED, [](const PairFigures& f) { return f.net; });
    line("turnover", SUMMED, [](const PairFigures& f) { return f.turnover; });

    std::array<std::string, CHANCE_PAIRS> percentages;
    Amount net = 0, turnover = 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        percentages[pair] = percentOf(pairs_[pair].net, pairs_[pair].turnover, NO_PERCENT);
        // The total percentage comes from the summed amounts, not from the mean of the three: -10
        // on 100 and 0 on 300 give -2.50, not -5.00.
        net = addAmount(net, pairs_[pair].net);
        turnover = addAmount(turnover, pairs_[pair].turnover);
    }
    row("net / turnover %", percentages, percentOf(net, turnover, NO_PERCENT));
    // Of 37 pockets 18 win and 19 lose, a net of -1 in 37, printed as -2.70.
    text += "(the house edge of single-zero roulette on even-money bets is " +
            percentOf(-1, 37, NO_PERCENT) + " %)\n";
    return text;
}

}  // namespace veltrix::replay
