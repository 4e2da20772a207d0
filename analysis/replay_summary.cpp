/*
 * Keeps running figures for the chance pairs of a replay and lays them out as a text table. After
 * a spin has run, spinDone reads the engine's state into the pairs' figures; alertRaised and
 * resetApplied count what happens between spins. The rows are a constant table of labels and
 * getter functions, which report() and totalOverflow() both walk, so the overflow they tell of is
 * the same one. Totals are summed when asked for and not stored.
 */
#include "replay_summary.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace veltrix::analysis {

namespace {

constexpr std::size_t LABEL_WIDTH = 24;
constexpr std::size_t COLUMN_WIDTH = 14;
constexpr std::string_view NO_PERCENT = "-";

// Right-aligns the cell. One wider than `width` is appended whole with no space before it, so
// callers must size the column first.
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

std::string percentOf(Amount part, Amount whole, std::string_view ifNone) {
    // Tested on the integer, before the division, so no infinity or NaN reaches the text.
    if (whole == 0) return std::string(ifNone);
    char digits[48];
    // Both operands become doubles before the multiplication, so 100 times a large amount cannot
    // overflow an integer.
    const double percent = 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    const auto end =
        std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2).ptr;
    return std::string(digits, end);
}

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
        // A zero that costs a bet is counted apart from `lost`, so settled(), which is won + lost,
        // leaves it out.
        figures.won += settlement == Settlement::WON ? 1 : 0;
        figures.lost += settlement == Settlement::LOST ? 1 : 0;
        figures.zeroLosses += settlement == Settlement::ZERO_LOSS ? 1 : 0;
        // The figure starts at 0, so a balance that stays above zero is reported as 0.
        figures.lowestBalance = std::min(figures.lowestBalance, system.balance());
        // MT of the carnet row, 0 when nothing is advised.
        figures.largestStake = std::max(figures.largestStake, system.currentRow().stake);
        // Without this test a closed gain could count twice: after a RESET moves 5 into
        // closedGains, a row still showing 5 would put it back in cycleGain and make the sum over
        // all cycles 10.
        if (cycleStarted) figures.cycleGain = system.gain();
        figures.net = system.net();  // the session's running figures
        figures.turnover = system.turnover();
    }
}

void ReplaySummary::alertRaised(const StopAlert& alert) {
    PairFigures& figures = pairs_[alert.pair];
    // The conditional picks the counter itself, and any kind other than STOP_LOSE adds to the win
    // alerts.
    ++(alert.kind == StopAlert::Kind::STOP_LOSE ? figures.lossAlerts : figures.winAlerts);
}

void ReplaySummary::resetApplied(bool whenFull) {
    ++resets_;
    if (whenFull) ++resetsWhenFull_;
    for (PairFigures& figures : pairs_) {
        // Added before cycleGain is cleared; the other order would lose the gain of the cycle
        // being closed.
        figures.closedGains = addAmount(figures.closedGains, figures.cycleGain);
        figures.cycleGain = 0;
    }
}

namespace {

// A row of figures: one per pair, and the total of the three when a sum means something.
struct FigureRow {
    std::string_view label;
    // False for a lowest or largest value: the pairs may reach theirs on different spins, so the
    // sum could be a figure that never occurred.
    bool summed;
    Amount (*figure)(const ReplaySummary::PairFigures&);
};

using Figures = ReplaySummary::PairFigures;
// The order here is the order printed and the order totalOverflow() searches. The size must match
// the list, since a row left over would hold a null `figure`.
constexpr std::array<FigureRow, 11> FIGURE_ROWS{{
    {"bets settled", true, [](const Figures& f) { return f.settled(); }},
    {"  won", true, [](const Figures& f) { return f.won; }},
    {"  lost", true, [](const Figures& f) { return f.lost; }},
    {"zeros on a pending bet", true, [](const Figures& f) { return f.zeroLosses; }},
    {"lowest balance (MS)", false, [](const Figures& f) { return f.lowestBalance; }},
    {"largest stake (MT)", false, [](const Figures& f) { return f.largestStake; }},
    {"banked gain at the end", true, [](const Figures& f) { return f.cycleGain; }},
    {"banked gain, all cycles", true, [](const Figures& f) { return f.bankedAllCycles(); }},
    {"stop alerts", true, [](const Figures& f) { return f.alerts(); }},
    {"net result", true, [](const Figures& f) { return f.net; }},
    {"turnover", true, [](const Figures& f) { return f.turnover; }},
}};
constexpr std::string_view PERCENT_LABEL = "net / turnover %";
constexpr std::string_view OVERFLOW = "overflow";

// The sum of a figure over the pairs, or nothing when it passes the 64-bit range.
std::optional<Amount> totalOf(const std::array<Figures, CHANCE_PAIRS>& pairs,
                              Amount (*figure)(const Figures&)) {
    Amount total = 0;
    for (const Figures& figures : pairs) {
        // The builtin reports the overflow instead of leaving it undefined, and returning at once
        // keeps a wrapped total from getting out.
        if (__builtin_add_overflow(total, figure(figures), &total)) return std::nullopt;
    }
    return total;
}

}  // namespace

std::optional<std::string> ReplaySummary::totalOverflow() const {
    for (const FigureRow& row : FIGURE_ROWS) {
        if (row.summed && !totalOf(pairs_, row.figure)) return std::string(row.label);
    }
    return std::nullopt;
}

std::string ReplaySummary::report() const {
    // The cells first, so that every column can be as wide as its widest cell.
    struct Line {
        std::string_view label;
        std::vector<std::string> cells;  // the pairs, then the total if any
    };
    std::vector<Line> lines;
    for (const FigureRow& row : FIGURE_ROWS) {
        Line line{row.label, {}};
        for (const Figures& figures : pairs_) line.cells.push_back(decimal(row.figure(figures)));
        // Rows without a total have one cell fewer, which leaves the last column blank.
        if (row.summed) {
            const std::optional<Amount> total = totalOf(pairs_, row.figure);
            line.cells.push_back(total ? decimal(*total) : std::string(OVERFLOW));
        }
        lines.push_back(std::move(line));
    }
    Line percentages{PERCENT_LABEL, {}};
    for (const Figures& figures : pairs_) {
        percentages.cells.push_back(percentOf(figures.net, figures.turnover, NO_PERCENT));
    }
    const std::optional<Amount> net = totalOf(pairs_, [](const Figures& f) { return f.net; });
    const std::optional<Amount> turnover =
        totalOf(pairs_, [](const Figures& f) { return f.turnover; });
    // Taken from the summed amounts, not averaged over the pairs: nets of -1 and -1 on turnovers
    // of 10 and 90 give -2.00, not the mean of -10.00 and -1.11.
    percentages.cells.push_back(net && turnover ? percentOf(*net, *turnover, NO_PERCENT)
                                                : std::string(OVERFLOW));
    lines.push_back(std::move(percentages));

    std::size_t width = COLUMN_WIDTH;
    for (const Line& line : lines) {
        // The extra 1 is the space before the widest cell: 20 characters make every column 21
        // wide. Headings are not measured.
        for (const std::string& cell : line.cells) width = std::max(width, cell.size() + 1);
    }

    std::string text = "summary: " + decimal(spins_) + " spins, " + decimal(resets_) + " RESETs (" +
                       decimal(resetsWhenFull_) + " when the carnet was full)\n";
    text.append(LABEL_WIDTH, ' ');
    // Headings follow CHANCE_FAMILY and cells follow pairs_, so both must keep the pairs in the
    // same order.
    for (const ChanceFamilyMember& member : CHANCE_FAMILY) pad(text, member.displayName, width);
    pad(text, "total", width);
    text += '\n';
    for (const Line& line : lines) {
        text += line.label;
        // The subtraction is unsigned, so no label may be longer than LABEL_WIDTH; the longest now
        // has 23 characters.
        text.append(LABEL_WIDTH - line.label.size(), ' ');
        for (const std::string& cell : line.cells) pad(text, cell, width);
        text += '\n';
    }
    // One unit lost in 37 staked comes out as -2.70.
    text += "(the house edge of single-zero roulette on even-money bets is " +
            percentOf(-1, 37, NO_PERCENT) + " %)\n";
    return text;
}

}  // namespace veltrix::analysis
