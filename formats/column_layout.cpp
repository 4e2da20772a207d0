/*
 * Works out how a file's first lines split into columns and which column holds the spins.
 * tableLayout tries the separators, looks for a header, has each column's kind told from its
 * values, and then settles the column by the player's choice, by name, or by being the only one
 * left. Lines that do not split evenly go to refuseColumnFaults, which may throw, before they are
 * taken for a plain permanence. If several columns remain possible, ColumnNeeded carries the first
 * line's fields out, the kind of list likelySpinColumn can suggest a column from. Names are
 * compared in the form normalName gives them.
 */
#include "column_layout.h"

#include <algorithm>
#include <array>

#include "case_fold.h"
#include "column_faults.h"
#include "event_words.h"
#include "quoting.h"

namespace veltrix::formats {

namespace {

// Entries must be written as normalName leaves a name, in lower case with single spaces, because
// only the file's name is normalised before the comparison: "Winning_Number" matches "winning
// number".
constexpr std::array<std::string_view, 5> SPIN_COLUMN_NAMES{"number", "pocket", "result",
                                                            "winning number", "outcome"};
// Such a column usually counts the spins: never taken for them.
constexpr std::array<std::string_view, 2> COUNTING_COLUMN_NAMES{"spin", "round"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool namedAmong(std::string_view name, auto names) {
    const std::string normal = normalName(name);
    return std::find(names.begin(), names.end(), normal) != names.end();
}

// Runs of digits split by `separator`, each 1..4 digits long, `groups` of them.
bool digitGroups(std::string_view text, char separator, std::size_t minGroups,
                 std::size_t maxGroups) {
    std::size_t groups = 0;
    std::size_t length = 0;
    for (char c : text) {
        if (isDigit(c)) {
            // The limit applies to each group, so a year fits but a longer run of digits does not.
            if (++length > 4) return false;
            continue;
        }
        // A separator with no digits before it is refused, as in "-5-2024" or "1--2".
        if (c != separator || length == 0) return false;
        ++groups;
        length = 0;
    }
    // The last group is closed by the end of the text, not by a separator; empty text or a
    // trailing separator leaves it without digits.
    if (length == 0) return false;
    ++groups;
    return groups >= minGroups && groups <= maxGroups;
}

// Only the shape counts, not the range or order of the parts: 2024-05-01 and 01/05/2024 both have
// three groups. One separator must serve the whole date.
bool isDate(std::string_view text) {
    return digitGroups(text, '-', 3, 3) || digitGroups(text, '/', 3, 3) ||
           digitGroups(text, '.', 3, 3);
}

bool isTime(std::string_view text) {
    // The 'Z' goes first so that it does not end up in the fraction: "17:03:09.250Z" becomes
    // "17:03:09.250", then "250" is tested by itself and "17:03:09" is left as three groups.
    if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        if (!isNumberLike(text.substr(dot + 1))) return false;
        text = text.substr(0, dot);
    }
    return digitGroups(text, ':', 2, 3);
}

std::vector<std::string> splitOnBlanks(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at])) ++at;
        // Blanks at the end of the line leave nothing between start and at, and must not add an
        // empty field.
        if (at > start) fields.emplace_back(line.substr(start, at - start));
    }
    return fields;
}

using Rows = std::vector<std::vector<std::string>>;

// The lines split at `separator` while they have the same number of fields, two or more: all
// of them, or at least the first two, so that a table's uneven line is refused where it stands.
std::optional<Rows> evenRows(const std::vector<NumberedLine>& lines, char separator) {
    Rows rows;
    for (const NumberedLine& line : lines) {
        std::optional<std::vector<std::string>> fields = splitLine(line.text, separator);
        const bool even = fields && fields->size() >= 2 &&
                          (rows.empty() || fields->size() == rows.front().size());
        if (!even) {
            // The second line must agree with the first, or this separator is given up; an uneven
            // third line just ends the rows with two kept. A file with a single line of two or
            // more fields passes, as nothing contradicts it.
            if (rows.size() < 2) return std::nullopt;
            break;
        }
        rows.push_back(std::move(*fields));
    }
    return rows;
}

bool everyFieldIsAnEvent(const Rows& rows) {
    for (const auto& row : rows) {
        for (const std::string& field : row) {
            // The parse serves only as a test: its result is dropped and a TokenError is the
            // answer no.
            try {
                parseEventToken(field);
            } catch (const TokenError&) {
                return false;
            }
        }
    }
    return true;
}

bool columnAll(const Rows& rows, std::size_t first, std::size_t column, auto test) {
    // all_of is true for an empty range, so without this a header with no lines under it would
    // make every column one of dates.
    if (first >= rows.size()) return false;
    return std::all_of(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end(),
                       [&](const auto& row) { return test(row[column]); });
}

// A column's fields from row `first` on.
std::vector<std::string_view> columnValues(const Rows& rows, std::size_t first,
                                           std::size_t column) {
    // The views point into the strings of `rows`, so they hold only while the rows live unchanged.
    std::vector<std::string_view> values;
    for (std::size_t row = first; row < rows.size(); ++row) values.emplace_back(rows[row][column]);
    return values;
}

// What each column holds: the columns of dates and times, and a first column that counts the
// spins. A last one may count them instead where nothing else is set aside and its name, if any,
// is not one of spins: since spins rise by 1 now and then, it needs three lines.
std::vector<ColumnKind> columnKinds(const Rows& rows, std::size_t first, bool lastMayCount) {
    const std::size_t fields = rows.front().size();
    std::vector<ColumnKind> kinds(fields, ColumnKind::FREE);
    for (std::size_t i = 0; i < fields; ++i) {
        if (columnAll(rows, first, i, [](const std::string& f) { return isDateOrTime(f); }))
            kinds[i] = ColumnKind::DATE_OR_TIME;
    }
    // True only while every column is still FREE, that is, before the first column is tried as a
    // count.
    const bool noDates = std::count(kinds.begin(), kinds.end(), ColumnKind::FREE) ==
                         static_cast<std::ptrdiff_t>(fields);
    // Two values are enough for the first column, but the last is tried only if the first is no
    // count, and then needs three. Rows have at least two fields, so the two are different
    // columns. A count cannot overwrite a date, whose separators wholeNumber refuses.
    if (const auto count = countKind(columnValues(rows, first, 0), 2)) {
        kinds[0] = *count;
    } else if (lastMayCount && noDates) {
        if (const auto last = countKind(columnValues(rows, first, fields - 1), 3))
            kinds[fields - 1] = *last;
    }
    return kinds;
}

bool isCount(ColumnKind kind) {
    return kind == ColumnKind::COUNT_UP || kind == ColumnKind::COUNT_DOWN;
}

// Numbers the names from 1, as --column does, so the player can copy a number from the message.
std::string quotedColumns(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += ", ";
        list += std::to_string(i + 1) + " " + quoteToken(names[i]);
    }
    return list;
}

std::string at(const std::string& source, const NumberedLine& line) {
    return source + ":" + std::to_string(line.number) + ": ";
}

// --column's choice among the table's columns.
ColumnLayout chosenColumn(const std::string& source, const std::vector<NumberedLine>& lines,
                          ColumnLayout layout, const Rows& rows, std::string_view column) {
    const std::string option = "--column=" + escapeBytes(column);
    // A value of digits alone is a position, even if a header has a column of that name.
    if (!column.empty() && std::all_of(column.begin(), column.end(), isDigit)) {
        // More than six digits become 0, which the range check below refuses; this keeps stoul
        // from throwing on a huge number.
        const std::size_t number = column.size() > 6 ? 0 : std::stoul(std::string(column));
        if (number < 1 || number > layout.fields) {
            throw ReplayError(at(source, lines.front()) + option + ": the table has " +
                              std::to_string(layout.fields) + " columns");
        }
        layout.column = number - 1;
    } else {
        if (!layout.header) {
            throw ReplayError(at(source, lines.front()) + option +
                              ": the table has no header line to name its columns; give the "
                              "column's number, from 1");
        }
        const auto& names = rows.front();
        const std::string wanted = normalName(column);
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // All matches are gathered, not just the first, so that a name held by two columns is
            // refused instead of silently taking the left one.
            if (normalName(names[i]) == wanted) found.push_back(i);
        }
        if (found.empty()) {
            throw ReplayError(at(source, lines.front()) + option + ": no such column (" +
                              quotedColumns(names) + ")");
        }
        if (found.size() > 1) {
            throw ReplayError(
                at(source, lines.front()) + option + ": columns " + std::to_string(found[0] + 1) +
                " and " + std::to_string(found[1] + 1) +
                " both have that name: choose one by its number, --column=" +
                std::to_string(found[0] + 1) + " or --column=" + std::to_string(found[1] + 1));
        }
        layout.column = found.front();
    }
    if (layout.header) layout.columnName = rows.front()[layout.column];
    // Replaces whatever kind the values suggested, so that a chosen column which looked like a
    // count is not held to counting by ColumnHold.
    layout.kinds[layout.column] = ColumnKind::SPINS;
    return layout;
}

}  // namespace

std::optional<std::vector<std::string>> splitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;     // inside a field's quotes
    bool wasQuoted = false;  // the field had quotes: its spaces are its own
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                // Both quotes of the pair are consumed here, so the second does not close the
                // field: "a ""b""" in quotes reads as a "b".
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        // A quote opens a quoted field only if nothing but blanks came before it, and those blanks
        // are dropped. Elsewhere, as in 5"x, it is an ordinary character.
        if (c == '"' && trimmed(field).empty()) {
            field.clear();
            quoted = wasQuoted = true;
        } else if (c == separator) {
            fields.emplace_back(wasQuoted ? field : std::string(trimmed(field)));
            field.clear();
            // The next field starts unquoted, so its outer blanks are trimmed again.
            wasQuoted = false;
        } else if (!wasQuoted || !isBlank(c)) {
            field += c;
        }
    }
    if (quoted) return std::nullopt;
    // The last field has no separator after it and is added even when empty: "a," gives two fields
    // and an empty line gives one, so a result always has a front.
    fields.emplace_back(wasQuoted ? field : std::string(trimmed(field)));
    return fields;
}

std::optional<std::vector<std::string>> splitLine(std::string_view line, char separator) {
    if (separator == ' ') return splitOnBlanks(line);
    return splitFields(line, separator);
}

bool isDateOrTime(std::string_view field) {
    field = trimmed(field);
    // Splits at the first space or 'T', whichever comes first. The trimming above keeps a leading
    // space from being that split, and the one below allows several spaces before the time.
    const std::size_t split = field.find_first_of(" T");
    if (split == std::string_view::npos) return isDate(field) || isTime(field);
    return isDate(field.substr(0, split)) && isTime(trimmed(field.substr(split + 1)));
}

std::optional<ColumnLayout> tableLayout(const std::string& source,
                                        const std::vector<NumberedLine>& lines,
                                        std::string_view column) {
    if (lines.empty()) return std::nullopt;
    ColumnLayout layout;
    std::optional<Rows> rows;
    for (const char separator : {',', ';', '\t'}) {
        if (lines.front().text.find(separator) == std::string::npos) continue;
        // The first separator that gives even rows wins, so commas are preferred to semicolons;
        // one that fails leaves `rows` empty for the next try.
        if ((rows = evenRows(lines, separator))) {
            layout.separator = separator;
            break;
        }
    }
    if (!rows) {
        // "2024-05-01 17:03 17": dates and times lead lines split by spaces alone.
        rows = evenRows(lines, ' ');
        // The test starts at row 0, so lines split by spaces cannot have a header: "date number"
        // is no date and undoes the split.
        if (rows && !columnAll(*rows, 0, 0, [](const std::string& f) { return isDateOrTime(f); }))
            rows.reset();
        layout.separator = ' ';
    }
    if (!rows) {
        // Returns only if it finds no fault to name; then the lines are plain, which is an error
        // only when a column was asked for.
        refuseColumnFaults(source, lines);
        if (column.empty()) return std::nullopt;
        throw ReplayError(at(source, lines.front()) + "--column=" + escapeBytes(column) +
                          ": the lines are not a table of columns");
    }
    layout.fields = rows->front().size();
    const auto& first = rows->front();
    // Names, not values; a line of event words is a plain permanence's.
    layout.header = std::none_of(first.begin(), first.end(),
                                 [](const std::string& field) {
                                     return isNumberLike(field) || isDateOrTime(field);
                                 }) &&
                    !everyFieldIsAnEvent(Rows{first});
    const std::size_t data = layout.header ? 1 : 0;
    if (layout.header) {
        // A file of several evenings may repeat its header: those lines tell nothing.
        layout.headerFields = first;
        // Removal starts at the second row, so `first`, a reference to the first one, stays valid
        // and the header itself is kept.
        rows->erase(std::remove(rows->begin() + 1, rows->end(), first), rows->end());
    }
    // A last column named as spins are is not tried as a count: "colour,number" over red,1 then
    // black,2 then red,3 keeps its numbers as spins.
    layout.kinds =
        columnKinds(*rows, data, !layout.header || !namedAmong(first.back(), SPIN_COLUMN_NAMES));
    // An explicit choice skips all the guessing below and leaves `chosen` false.
    if (!column.empty()) return chosenColumn(source, lines, layout, *rows, column);
    layout.chosen = true;
    const auto take = [&layout, &first](std::size_t spins) {
        layout.column = spins;
        if (layout.header) layout.columnName = first[spins];
        layout.kinds[spins] = ColumnKind::SPINS;
        return layout;
    };

    if (layout.header) {
        // A column named as spins are is taken, unless it counts them.
        std::vector<std::size_t> named;
        for (std::size_t i = 0; i < layout.fields; ++i) {
            // A column called "result" that runs 1, 2, 3 is passed over, so another named column
            // can still be taken without a question.
            if (namedAmong(first[i], SPIN_COLUMN_NAMES) && !isCount(layout.kinds[i]))
                named.push_back(i);
        }
        if (named.size() > 1) {
            const bool sameName = normalName(first[named[0]]) == normalName(first[named[1]]);
            throw ColumnNeeded(
                at(source, lines.front()) + "columns " + std::to_string(named[0] + 1) + " " +
                    quoteToken(first[named[0]]) + " and " + std::to_string(named[1] + 1) + " " +
                    quoteToken(first[named[1]]) +
                    (sameName ? " have the same name: choose one with --column=N (from 1)"
                              : " could both hold the spins: choose one with --column"),
                first);
        }
        if (named.size() == 1) return take(named.front());
    }

    // No name says it: the one column left once counts, dates and times are set aside.
    std::vector<bool> aside(layout.fields, false);
    for (std::size_t i = 0; i < layout.fields; ++i) {
        aside[i] = layout.kinds[i] != ColumnKind::FREE ||
                   (layout.header && namedAmong(first[i], COUNTING_COLUMN_NAMES));
    }
    const auto left = std::count(aside.begin(), aside.end(), false);
    const bool signOfATable = layout.header || left < static_cast<std::ptrdiff_t>(layout.fields);
    // Without a header or a column set aside, lines such as 17,4 and 23,8 are events throughout
    // and go back to be read as plain.
    if (!signOfATable && everyFieldIsAnEvent(*rows)) return std::nullopt;
    if (left == 1) {
        return take(
            static_cast<std::size_t>(std::find(aside.begin(), aside.end(), false) - aside.begin()));
    }
    throw ColumnNeeded(
        at(source, lines.front()) +
            "a table whose column of spins cannot be told: " + quoteToken(lines.front().text) +
            "; choose it with --column=NAME or --column=N (from 1)",
        first);
}

std::string normalName(std::string_view name) {
    std::string normal;
    // A gap is only remembered, and written when another character follows, so runs become one
    // space and marks at either end vanish: "_Winning--Number_" gives "winning number".
    bool gap = false;
    for (char c : trimmed(name)) {
        if (isBlank(c) || c == '_' || c == '-') {
            gap = true;
            continue;
        }
        if (gap && !normal.empty()) normal += ' ';
        gap = false;
        normal += c;
    }
    return foldCase(normal);
}

std::optional<std::size_t> likelySpinColumn(const std::vector<std::string>& columns) {
    const auto spin = [](std::string_view field) {
        field = trimmed(field);
        // The limit of two digits is tested before stoi, which therefore gets neither empty text
        // nor a number too large for it.
        return !field.empty() && field.size() <= 2 && field != "00" &&
               std::ranges::all_of(field, isDigit) && std::stoi(std::string(field)) <= 36;
    };
    std::vector<std::size_t> named, spins, others;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string& column = columns[i];
        if (namedAmong(column, SPIN_COLUMN_NAMES)) named.push_back(i);
        if (spin(column)) spins.push_back(i);
        if (!namedAmong(column, COUNTING_COLUMN_NAMES) && !isDateOrTime(trimmed(column)))
            others.push_back(i);
    }
    // Stays 0 when no rule below finds a column. For an empty list the size test further down then
    // returns 0 before anything is indexed.
    std::size_t likely = 0;
    if (!named.empty()) {
        // A name outranks the values, and the leftmost wins among several. Without names, the
        // fields 1, 17, red have small numbers in columns 0 and 1, and the branch below takes
        // column 1.
        likely = named.front();
    } else if (spins.size() > 1 && spins.front() == 0) {
        // A first column of small numbers beside another is most often the spins' count.
        likely = spins[1];
    } else if (!spins.empty()) {
        likely = spins.front();
    } else if (!others.empty()) {
        likely = others.front();
    }
    // Two columns of one name are told apart by the player; a first line of spins has no names.
    if (likely >= columns.size() || isNumberLike(trimmed(columns[likely]))) return likely;
    const std::string name = normalName(columns[likely]);
    const auto sameName = [&name](const std::string& column) { return normalName(column) == name; };
    // The likely column counts itself, so more than one means a real double. Equal names among the
    // other columns do not matter.
    if (std::count_if(columns.begin(), columns.end(), sameName) > 1) return std::nullopt;
    return likely;
}

std::string layoutNote(const ColumnLayout& layout) {
    std::string note = "reading column " + std::to_string(layout.column + 1);
    // Only a layout with a header can have a name to show; otherwise the number stands alone.
    if (!layout.columnName.empty()) note += " " + quoteToken(layout.columnName);
    return note + " of a table; --column chooses another";
}

}  // namespace veltrix::formats
