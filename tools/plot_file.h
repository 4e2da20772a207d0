#pragma once
// Where --plot writes. The chart is written after the run, so a plot path that names an input
// or standard output would destroy what the run read or printed; it is refused before the run
// starts. A regular file is replaced whole or not at all: the chart goes to a temporary file
// beside it, which is then renamed over it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::replay {

// Why the plot cannot go to `plotPath`, or nothing. `inputs` are the FILEs of the run ("-"
// is standard input); the comparison is by device and inode, so links are caught too.
std::optional<std::string> plotPathClash(const std::string& plotPath,
                                         const std::vector<std::string>& inputs);

// Writes `content` to `path`. Throws ReplayError "PATH: cannot write the plot: reason".
void writePlotFile(const std::string& path, std::string_view content);

}  // namespace veltrix::replay
