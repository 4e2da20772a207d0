#pragma once
// veltrix-replay's command line for a study set up elsewhere (the window's RISK tab): typed in a
// terminal, it prints the very rows of that study.

#include <optional>
#include <string>

#include "session_study.h"

namespace veltrix::analysis {

// "veltrix-replay --sessions=10000 --bankroll=100 --goal=20 --spins=200 --random --seed=5
// --progression=martingala --rid=1 --chances=rn --table-max=1073741824", on one line, and
// --plan=LIST after it when the plans are not system and flat. None for
// a study "from here" or on a permanence's windows: the tool has no way to start from an open
// session's state, nor the permanence's file.
std::optional<std::string> studyCommandLine(const StudySetup& setup);

}  // namespace veltrix::analysis
