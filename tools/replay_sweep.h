#pragma once
// veltrix-replay --sweep: the same input under every progression and track-bar setting, to
// compare them. The input streams through in blocks of events: each block is read and checked
// (bad input, and a carnet that would fill without --reset-when-full, are reported as a plain
// run reports them), then every setting runs it on a table of its own, counting with the same
// ReplaySummary as --summary, the settings sharing out the cores. So memory stays the same
// however long the input. The output is made after all is done, in a fixed order, so it never
// depends on the number of threads, and an error leaves no table.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "output_sink.h"
#include "replay_options.h"
#include "replay_summary.h"
#include "sweep_plot.h"
#include "table_event.h"

namespace veltrix::replay {

inline constexpr std::string_view SWEEP_CSV_HEADER =
    "progression,rid,pair,spins,bets,won,lost,zeros_on_bet,turnover,net,net_pct,lowest_balance,"
    "largest_stake,banked_all_cycles,stop_loss_alerts,stop_win_alerts\n";

// How many events a block holds: 512 KiB of them.
inline constexpr std::size_t SWEEP_BLOCK_EVENTS = std::size_t{1} << 16;

struct SweepResult {
    SweepSetting setting;
    ReplaySummary figures;
    std::optional<NetSeries> net;  // all pairs summed, after every spin; with --plot only
};

// One setting over the events, on a table of its own.
SweepResult runSweepSetting(const ReplayOptions& options, SweepSetting setting,
                            std::span<const TableEvent> events);

// The CSV: SWEEP_CSV_HEADER, then per setting a row per pair and a total row.
std::string sweepCsv(const std::vector<SweepResult>& results);
// The total rows as a Markdown table, best total net result first.
std::string sweepMarkdown(const std::vector<SweepResult>& results);
// The chart of the best, median and worst setting by total net result.
std::string sweepPlot(const std::vector<SweepResult>& results);

// The whole sweep: read and run block by block, then print the table on `out` and write the
// plot. Says on `messages` when it runs on fewer threads than asked.
void runSweepCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages);

}  // namespace veltrix::replay
