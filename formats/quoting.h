#pragma once
// How messages show text that came from outside: tokens of the input, file names, option
// names and values. Every byte outside printable ASCII, and the backslash itself, becomes
// \xNN, so a name holding a newline or a terminal escape cannot forge or garble a line.

#include <string>
#include <string_view>

namespace veltrix::formats {

// The text with unprintable bytes and '\' escaped as \xNN, whole.
std::string escapeBytes(std::string_view text);

// A token as messages quote it: in single quotes, escaped, cut after 40 bytes ("...").
std::string quoteToken(std::string_view token);

}  // namespace veltrix::formats
