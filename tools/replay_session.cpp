/*
 * Drives one run from the seed to the plot: the carnet heading goes out first, then the events of
 * each input, then the counted random draws, then the summary and the plot. File events and draws
 * meet in apply(), which hands them to the table together with the view and reports a refusal as
 * false, so that each caller can name its own place in the error. File events and draws share one
 * table, so its state carries over from one input to the next.
 */
#include "replay_session.h"

#include <charconv>

#include "carnet_csv.h"
#include "permanence_file.h"
#include "plot_file.h"
#include "quoting.h"
#include "replay_error.h"
#include "spin_cycle.h"

namespace veltrix::replay {

// A given seed is returned without a note, since the command line already holds it.
std::uint64_t randomSeed(const ReplayOptions& options, OutputSink& messages) {
    if (options.seed) return *options.seed;
    const std::uint64_t seed = clockSeed();
    messages.note("veltrix-replay: random seed " + std::to_string(seed) +
                  " (repeat this run with --seed=" + std::to_string(seed) + ")\n");
    return seed;
}

formats::ReadOptions readOptions(const ReplayOptions& options, OutputSink& messages) {
    // The lambda keeps a reference to the sink, so `messages` must outlive the returned options
    // and whatever reads with them.
    return {
        options.column,
        [&messages](const std::string& source, const formats::ColumnLayout& layout) {
            messages.note("veltrix-replay: " + source + ": " + formats::layoutNote(layout) + "\n");
        }};
}

formats::ReplayError carnetFullError(const EventPlace& place, std::int32_t n) {
    // Room for the longest int32, "-2147483648" with 11 characters. to_chars writes no terminator,
    // so the length comes from the returned pointer: 17 gives "17" and length 2. The view may
    // point into this buffer, which is why the message is built before returning.
    char number[16];
    const std::string_view token =
        !place.token.empty()
            ? place.token
            : std::string_view(number,
                               static_cast<std::size_t>(
                                   std::to_chars(number, number + sizeof number, n).ptr - number));
    return formats::ReplayError(
        std::string(place.source) + ":" + std::to_string(place.line) + ": spin " +
        formats::quoteToken(token) + " refused: the carnet is full (" +
        std::to_string(Engine::CARNET_CAPACITY) +
        " spins since the start or the last reset); put a 'reset' event before "
        "it, or run with --reset-when-full");
}

// The view takes raw pointers to the summary and the plot, null when not asked for. Members are
// initialised in the order the class declares them, so view_ must stay declared after table_,
// summary_ and plot_.
ReplaySession::ReplaySession(const ReplayOptions& options, OutputSink& carnet, OutputSink& messages)
    : options_(options),
      carnet_(carnet),
      messages_(messages),
      summary_(options.summary ? std::optional<analysis::ReplaySummary>(std::in_place)
                               : std::nullopt),
      plot_(options.plotPath ? std::optional<BalancePlot>(std::in_place) : std::nullopt),
      view_(table_, carnet, messages, summary_ ? &*summary_ : nullptr, plot_ ? &*plot_ : nullptr) {
    if (options.resetWhenFull) table_.setWhenFull(Table::WhenFull::RESET);
}

void ReplaySession::run() {
    // Settled before the heading, so a seed from the clock is noted before any spin is played.
    // Without a count of draws the 0 is not used.
    const std::uint64_t seed = options_.randomSpins ? randomSeed(options_, messages_) : 0;

    carnet_.write(formats::carnetHeadingLine());
    for (const std::string& path : replayInputs(options_)) {
        if (pointless()) break;  // a file not opened cannot stop the run with an error
        runFile(path);
    }
    // The files have already moved the table: with a nearly full carnet the first draws can be the
    // ones refused.
    if (options_.randomSpins) {
        table_.seedDraw(seed);
        runRandom(*options_.randomSpins);
    }

    // On a terminal the summary must not start on the line of the last row.
    carnet_.flush();
    if (summary_) messages_.write(summary_->report());
    if (plot_) writePlot();
    // Said after the plot, so that nothing asked for is lost to it.
    if (summary_) {
        // The throw comes last because it ends the run; the report and the plot are already out by
        // then.
        if (const std::optional<std::string> label = summary_->totalOverflow()) {
            throw formats::ReplayError("summary: the total of '" + *label +
                                       "' passed the 64-bit range; it shows as overflow");
        }
    }
}

void ReplaySession::runFile(const std::string& path) {
    formats::PermanenceFile file(path, readOptions(options_, messages_));
    formats::PermanenceReader& reader = file.reader();
    // Tested before each read, so a run whose output nobody wants does not wait for more input.
    while (!pointless()) {
        const std::optional<TableEvent> next = reader.next();
        if (!next) return;
        // The event taken out of its optional at once: the compiler then copies it about the
        // stack less (2 instructions a spin).
        const TableEvent event = *next;
        if (!apply(event)) [[unlikely]]
            throw carnetFullError({reader.sourceName(), reader.line(), reader.token()},
                                  event.value);
    }
}

void ReplaySession::runRandom(std::uint64_t count) {
    // Counts from 1 because `i` doubles as the line number in the error: the first draw is
    // reported as "<random>:1".
    for (std::uint64_t i = 1; i <= count && !pointless(); ++i) {
        const TableEvent spin{TableEvent::Kind::SPIN, table_.drawSpin()};
        if (!apply(spin))
            throw carnetFullError({RANDOM_SOURCE_NAME, static_cast<std::int64_t>(i), {}},
                                  spin.value);
    }
}

bool ReplaySession::apply(const TableEvent& event) {
    if (table_.applyDirect(event, view_) != SpinOutcome::ACCEPTED) return false;
    // Reached only once the table has accepted the event, so the summary and the plot hear of
    // resets that took place.
    if (event.kind == TableEvent::Kind::RESET) [[unlikely]] {
        if (summary_) summary_->resetApplied(false);
        if (plot_) plot_->resetApplied();
    }
    return true;
}

void ReplaySession::writePlot() const {
    // Needs both plotPath and plot_; the constructor makes plot_ exactly when the path is set, and
    // run() calls this only when plot_ exists.
    writePlotFile(*options_.plotPath, plot_->svg());
}

}  // namespace veltrix::replay
