#pragma once
// What the window says aloud, Qt-free, every spoken word in one place: after a spin its number,
// its colour and the advice for the next one ("seventeen, black. Next: red, four; odd, one."),
// the stop alerts, and any other message handed over (a guard's limit, a reality check). Numbers
// are said as English words, whole at any size, so that a voice never reads "1,073,741,824" as
// "one comma zero seven three".

#include <cstdint>
#include <string>
#include <string_view>

#include "advice.h"
#include "amounts.h"

namespace veltrix::window {

// What a spin's sentence holds: the number and its colour before the advice, or the advice
// alone (for a player who reads the number off the table).
enum class WhatToSay { NUMBER_AND_ADVICE, ADVICE_ALONE };

// 0 -> "zero", 42 -> "forty-two", 1'073'741'824 -> "one billion seventy-three million seven
// hundred forty-one thousand eight hundred twenty-four"; every 64-bit value, the lowest
// ("minus nine quintillion ...") included.
std::string numberWords(Amount value);

// "seventeen, black", "two, black", "zero". Throws std::out_of_range outside 0..36.
std::string spinWords(std::int32_t number);

// "Next: red, four; odd, one." with the advised sides in the pairs' order (red/black,
// 1 to 18 / 19 to 36, even/odd), or "No bet." when no box is lit: an advice withheld is idle
// boxes.
std::string adviceSentence(const StakeBoxes& boxes);

// A spin's whole sentence: "seventeen, black. Next: red, four." or, with ADVICE_ALONE, the
// advice sentence by itself. Throws std::out_of_range for a number outside 0..36.
std::string spinSentence(std::int32_t number, const StakeBoxes& boxes, WhatToSay what);

// "Stop loss on red and black." / "Stop win on even and odd."
std::string stopAlertSentence(const StopAlert& alert);

// Any other message, made fit to say: its digit runs (grouped by commas or not) as words, runs of
// '!' and '?' as one full stop, a slash between words as "and", spaces collapsed, and a full stop
// at the end. "Reality check: 2,500 spins!!" -> "Reality check: two thousand five hundred spins."
std::string messageSentence(std::string_view message);

}  // namespace veltrix::window
