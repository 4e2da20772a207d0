#pragma once
// What the engine promises after every spin, checked from outside: the fuzzers run it after
// each event, and the long-run tests after each spin of a whole permanence.

#include <optional>
#include <string>

#include "engine.h"

namespace veltrix {

// The first promise the engine breaks, described; nothing when it keeps them all.
std::optional<std::string> brokenInvariant(const Engine& engine);

}  // namespace veltrix
