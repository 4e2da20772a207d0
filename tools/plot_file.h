#pragma once
// Where --plot writes. The chart is written after the run, so a plot path that names an input,
// standard output or standard error would destroy what the run read or printed; it is refused
// before the run starts, and so is a plot that could not be written. A regular file is replaced
// whole or not at all: the chart goes to a temporary file beside it, which is then renamed over
// it. A symbolic link stays: the file it leads to is written, created if it is missing. A
// device or a pipe is written in place.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::replay {

// Why the plot cannot go to `plotPath`, or nothing. `inputs` are the FILEs of the run ("-"
// is standard input). Files are compared by device and inode, so links are caught too: a
// regular file would be replaced, a pipe would have the chart run into what else goes there.
// A device is written in place and is no clash (/dev/null), unless it is the terminal of a
// standard stream.
std::optional<std::string> plotPathClash(const std::string& plotPath,
                                         const std::vector<std::string>& inputs);

// Checks, before the run, that the chart could be written at `path`: a temporary file can be
// made in the folder of the file it names, or the device there can be opened. Throws
// formats::ReplayError "PATH: cannot write the plot: reason".
void checkPlotFile(const std::string& path);

// Writes `content` to `path`. Throws formats::ReplayError "PATH: cannot write the plot: reason".
void writePlotFile(const std::string& path, std::string_view content);

}  // namespace veltrix::replay
