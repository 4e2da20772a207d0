#include "replay_sweep.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <memory>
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

// A setting's table and figures, carried from one block of events to the next.
class SettingRun {
  public:
    SettingRun(const ReplayOptions& options, SweepSetting setting)
        : options_(options), result_{setting, {}, {}}, view_(table_, result_) {
        if (options.plotPath) result_.net.emplace();
        setUpTable(table_, options, setting.progression, setting.rid);
    }
    // The view keeps references into the run.
    SettingRun(const SettingRun&) = delete;
    SettingRun& operator=(const SettingRun&) = delete;

    void run(std::span<const TableEvent> events) {
        for (const TableEvent& event : events) {
            switch (event.kind) {
                case TableEvent::Kind::SPIN:
                    if (table_.spin(event.value, view_) == SpinOutcome::ACCEPTED) break;
                    // SweepInput let a spin find the carnet full only with --reset-when-full.
                    if (!options_.resetWhenFull) throw ReplayError("the carnet is full");
                    table_.RESET();
                    result_.figures.resetApplied(true);
                    table_.spin(event.value, view_);
                    break;
                case TableEvent::Kind::RESET:
                    table_.RESET();
                    result_.figures.resetApplied(false);
                    break;
                default:
                    table_.apply(event);  // a menu command or a setting
                    break;
            }
        }
    }
    SweepResult& result() { return result_; }

  private:
    const ReplayOptions& options_;
    SweepResult result_;
    Table table_{Table::Memory::NONE, 0};
    SweepView view_;
};

// The FILEs and then the --random draws, as a plain run meets them, a block at a time. Each
// event is checked as a plain run checks it: ReplayError at the first bad token, unreadable
// file or spin refused by a full carnet. The carnet fills by the count of spins since the
// latest RESET alone, whatever the setting, so that last check holds for every setting.
class SweepInput {
  public:
    // Prints the seed of --random when it comes from the clock.
    SweepInput(const ReplayOptions& options, OutputSink& messages)
        : options_(options), paths_(replayInputs(options)), fill_(options.resetWhenFull) {
        if (options.randomSpins) draw_.emplace(randomSeed(options, messages));
    }

    // The next events into `block`, at most SWEEP_BLOCK_EVENTS; false when none are left.
    bool next(std::vector<TableEvent>& block) {
        block.clear();
        while (block.size() < SWEEP_BLOCK_EVENTS) {
            if (reader_) {
                if (const std::optional<ReplayEvent> event = reader_->next()) {
                    fill_.check(*event, {reader_->sourceName(), reader_->line(), reader_->token()});
                    block.push_back(*event);
                    continue;
                }
                reader_.reset();
                source_.reset();
            }
            if (nextPath_ < paths_.size()) {
                // Opened only when reached, as a plain run opens it.
                source_ = std::make_unique<FileByteSource>(paths_[nextPath_++]);
                reader_ = std::make_unique<PermanenceReader>(source_->name(), *source_);
                continue;
            }
            if (!draw_ || drawn_ == *options_.randomSpins) break;
            ++drawn_;
            const TableEvent spin{TableEvent::Kind::SPIN, draw_->next()};
            fill_.check(spin,
                        {ReplaySession::RANDOM_SOURCE_NAME, static_cast<std::int64_t>(drawn_), {}});
            block.push_back(spin);
        }
        return !block.empty();
    }

  private:
    const ReplayOptions& options_;
    std::vector<std::string> paths_;
    std::size_t nextPath_ = 0;
    std::unique_ptr<FileByteSource> source_;
    std::unique_ptr<PermanenceReader> reader_;
    std::optional<WheelDraw> draw_;
    std::uint64_t drawn_ = 0;
    CarnetFill fill_;
};

// Runs the settings of a block on as many threads as asked: the calling thread and helpers
// started for the block. A helper that cannot be started (no memory for its stack, a process
// limit) leaves the work to the threads there are; the sweep says so once and from then on
// runs on the calling thread alone.
class SweepThreads {
  public:
    SweepThreads(unsigned jobs, OutputSink& messages) : helpers_(jobs - 1), messages_(messages) {}

    // task(i) for each i < count, each on one thread. Errors are thrown when all are done, the
    // first by i, so which one is told never depends on the threads.
    template <typename Task>
    void run(std::size_t count, const Task& task) {
        std::vector<std::exception_ptr> errors(count);
        std::atomic<std::size_t> next{0};
        // Each thread takes the next task not yet taken; a result goes to the task's own
        // place, so the output never depends on which thread ran what.
        const auto work = [&] {
            for (std::size_t i = next++; i < count; i = next++) {
                try {
                    task(i);
                } catch (...) {
                    errors[i] = std::current_exception();
                }
            }
        };
        {
            const std::size_t wanted = std::min<std::size_t>(helpers_, count > 0 ? count - 1 : 0);
            std::vector<std::jthread> threads;
            threads.reserve(wanted);
            for (std::size_t t = 0; t < wanted; ++t) {
                try {
                    threads.emplace_back(work);
                } catch (const std::system_error& error) {
                    fallBack(error);
                    break;
                }
            }
            work();
        }
        for (const std::exception_ptr& error : errors) {
            if (error) std::rethrow_exception(error);
        }
    }

  private:
    void fallBack(const std::system_error& error) {
        helpers_ = 0;
        messages_.write("veltrix-replay: --sweep: cannot start a thread (" +
                        error.code().message() + "); the sweep runs on one thread\n");
    }

    std::size_t helpers_;
    OutputSink& messages_;
};

}  // namespace

SweepResult runSweepSetting(const ReplayOptions& options, SweepSetting setting,
                            std::span<const TableEvent> events) {
    SettingRun run(options, setting);
    run.run(events);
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
    SweepInput input(options, messages);
    std::vector<std::unique_ptr<SettingRun>> runs;
    for (const SweepSetting& setting : sweepSettings(options)) {
        runs.push_back(std::make_unique<SettingRun>(options, setting));
    }
    const unsigned jobs =
        options.jobs ? *options.jobs : std::max(1U, std::thread::hardware_concurrency());
    SweepThreads threads(jobs, messages);
    std::vector<TableEvent> block;
    block.reserve(SWEEP_BLOCK_EVENTS);
    while (input.next(block)) {
        threads.run(runs.size(), [&](std::size_t i) { runs[i]->run(block); });
    }

    std::vector<SweepResult> results;
    for (const std::unique_ptr<SettingRun>& run : runs) results.push_back(std::move(run->result()));
    out.write(options.markdown ? sweepMarkdown(results) : sweepCsv(results));
    if (options.plotPath) writePlotFile(*options.plotPath, sweepPlot(results));
}

}  // namespace veltrix::replay
