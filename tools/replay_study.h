#pragma once
// veltrix-replay --sessions: a study of whole sessions under one setting, or under every
// setting with --sweep, on random spins or on windows of the FILEs' spins. The sessions run in
// analysis' study, on threads; the table is printed after all is done, in the order of the
// settings, so it never depends on the number of threads.

#include <cstdint>
#include <vector>

#include "output_sink.h"
#include "replay_options.h"

namespace veltrix::replay {

// The spins of the FILEs, in order, for the windows of a study: the words that are not spins
// (menu commands and settings) are passed over, since every window starts from a fresh table
// under the study's settings. Throws formats::ReplayError at the first bad token. The note of a
// table's column goes to `messages`.
std::vector<std::int8_t> permanenceSpins(const ReplayOptions& options, OutputSink& messages);

// The whole study: run it, print the table on `out`, write the plot. Throws UsageError when
// the FILEs hold too few spins for one window.
void runStudyCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages);

}  // namespace veltrix::replay
