#pragma once
// Counting what a test looks for in a text: marks in a chart, lines in a report.

#include <cstddef>
#include <string>

namespace veltrix::testing {

// How many times `piece` stands in `text`, overlapping ones counted.
inline std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

}  // namespace veltrix::testing
