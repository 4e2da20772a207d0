#pragma once
// One run of veltrix-replay: the engine and the table settings of one window, fed with the
// events of the input files and then the random draws, each spin through the core's spin
// cycle exactly as a click would go. The session only turns events into the menu commands,
// track-bar moves and spins they stand for; every betting rule stays in the core.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "balance_plot.h"
#include "output_sink.h"
#include "permanence_reader.h"
#include "replay_error.h"
#include "replay_options.h"
#include "replay_summary.h"
#include "replay_view.h"
#include "table.h"

namespace veltrix::replay {

// Where an event came from, for the message about a refused spin.
struct EventPlace {
    std::string_view source;
    std::int64_t line;
    std::string_view token;  // empty for a random draw: the number itself is shown
};

// The seed of --random: the one given, or one from the clock, printed on `messages` so that
// the run can be repeated.
std::uint64_t randomSeed(const ReplayOptions& options, OutputSink& messages);

// How the FILEs are read: --column, and the note of the column a table is read by, on
// `messages`.
formats::ReadOptions readOptions(const ReplayOptions& options, OutputSink& messages);

// The error of spin `n` at `place` finding the carnet full without --reset-when-full.
formats::ReplayError carnetFullError(const EventPlace& place, std::int32_t n);

class ReplaySession {
  public:
    static constexpr std::string_view RANDOM_SOURCE_NAME = "<random>";  // "<random>:D", draw D

    // The options, sinks and session must outlive run().
    ReplaySession(const ReplayOptions& options, OutputSink& carnet, OutputSink& messages);
    // The view keeps references into the session.
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // The heading, every event, then the summary and the plot. When the reader of the carnet
    // goes away the run goes on for the summary and the plot, or stops when neither was asked
    // for. Throws formats::ReplayError (bad input, unreadable file, full carnet, unwritable plot, a
    // summary total past the 64-bit range: after the summary and the plot were written) or
    // std::system_error (a failed write of the carnet).
    void run();

  private:
    void runFile(const std::string& path);
    void runRandom(std::uint64_t count);
    // False for a spin refused by a full carnet: the caller names the place. The place is
    // built only then, not for every event (15 instructions a spin).
    bool apply(const TableEvent& event);
    void writePlot() const;
    // The carnet's reader went away and nothing else is left to write.
    bool pointless() const { return carnet_.closed() && !summary_ && !plot_; }

    const ReplayOptions& options_;
    OutputSink& carnet_;
    OutputSink& messages_;
    // Remembers nothing: a run streams through, however long.
    Table table_{options_.progression, tableSettings(options_, options_.progression, options_.rid),
                 Table::Memory::NONE, 0};
    std::optional<analysis::ReplaySummary> summary_;
    std::optional<BalancePlot> plot_;
    ReplayView view_;
};

}  // namespace veltrix::replay
