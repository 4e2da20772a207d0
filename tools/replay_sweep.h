#pragma once
// veltrix-replay --sweep: the same input under every progression and track-bar setting, to
// compare them. The input streams through in blocks of events: each block is read and checked
// (bad input, and a carnet that would fill without --reset-when-full, are reported as a plain
// run reports them), then every setting runs it on a table of its own (analysis' SweepRun),
// the settings sharing out the cores. So memory stays the same however long the input. The
// output is made after all is done, in a fixed order, so it never depends on the number of
// threads, and an error leaves no table.

#include <cstddef>
#include <string>
#include <vector>

#include "output_sink.h"
#include "replay_options.h"
#include "sweep.h"

namespace veltrix::replay {

using analysis::SweepResult;

// How many events a block holds: 512 KiB of them.
inline constexpr std::size_t SWEEP_BLOCK_EVENTS = std::size_t{1} << 16;

// The chart of the best, median and worst setting by total net result.
std::string sweepPlot(const std::vector<SweepResult>& results);

// The whole sweep: read and run block by block, then print the table on `out` and write the
// plot. Says on `messages` when it runs on fewer threads than asked.
void runSweepCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages);

}  // namespace veltrix::replay
