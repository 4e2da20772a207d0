/*
 * Names the line that keeps a would-be table from being one, by throwing a ReplayError, or returns
 * quietly when it finds no such fault. A first line made only of events ends the work at once.
 * Otherwise one separator, taken from the first line, serves the checks that follow: open quotes
 * on any line, then the widths of the first two lines, then a header over a single column. The
 * quote check has to come first, because the later ones use the result of splitFields without
 * testing it.
 */
#include "column_faults.h"

#include <string_view>

#include "event_words.h"
#include "quoting.h"
#include "replay_error.h"

namespace veltrix::formats {

namespace {

// Every token of the line is an event: the line is a plain permanence's.
bool readsAsPlain(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isWordSeparator(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !isWordSeparator(line[at])) ++at;
        // Only separators were left at the end of the line, so there is no token to parse.
        if (at == start) break;
        try {
            parseEventToken(line.substr(start, at - start));
        } catch (const TokenError&) {
            return false;
        }
    }
    return true;
}

// The separator of a table's line: the first of those a table uses that the line holds.
char separatorOf(std::string_view line) {
    for (const char separator : {',', ';', '\t'}) {
        if (line.find(separator) != std::string_view::npos) return separator;
    }
    // With no separator in the line, splitFields then gives a single field, the width that the
    // check for a lone column looks for.
    return ',';
}

std::string fields(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

}  // namespace

void refuseColumnFaults(const std::string& source, const std::vector<NumberedLine>& lines) {
    if (lines.empty() || readsAsPlain(lines.front().text)) return;
    const char separator = separatorOf(lines.front().text);
    const auto at = [&source](const NumberedLine& line) {
        return source + ":" + std::to_string(line.number) + ": ";
    };
    for (const NumberedLine& line : lines) {
        if (splitFields(line.text, separator)) continue;
        throw ReplayError(
            at(line) + "a quote is left open in a table's line" +
            (line.comment ? ": '#' starts a comment, inside quotes too; take it out of the field"
                          : ": a field in quotes must end on its line; join the field's lines"));
    }
    const NumberedLine& head = lines.front();
    const std::size_t width = splitFields(head.text, separator)->size();
    if (lines.size() >= 2) {
        const std::size_t below = splitFields(lines[1].text, separator)->size();
        const bool tableLike = head.comment || head.text.find(separator) != std::string::npos;
        // A first line of 2 fields over one of 3 is refused; a second line of one field is not
        // judged here. A first line without the separator counts only if a '#' cut it: "date
        // #1,number" leaves "date", 1 field over 2.
        if (below != width && below >= 2 && tableLike) {
            throw ReplayError(
                at(head) + quoteToken(head.text) + " has " + fields(width) + " where line " +
                std::to_string(lines[1].number) + " has " + fields(below) +
                (head.comment ? ": '#' starts a comment, in a header too; take it out of the "
                                "column's name"
                              : ": every line of a table holds the same fields; mend the line"));
        }
    }
    // "number" over "17" ends here: one field, with an event under it.
    if (width == 1 && lines.size() >= 2 && readsAsPlain(lines[1].text)) {
        throw ReplayError(at(head) + quoteToken(head.text) +
                          " heads a single column: delete this line, and the spins under it "
                          "are read as a plain permanence");
    }
}

}  // namespace veltrix::formats
