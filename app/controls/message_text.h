#pragma once
// The texts of the window's message boxes: what went wrong in plain words, and room for a
// message box to break a long path or a run of escaped bytes, which it would otherwise cut at
// its edge.

#include <QString>

#include <exception>

namespace veltrix::window {

// The problem an exception reports, for the player: "out of memory" rather than
// "std::bad_alloc".
QString problemText(const std::exception& error);

// The text with room to break its long runs: a zero-width space after each '/' and before each
// \xNN escape of a run longer than a line holds, and every so many characters where neither
// comes. A message box breaks lines only between words.
QString breakableText(const QString& text);

}  // namespace veltrix::window
