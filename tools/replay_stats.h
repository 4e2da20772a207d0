#pragma once
// veltrix-replay --stats: the statistics of the wheel over the FILEs' spins, in order, and the
// --random draws, instead of the carnet. No table is set up: the spins stream into analysis'
// WheelStats one at a time, the other words of the input are read (and so checked) and change
// nothing, and no carnet fills, so the input may be of any length.

#include <string>

#include "output_sink.h"
#include "replay_options.h"
#include "wheel_stats.h"
#include "wheel_tests.h"

namespace veltrix::replay {

// The chart of --stats --plot: the hits of each pocket in wheel order, the expected count with
// a band of two standard deviations either side, and the hottest sector marked.
std::string statsPlotSvg(const analysis::WheelStats& stats, const analysis::HottestSector& sector);

// The whole command: read the spins, print the table or tables asked for on `out`, write the
// plot. Throws formats::ReplayError at the first bad token or unreadable file.
void runStatsCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages);

}  // namespace veltrix::replay
