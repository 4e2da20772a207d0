#pragma once
// veltrix-replay's runs over the archive (archive/archive.h): --history prints the statement of
// the sessions played, --archive-import adds files to it, and --stats --archive reads a wheel's
// spins from it. Reading never creates an archive: a missing one is said plainly. A build
// without the archive (no SQLite, as the Windows one) has these functions too, and the parser
// refuses their options before any is called.

#include <cstdint>
#include <string_view>
#include <vector>

#include "output_sink.h"
#include "replay_options.h"

namespace veltrix::replay {

inline constexpr std::string_view DEFAULT_WHEEL = "unnamed wheel";

// --history: the statement as CSV or, with --markdown, as a report, on `out`. Throws
// formats::ReplayError when there is no archive or it cannot be read.
void runHistoryCommand(const ReplayOptions& options, OutputSink& out);

// --archive-import: each FILE added as a record of --wheel, or with --played as a session the
// player played. Each file is its own write, so one refused (read wrong, or already there)
// loses none of the others: it is said on `messages`, and the result is false. A line on
// `out` names each file added. Throws formats::ReplayError when the archive cannot be written.
bool runImportCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages);

// --stats --archive: the spins of --wheel that count in its statistics, in order.
std::vector<std::int8_t> archivedWheelSpins(const ReplayOptions& options);

}  // namespace veltrix::replay
