#pragma once
// A session as text that veltrix-replay reads: its events as words, twenty to a line, after
// the words of the state the session started from. The window's Save and its journal both
// write sessions with these, so that what either wrote replays to the same session.

#include <string>
#include <vector>

#include "obibase.h"
#include "table_event.h"
#include "table_settings.h"

namespace veltrix::replay {

constexpr int WORDS_PER_LINE = 20;

// Appends the words of `events` to `text`, WORDS_PER_LINE to a line, each line ended.
void appendEventWords(std::string& text, const std::vector<TableEvent>& events);

// The events that set any table to `progression` and `settings`, whatever it was set to: the
// progression first, since it moves the track bar, then every setting.
std::vector<TableEvent> startingStateEvents(Progression progression, const TableSettings& settings);

}  // namespace veltrix::replay
