/*
 * Replays one list of events on a separate table for each setting and turns the counted figures
 * into a CSV, a Markdown ranking and an order by net result. SweepRun feeds events to its table,
 * which calls back the View, and the View adds to the run's SweepResult. The writers then read
 * finished results only: rowOf flattens one pair, totalOf folds the pairs into one row, and the
 * ranking and both tables take their totals from it.
 */
#include "sweep.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <stdexcept>

namespace veltrix::analysis {

namespace {

constexpr std::string_view ALL_PAIRS = "all";

// One row of the table, for a pair or for all three.
struct SweepRow {
    // Everything starts at 0, which totalOf relies on: its sums begin there, and so do the minimum
    // and the maximum it keeps.
    std::int64_t bets = 0, won = 0, lost = 0, zeros = 0, lossAlerts = 0, winAlerts = 0;
    Amount turnover = 0, net = 0, lowestBalance = 0, largestStake = 0, banked = 0;
};

SweepRow rowOf(const ReplaySummary::PairFigures& f) {
    // The values are matched to SweepRow's fields by position, so the order here has to follow the
    // declaration; most share a type, and a swap would compile.
    return {f.settled(), f.won, f.lost,          f.zeroLosses,   f.lossAlerts,       f.winAlerts,
            f.turnover,  f.net, f.lowestBalance, f.largestStake, f.bankedAllCycles()};
}

// Sums where a sum means something; the deepest balance and the largest stake otherwise.
SweepRow totalOf(const ReplaySummary& figures) {
    SweepRow total;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const SweepRow row = rowOf(figures.pair(pair));
        total.bets += row.bets;
        total.won += row.won;
        total.lost += row.lost;
        total.zeros += row.zeros;
        total.lossAlerts += row.lossAlerts;
        total.winAlerts += row.winAlerts;
        total.turnover = addAmount(total.turnover, row.turnover);
        total.net = addAmount(total.net, row.net);
        total.banked = addAmount(total.banked, row.banked);
        // Pairs need not touch bottom on the same spin, so their lows are not added: -30, -12 and
        // -45 give -45, not -87. Starting from 0, the total is never above 0.
        total.lowestBalance = std::min(total.lowestBalance, row.lowestBalance);
        total.largestStake = std::max(total.largestStake, row.largestStake);
    }
    return total;
}

template <typename Number>
void appendNumber(std::string& text, Number value) {
    // The longest 64-bit integer takes 20 characters, sign included, so the conversion has room.
    // to_chars writes no terminator, hence the append up to the returned end.
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

// The settings by total net result, best first; equal results keep the order of the rows.
std::vector<std::size_t> bestFirst(const std::vector<SweepResult>& results) {
    // Each net is totalled once here, not again in every comparison of the sort.
    std::vector<Amount> nets;
    for (const SweepResult& result : results) nets.push_back(totalOf(result.figures).net);
    std::vector<std::size_t> order(results.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indexes are sorted and the results stay where they are. Nets of 5, 9 and 5 give the order 1,
    // 0, 2: the comparison is strict, so the two fives count as equal and the stable sort keeps 0
    // before 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return nets[a] > nets[b]; });
    return order;
}

Amount totalNet(const ReplaySummary& figures) {
    return totalOf(figures).net;
}

std::string_view progressionName(Progression progression) {
    return progression == Progression::IMBATTIBILE ? "imbattibile" : "martingala";
}

std::string settingName(const SweepSetting& setting) {
    std::string name(progressionName(setting.progression));
    name += " rid ";
    appendNumber(name, setting.rid);
    return name;
}

namespace {

// Works on a copy of the plan's settings, so settings run from one plan do not disturb each other;
// a rid in the plan itself is overwritten.
TableSettings settingsOf(const SweepPlan& plan, SweepSetting setting) {
    TableSettings settings = plan.settings;
    settings.rid = setting.rid;
    return settings;
}

}  // namespace

void SweepRun::View::spinEntered(std::int32_t /*n*/) {
    // The figures take in the spin first, since the sum below reads the nets they hold after it.
    // Pair nets of 10, -4 and 2 add the point 8 to the series.
    result_.figures.spinDone(table_.engine());
    if (result_.net) {
        Amount net = 0;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
            net = addAmount(net, result_.figures.pair(pair).net);
        result_.net->add(net);
    }
}

SweepRun::SweepRun(const SweepPlan& plan, SweepSetting setting)
    : result_{setting, {}, {}},
      table_(setting.progression, settingsOf(plan, setting), Table::Memory::NONE, 0),
      view_(table_, result_) {
    // The series has to exist before the first event, because spinEntered records a point only
    // when it finds one.
    if (plan.netSeries) result_.net.emplace();
    table_.setWhenFull(plan.whenFull);
}

void SweepRun::run(std::span<const TableEvent> events) {
    for (const TableEvent& event : events) {
        // The caller let a spin find the carnet full only on a table that resets it.
        if (table_.applyDirect(event, view_) != SpinOutcome::ACCEPTED)
            throw std::logic_error("the carnet is full");
        // A reset asked for by an event is counted here with false; one the table makes by itself
        // when full arrives through carnetResetWhenFull with true. Counting both in one place
        // would lose that difference.
        if (event.kind == TableEvent::Kind::RESET) result_.figures.resetApplied(false);
    }
}

SweepResult runSweepSetting(const SweepPlan& plan, SweepSetting setting,
                            std::span<const TableEvent> events) {
    SweepRun run(plan, setting);
    run.run(events);
    // result() gives a reference to a member of the local run, so it is moved out before the run
    // ends.
    return std::move(run.result());
}

std::string sweepCsv(const std::vector<SweepResult>& results) {
    std::string text(SWEEP_CSV_HEADER);
    const auto line = [&](const SweepResult& result, std::string_view pair, const SweepRow& row) {
        text += progressionName(result.setting.progression);
        text += ',';
        appendNumber(text, result.setting.rid);
        text += ',';
        text += pair;
        // The values follow the columns of SWEEP_CSV_HEADER from spins to net. The percentage
        // after them is text, which is why the numbers are written in two loops around it; a new
        // column needs its place in both the header and here.
        for (const std::int64_t value : {result.figures.spins(), row.bets, row.won, row.lost,
                                         row.zeros, row.turnover, row.net}) {
            text += ',';
            appendNumber(text, value);
        }
        text += ',';
        text += percentOf(row.net, row.turnover, "");
        for (const std::int64_t value :
             {row.lowestBalance, row.largestStake, row.banked, row.lossAlerts, row.winAlerts}) {
            text += ',';
            appendNumber(text, value);
        }
        text += '\n';
    };
    for (const SweepResult& result : results) {
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            line(result, CHANCE_FAMILY[pair].shortName, rowOf(result.figures.pair(pair)));
        }
        line(result, ALL_PAIRS, totalOf(result.figures));
    }
    return text;
}

std::string sweepMarkdown(const std::vector<SweepResult>& results) {
    std::string text;
    if (!results.empty()) {
        // One spin count stands for the whole table because every setting is meant to have run the
        // same events. With no results this line is left out, and the headings are still written.
        const std::int64_t spins = results.front().figures.spins();
        appendNumber(text, spins);
        text += spins == 1 ? " spin" : " spins";
        text += "; settings by net result, all three pairs together, best first.\n\n";
    }
    text +=
        "| # | progression | rid | net | turnover | net % | bets | won | lost | zeros on a bet | "
        "lowest balance | largest stake | banked, all cycles | stop-loss alerts | stop-win "
        "alerts |\n"
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    std::size_t rank = 0;
    // Ranks count from 1 in the order of bestFirst, so settings with equal nets still get
    // different ranks.
    for (const std::size_t i : bestFirst(results)) {
        const SweepResult& result = results[i];
        const SweepRow total = totalOf(result.figures);
        text += "| ";
        appendNumber(text, ++rank);
        text += " | ";
        text += progressionName(result.setting.progression);
        text += " | ";
        appendNumber(text, result.setting.rid);
        text += " | ";
        appendNumber(text, total.net);
        text += " | ";
        appendNumber(text, total.turnover);
        text += " | ";
        text += percentOf(total.net, total.turnover, "-");
        for (const std::int64_t value :
             {total.bets, total.won, total.lost, total.zeros, total.lowestBalance,
              total.largestStake, total.banked, total.lossAlerts, total.winAlerts}) {
            text += " | ";
            appendNumber(text, value);
        }
        text += " |\n";
    }
    return text;
}

}  // namespace veltrix::analysis
