#pragma once
// A session as the text Save spins writes: veltrix-replay input that starts with a comment line
// marking it as a saved session, then the state every new session starts from, then each spin,
// command and setting of the session's log in order. Written out whole, the starting state
// makes the file replay the same wherever it is opened, whatever the window or the tool's
// options were set to.

#include <string>
#include <string_view>
#include <vector>

#include <span>

#include "play_ledger.h"
#include "table_event.h"
#include "table_settings.h"

namespace veltrix::formats {

// Those of a new session: a Table as it is constructed.
std::vector<TableEvent> startingEvents();

// "# VELTRIX <version> session saved <savedAt>\n"
std::string savedSessionHead(std::string_view savedAt);

// True for the first line of a file that Save spins wrote, in this version or an earlier one.
bool isSavedSessionHead(std::string_view line);

// Appends the words of `events` to `text`, a line at most every `perLine` words. `sources`,
// when given, holds where each spin of `events` came from, in order: a drawn one is marked
// "rnd" before it.
void appendEventWords(std::string& text, const std::vector<TableEvent>& events, int perLine = 20,
                      std::span<const SpinSource> sources = {});

// The whole saved session: the head line, the starting state, then `log`, its drawn spins
// marked when `sources` says which they are.
std::string savedSessionText(std::string_view savedAt, const std::vector<TableEvent>& log,
                             std::span<const SpinSource> sources = {});

}  // namespace veltrix::formats
