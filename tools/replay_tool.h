#pragma once
// The whole command `veltrix-replay`: options, the run, and the exit status.
//   0  done, also when the reader of standard output closed it early (`| head`) and all else
//      asked for (summary, plot) was written
//   1  bad input, unreadable file, full carnet, an output, the summary or the plot that could
//      not be written (a plot is checked before the run), a total of the summary past the
//      64-bit range, or no memory left; never an abort
//   2  bad options, or a plot path that is an input, standard output or standard error (a
//      usage message)

namespace veltrix::replay {

inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_RUN_ERROR = 1;
inline constexpr int EXIT_USAGE = 2;

int runReplayTool(int argc, char** argv);

}  // namespace veltrix::replay
