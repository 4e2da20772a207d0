#include "replay_sweep.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <memory>
#include <thread>

#include "permanence_file.h"
#include "plot_file.h"
#include "replay_error.h"
#include "replay_session.h"
#include "sweep_plot.h"
#include "wheel_draw.h"

namespace veltrix::replay {

namespace {

template <typename Number>
void appendNumber(std::string& text, Number value) {
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The FILEs and then the --random draws, as a plain run meets them, a block at a time. Each
// event is checked as a plain run checks it: formats::ReplayError at the first bad token,
// unreadable file or spin refused by a full carnet.
class SweepInput {
  public:
    // Prints the seed of --random when it comes from the clock.
    SweepInput(const ReplayOptions& options, OutputSink& messages)
        : options_(options), messages_(messages), paths_(replayInputs(options)) {
        if (options.randomSpins) draw_.emplace(randomSeed(options, messages));
    }

    // The next events into `block`, at most SWEEP_BLOCK_EVENTS; false when none are left.
    bool next(std::vector<TableEvent>& block) {
        block.clear();
        while (block.size() < SWEEP_BLOCK_EVENTS) {
            if (file_) {
                formats::PermanenceReader& reader = file_->reader();
                if (const std::optional<TableEvent> event = reader.next()) {
                    check(*event, {reader.sourceName(), reader.line(), reader.token()});
                    block.push_back(*event);
                    continue;
                }
                file_.reset();
            }
            if (nextPath_ < paths_.size()) {
                // Opened only when reached, as a plain run opens it.
                file_ = std::make_unique<formats::PermanenceFile>(paths_[nextPath_++],
                                                                  readOptions(options_, messages_));
                continue;
            }
            if (!draw_ || drawn_ == *options_.randomSpins) break;
            ++drawn_;
            const TableEvent spin{TableEvent::Kind::SPIN, draw_->next()};
            check(spin, {ReplaySession::RANDOM_SOURCE_NAME, static_cast<std::int64_t>(drawn_), {}});
            block.push_back(spin);
        }
        return !block.empty();
    }

  private:
    // Without --reset-when-full a plain run stops at the spin that finds the carnet full; the
    // sweep stops there too, before any setting runs the block. Spins since the latest RESET
    // fill the carnet alike under every setting.
    void check(const TableEvent& event, const EventPlace& place) {
        if (options_.resetWhenFull) return;
        if (event.kind == TableEvent::Kind::RESET) {
            carnetSpins_ = 0;
        } else if (event.kind == TableEvent::Kind::SPIN &&
                   carnetSpins_++ == Engine::CARNET_CAPACITY) {
            throw carnetFullError(place, event.value);
        }
    }

    const ReplayOptions& options_;
    OutputSink& messages_;
    std::vector<std::string> paths_;
    std::size_t nextPath_ = 0;
    std::unique_ptr<formats::PermanenceFile> file_;
    std::optional<WheelDraw> draw_;
    std::uint64_t drawn_ = 0;
    std::int32_t carnetSpins_ = 0;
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
        messages_.note("veltrix-replay: --sweep: cannot start a thread (" + error.code().message() +
                       "); the sweep runs on one thread\n");
    }

    std::size_t helpers_;
    OutputSink& messages_;
};

}  // namespace

std::string sweepPlot(const std::vector<SweepResult>& results) {
    const std::vector<std::size_t> order = analysis::bestFirst(results);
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
            std::string(role.name) + ": " + analysis::settingName(result.setting) + ", net result ";
        appendNumber(label, analysis::totalNet(result.figures));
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
    const analysis::SweepPlan plan = sweepPlan(options);
    std::vector<std::unique_ptr<analysis::SweepRun>> runs;
    for (const SweepSetting& setting : sweepSettings(options)) {
        runs.push_back(std::make_unique<analysis::SweepRun>(plan, setting));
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
    for (const std::unique_ptr<analysis::SweepRun>& run : runs)
        results.push_back(std::move(run->result()));
    out.write(options.markdown ? analysis::sweepMarkdown(results) : analysis::sweepCsv(results));
    if (options.plotPath) writePlotFile(*options.plotPath, sweepPlot(results));
}

}  // namespace veltrix::replay
