#pragma once
// What each column of a table holds, told from its first lines, and every later line held to
// it: a line of another shape (a plain line after dated ones, a spin where the count stood) is
// refused where it stands, never read as spins.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::formats {

enum class ColumnKind : std::uint8_t {
    FREE,          // anything: a colour, a note, a column nobody reads
    COUNT_UP,      // counts the spins: 1, 2, 3, ..., skipping or starting again
    COUNT_DOWN,    // counts them down: 60, 59, 58, ...
    DATE_OR_TIME,  // "2024-05-01", "17:03:09", "2024-05-01T17:03:09Z"
    SPINS,
};

// Whether a column's first values (the header left out) count the spins, and which way.
// Rising by 1 line after line is a count, and so is a count that skips numbers or starts again
// (a file of several evenings starts again at 1), as long as most steps are of 1 and the first
// is; falling, every step must be of 1. `minLines`: fewer values tell nothing. Two values are a
// count only when they are 0, 1 or 1, 2: a plain pair of spins could pass for one otherwise.
std::optional<ColumnKind> countKind(const std::vector<std::string_view>& values,
                                    std::size_t minLines);

// The whole number of a field of digits (12 at most), or nothing.
std::optional<std::int64_t> wholeNumber(std::string_view field);

// Holds each line of a table to the kinds of its columns.
class ColumnHold {
  public:
    struct Misfit {
        std::size_t column = 0;  // from 0
        std::string problem;     // "holds dates or times in the lines above, not '5'"
    };

    ColumnHold() = default;
    explicit ColumnHold(std::vector<ColumnKind> kinds);

    // The first column of `fields` (a line of the table, split) that does not hold what it held
    // in the lines before, or nothing. The spins' column is left to the reader.
    std::optional<Misfit> misfit(const std::vector<std::string>& fields);

  private:
    std::vector<ColumnKind> kinds_;
    std::vector<std::int64_t> first_;  // each count's first value, -1 before it
    std::vector<std::int64_t> last_;   // and its latest
};

}  // namespace veltrix::formats
