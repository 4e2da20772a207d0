#pragma once
// Tells from a file's first lines whether it is a table of spins (every line the same number of
// fields, two or more, split by commas, semicolons or tabs, or by spaces after a date) and which
// of its columns holds the spins. A plain permanence whose lines happen to hold two numbers
// each stays plain: only a header, a first or last column that counts the spins, or a column of
// dates or times makes a table of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "column_hold.h"
#include "replay_error.h"

namespace veltrix::formats {

// A line of the file as the reader found it, its number counted from 1.
struct NumberedLine {
    std::int64_t number = 0;
    std::string text;      // without its comment
    bool comment = false;  // a '#' cut the line there
};

struct ColumnLayout {
    char separator = ',';                   // ' ' stands for any run of spaces and tabs
    std::size_t fields = 0;                 // on every line
    std::size_t column = 0;                 // the spins' column, from 0
    bool header = false;                    // the first line names the columns
    std::string columnName;                 // the header's name of it, or empty
    bool chosen = false;                    // the reader told the column itself, not --column
    std::vector<std::string> headerFields;  // the header's names: the line again is skipped
    std::vector<ColumnKind> kinds;          // each column's, every line held to them
};

// A table whose column of spins the reader cannot tell: the caller may ask which, and read the
// file again with that column. `columns` are the header's names, or the first line's fields.
class ColumnNeeded final : public ReplayError {
  public:
    ColumnNeeded(const std::string& message, std::vector<std::string> columns)
        : ReplayError(message), columns_(std::move(columns)) {}
    const std::vector<std::string>& columns() const { return columns_; }

  private:
    std::vector<std::string> columns_;
};

// The fields of a line split at `separator`, each trimmed of spaces; a field in double quotes
// may hold the separator, and "" stands for one quote. Nothing when a quote is left open.
std::optional<std::vector<std::string>> splitFields(std::string_view line, char separator);

// The fields of a line of a table laid out with `separator` (' ': runs of spaces and tabs).
std::optional<std::vector<std::string>> splitLine(std::string_view line, char separator);

// A field that is a date, a time of day, or both ("2024-05-01", "01/05/2024", "17:03:09",
// "2024-05-01T17:03:09Z").
bool isDateOrTime(std::string_view field);

// How `lines` (the first lines that are not blank or comments) lay out, or nothing for a plain
// permanence. `column` is --column's value (a header's name or a number from 1), or empty.
// Throws ColumnNeeded when the column cannot be told, ReplayError when --column names none or
// two, or when the lines start as a table and fail as one (column_faults.h); messages start
// "SOURCE:LINE: ".
std::optional<ColumnLayout> tableLayout(const std::string& source,
                                        const std::vector<NumberedLine>& lines,
                                        std::string_view column);

// The column a player most likely means among `columns` (a header's names, or a first line's
// fields), from 0: the first named as spins are, else the first holding a number 0..36 (the
// second such when the first column holds one, most often the spins' count), else the first
// that neither counts the spins nor holds a date or a time, else the first. Nothing when that
// column's name (not a number of a first line of spins) is another's too: the player must tell
// them apart.
std::optional<std::size_t> likelySpinColumn(const std::vector<std::string>& columns);

// A header's name as names are compared: case folded, runs of spaces, '_' and '-' as one space.
std::string normalName(std::string_view name);

// "reading column 2 'pocket' of a table; --column chooses another", for veltrix-replay's note.
std::string layoutNote(const ColumnLayout& layout);

}  // namespace veltrix::formats
