#include "replay_sweep.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <numeric>
#include <thread>

#include "byte_source.h"
#include "permanence_reader.h"
#include "plot_file.h"
#include "replay_error.h"
#include "replay_session.h"
#include "spin_cycle.h"
#include "table.h"
#include "wheel_draw.h"

namespace veltrix::replay {

namespace {

constexpr std::array<std::string_view, CHANCE_PAIRS> PAIR_NAMES{"rn", "pm", "eo"};
constexpr std::string_view ALL_PAIRS = "all";

// Counts spins since the latest RESET as the engine does, to find the spin that would find
// the carnet full.
class CarnetFill {
  public:
    explicit CarnetFill(bool resetWhenFull) : resetWhenFull_(resetWhenFull) {}
    void check(const TableEvent& event, const EventPlace& place) {
        if (event.kind == TableEvent::Kind::RESET) {
            spins_ = 0;
        } else if (event.kind == TableEvent::Kind::SPIN) {
            if (spins_ == Engine::CARNET_CAPACITY) {
                if (!resetWhenFull_) throw carnetFullError(place, event.value);
                spins_ = 0;
            }
            ++spins_;
        }
    }

  private:
    bool resetWhenFull_;
    std::int32_t spins_ = 0;
};

// What a setting's spins show, counted off the engine: no carnet row is built, no alert text.
class SweepView final : public SpinView {
  public:
    SweepView(const Table& table, SweepResult& result)
        : SpinView(NO_ROW), table_(table), result_(result) {}

    void spinEntered(std::int32_t /*n*/) override {
        result_.figures.spinDone(table_.engine());
        if (result_.net) {
            Amount net = 0;
            for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
                net = addAmount(net, result_.figures.pair(pair).net);
            result_.net->add(net);
        }
    }
    void stopAlert(const StopAlert& alert) override { result_.figures.alertRaised(alert); }

  private:
    const Table& table_;
    SweepResult& result_;
};

// One row of the table, for a pair or for all three.
struct SweepRow {
    std::int64_t bets = 0, won = 0, lost = 0, zeros = 0, lossAlerts = 0, winAlerts = 0;
    Amount turnover = 0, net = 0, lowestBalance = 0, largestStake = 0, banked = 0;
};

SweepRow rowOf(const ReplaySummary::PairFigures& f) {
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
        total.lowestBalance = std::min(total.lowestBalance, row.lowestBalance);
        total.largestStake = std::max(total.largestStake, row.largestStake);
    }
    return total;
}

std::string_view progressionName(Progression progression) {
    return progression == Progression::IMBATTIBILE ? "imbattibile" : "martingala";
}

template <typename Number>
void appendNumber(std::string& text, Number value) {
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The settings by total net result, best first; equal results keep the order of the rows.
std::vector<std::size_t> bestFirst(const std::vector<SweepResult>& results) {
    std::vector<Amount> nets;
    for (const SweepResult& result : results) nets.push_back(totalOf(result.figures).net);
    std::vector<std::size_t> order(results.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return nets[a] > nets[b]; });
    return order;
}

std::string settingName(const SweepSetting& setting) {
    std::string name(progressionName(setting.progression));
    name += " rid ";
    appendNumber(name, setting.rid);
    return name;
}

}  // namespace

std::vector<TableEvent> readSweepInput(const ReplayOptions& options, OutputSink& messages) {
    std::vector<TableEvent> events;
    CarnetFill fill(options.resetWhenFull);
    const std::uint64_t seed = options.randomSpins ? randomSeed(options, messages) : 0;
    for (const std::string& path : replayInputs(options)) {
        FileByteSource source(path);
        PermanenceReader reader(source.name(), source);
        while (const std::optional<ReplayEvent> event = reader.next()) {
            fill.check(*event, {reader.sourceName(), reader.line(), reader.token()});
            events.push_back(*event);
        }
    }
    if (options.randomSpins) {
        WheelDraw draw(seed);
        for (std::uint64_t i = 1; i <= *options.randomSpins; ++i) {
            const TableEvent spin{TableEvent::Kind::SPIN, draw.next()};
            fill.check(spin, {ReplaySession::RANDOM_SOURCE_NAME, static_cast<std::int64_t>(i), {}});
            events.push_back(spin);
        }
    }
    return events;
}

SweepResult runSweepSetting(const ReplayOptions& options, SweepSetting setting,
                            const std::vector<TableEvent>& events) {
    SweepResult result{setting, {}, {}};
    if (options.plotPath) result.net.emplace();
    Table table(Table::Memory::NONE, 0);
    setUpTable(table, options, setting.progression, setting.rid);
    SweepView view(table, result);
    for (const TableEvent& event : events) {
        switch (event.kind) {
            case TableEvent::Kind::SPIN:
                if (table.spin(event.value, view) == SpinOutcome::ACCEPTED) break;
                // readSweepInput let a spin find the carnet full only with --reset-when-full.
                if (!options.resetWhenFull) throw ReplayError("the carnet is full");
                table.RESET();
                result.figures.resetApplied(true);
                table.spin(event.value, view);
                break;
            case TableEvent::Kind::RESET:
                table.RESET();
                result.figures.resetApplied(false);
                break;
            default:
                table.apply(event);  // a menu command or a setting
                break;
        }
    }
    return result;
}

std::vector<SweepResult> runSweep(const ReplayOptions& options,
                                  const std::vector<TableEvent>& events, unsigned jobs) {
    const std::vector<SweepSetting> settings = sweepSettings(options);
    std::vector<SweepResult> results(settings.size());
    std::vector<std::exception_ptr> errors(settings.size());
    std::atomic<std::size_t> next{0};
    {
        // Each thread takes the next setting not yet taken; a result goes to the setting's own
        // place, so the order of the rows never depends on which thread ran what.
        const auto work = [&] {
            for (std::size_t i = next++; i < settings.size(); i = next++) {
                try {
                    results[i] = runSweepSetting(options, settings[i], events);
                } catch (...) {
                    errors[i] = std::current_exception();
                }
            }
        };
        std::vector<std::jthread> threads;
        const std::size_t count = std::clamp<std::size_t>(jobs, 1, settings.size());
        for (std::size_t t = 0; t < count; ++t) threads.emplace_back(work);
    }
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
    return results;
}

std::string sweepCsv(const std::vector<SweepResult>& results) {
    std::string text(SWEEP_CSV_HEADER);
    const auto line = [&](const SweepResult& result, std::string_view pair, const SweepRow& row) {
        text += progressionName(result.setting.progression);
        text += ',';
        appendNumber(text, result.setting.rid);
        text += ',';
        text += pair;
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
            line(result, PAIR_NAMES[pair], rowOf(result.figures.pair(pair)));
        }
        line(result, ALL_PAIRS, totalOf(result.figures));
    }
    return text;
}

std::string sweepMarkdown(const std::vector<SweepResult>& results) {
    std::string text;
    if (!results.empty()) {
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

std::string sweepPlot(const std::vector<SweepResult>& results) {
    const std::vector<std::size_t> order = bestFirst(results);
    struct Role {
        std::string_view name;
        std::string_view colour;
        std::size_t result;
    };
    const std::array<Role, 3> roles{{{"best", "#1e8449", order.front()},
                                     {"median", "#2e86c1", order[(order.size() - 1) / 2]},
                                     {"worst", "#c0392b", order.back()}}};
    // A setting that holds two roles (few settings, or equal results) is drawn once.
    std::vector<SweepLine> lines;
    std::vector<std::size_t> drawn;
    for (const Role& role : roles) {
        const auto at = std::find(drawn.begin(), drawn.end(), role.result);
        if (at != drawn.end()) {
            std::string& label = lines[static_cast<std::size_t>(at - drawn.begin())].label;
            label.insert(label.find(':'), std::string(", ") + std::string(role.name));
            continue;
        }
        const SweepResult& result = results[role.result];
        std::string label =
            std::string(role.name) + ": " + settingName(result.setting) + ", net result ";
        appendNumber(label, totalOf(result.figures).net);
        lines.push_back({std::move(label), role.colour, &*result.net});
        drawn.push_back(role.result);
    }
    std::string title = "veltrix-replay --sweep: ";
    const std::int64_t spins = results.front().figures.spins();
    appendNumber(title, spins);
    title += spins == 1 ? " spin, " : " spins, ";
    appendNumber(title, results.size());
    title += results.size() == 1 ? " setting" : " settings";
    return sweepPlotSvg(title, lines);
}

void runSweepCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages) {
    const std::vector<TableEvent> events = readSweepInput(options, messages);
    const unsigned jobs =
        options.jobs ? *options.jobs : std::max(1U, std::thread::hardware_concurrency());
    const std::vector<SweepResult> results = runSweep(options, events, jobs);
    out.write(options.markdown ? sweepMarkdown(results) : sweepCsv(results));
    if (options.plotPath) writePlotFile(*options.plotPath, sweepPlot(results));
}

}  // namespace veltrix::replay
