#pragma once
// The whole command `veltrix-replay`: options, the run, and the exit status.
//   0  done, also when the reader of standard output closed it early (`| head`)
//   1  bad input, unreadable file, full carnet, unwritable plot or output
//   2  bad options (a usage message)

namespace veltrix::replay {

inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_RUN_ERROR = 1;
inline constexpr int EXIT_USAGE = 2;

int runReplayTool(int argc, char** argv);

}  // namespace veltrix::replay
