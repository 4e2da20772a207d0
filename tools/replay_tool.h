#pragma once
// The whole command `veltrix-replay`: options, the run, and the exit status.
//   0  done, also when the reader of standard output closed it early (`| head`) and all else
//      asked for (summary, plot) was written
//   1  bad input, unreadable file, full carnet, or an output, the summary or the plot that
//      could not be written
//   2  bad options, or a plot path that is an input or standard output (a usage message)

namespace veltrix::replay {

inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_RUN_ERROR = 1;
inline constexpr int EXIT_USAGE = 2;

int runReplayTool(int argc, char** argv);

}  // namespace veltrix::replay
