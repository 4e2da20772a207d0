#pragma once
// veltrix-replay --sweep: the same input under every progression and track-bar setting, to
// compare them. The input is read once, whole, into a list of events (bad input and a carnet
// that would fill without --reset-when-full are reported there, before any setting runs). Each
// setting then replays that list on a table of its own, counting with the same ReplaySummary
// as --summary, and the settings share out the cores; the output is made after all are done,
// in a fixed order, so it never depends on the number of threads.

#include <cstdint>
#include <optional>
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

// The FILEs and then the --random draws, as a plain run would meet them. Throws ReplayError
// as a plain run would, at the first bad token, unreadable file or spin refused by a full
// carnet. The carnet fills by the count of spins since the latest RESET alone, whatever the
// setting, so that last check holds for every setting.
std::vector<TableEvent> readSweepInput(const ReplayOptions& options, OutputSink& messages);

struct SweepResult {
    SweepSetting setting;
    ReplaySummary figures;
    std::optional<NetSeries> net;  // all pairs summed, after every spin; with --plot only
};

// One setting over the events, on a table of its own.
SweepResult runSweepSetting(const ReplayOptions& options, SweepSetting setting,
                            const std::vector<TableEvent>& events);

// Every setting of the options, on `jobs` threads; results in the order of sweepSettings().
std::vector<SweepResult> runSweep(const ReplayOptions& options,
                                  const std::vector<TableEvent>& events, unsigned jobs);

// The CSV: SWEEP_CSV_HEADER, then per setting a row per pair and a total row.
std::string sweepCsv(const std::vector<SweepResult>& results);
// The total rows as a Markdown table, best total net result first.
std::string sweepMarkdown(const std::vector<SweepResult>& results);
// The chart of the best, median and worst setting by total net result.
std::string sweepPlot(const std::vector<SweepResult>& results);

// The whole sweep: read, run, print the table on `out`, write the plot.
void runSweepCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages);

}  // namespace veltrix::replay
