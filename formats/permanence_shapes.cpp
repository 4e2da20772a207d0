// The permanence reader's shapes other than plain text: how the first lines are told apart, and
// how a table's lines and a JSON array are read. Plain text is read in permanence_reader.cpp.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "event_words.h"
#include "permanence_reader.h"
#include "quoting.h"
#include "replay_error.h"
#include "utf16_source.h"

namespace veltrix::formats {

namespace {

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Takes the int that peek() returns, so END (-1) counts as no space and the loop in skipJsonSpace
// stops at the end of the input.
bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A line's text before its comment, if any.
std::string_view withoutComment(std::string_view line) {
    return line.substr(0, line.find('#'));
}

// An empty line is blank too, and so is a line holding nothing but a comment once withoutComment
// has cut it.
bool isBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return isSpace(c); });
}

// A token of a table or a JSON array that must be a spin: its event, or why it is none.
std::optional<TableEvent> spinOf(std::string_view token, std::string& problem) {
    // isNumberLike lets one sign through, so signs are refused here: "07" is 7, but "+7", "1.0"
    // and "reset" are not numbers of the wheel. An empty token already fails the first test, so
    // front() has a character to look at.
    if (!isNumberLike(token) || token.front() == '-' || token.front() == '+') {
        problem = notOnTheWheel(token);
        return std::nullopt;
    }
    try {
        return parseEventToken(token);
    } catch (const TokenError& error) {
        // "37" and "00" get this far. The text is handed back rather than thrown on, so that the
        // caller can put the column or the JSON byte in front of it.
        problem = error.what();
    }
    return std::nullopt;
}

// What stands where JSON wanted something else.
std::string found(int c) {
    if (c < 0) return "the end of the input";
    const char byte = static_cast<char>(c);
    return quoteToken(std::string_view(&byte, 1));
}

}  // namespace

std::optional<TableEvent> PermanenceReader::nextOfShape() {
    switch (shape_) {
        case Shape::UNTOLD:
            tellShape();
            // tellShape has set a shape or thrown by now, so next() cannot come back to this case.
            return next();
        case Shape::TABLE: {
            const std::optional<TableEvent> spin = nextTableSpin();
            tokenView_ = token_;
            return spin;
        }
        case Shape::JSON: {
            const std::optional<TableEvent> spin = nextJsonSpin();
            tokenView_ = token_;
            return spin;
        }
        case Shape::PLAIN:
            break;
    }
    return nextPlain();
}

void PermanenceReader::tellShape() {
    readAhead();
    const std::string_view start(buffer_.get(), end_);
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
        decodeUtf16();
        // decodeUtf16 leaves the buffer empty; the shape is told from the decoded text.
        readAhead();
    }
    skipUtf8ByteOrderMark();
    // readAhead fills the buffer without refill(), which checks the later buffers, so the first
    // one is checked here. It must come after the UTF-16 test, as the bytes FF and FE are not
    // UTF-8.
    checkText(std::string_view(buffer_.get() + position_, end_ - position_), 1, false);

    const std::string_view text(buffer_.get() + position_, end_ - position_);
    const std::size_t first = text.find_first_not_of(" \t\n\r\v\f");
    // An object is sent to the JSON reader as well, which refuses its '{' by name instead of
    // letting it pass for a plain token.
    if (first != std::string_view::npos && (text[first] == '[' || text[first] == '{')) {
        shape_ = Shape::JSON;
        if (!options_.column.empty()) {
            // No token has been read yet, and fail() names tokenLine_, which would still be 0.
            tokenLine_ = 1;
            fail("--column=" + escapeBytes(options_.column) + ": a JSON array has no columns");
        }
        return;
    }
    const std::optional<ColumnLayout> layout =
        tableLayout(sourceName_, firstLines(), options_.column);
    if (!layout) {
        shape_ = Shape::PLAIN;
        return;
    }
    layout_ = *layout;
    hold_ = ColumnHold(layout_.kinds);
    shape_ = Shape::TABLE;
    if (layout_.chosen && options_.note) options_.note(sourceName_, layout_);
    if (layout_.header) {
        // The first line that is not blank is the header, and readLine has consumed it when the
        // loop stops. After "# notes", an empty line and "time,pocket", the next read gives the
        // first row.
        while (readLine() && isBlankLine(withoutComment(lineText_))) {
        }
    }
}

void PermanenceReader::readAhead() {
    // A terminal's player types line by line: what the first read brings decides.
    const bool interactive = source_->interactive();
    std::size_t lineEnds = 0;
    std::size_t counted = position_;
    for (;;) {
        lineEnds += static_cast<std::size_t>(
            std::count_if(buffer_.get() + counted, buffer_.get() + end_, isLineEnd));
        // Only the bytes of the latest read are counted on the next pass.
        counted = end_;
        // CRLF counts twice: enough lines either way.
        if (lineEnds > 2 * SHAPE_LINES || end_ == BUFFER_SIZE || ended_) return;
        if (interactive && end_ > 0) return;
        // Appends behind what is already there. The test for a full buffer has to come first: a
        // read with no room brings 0 bytes, which readMore takes for the end of the source.
        end_ += readMore(buffer_.get() + end_, BUFFER_SIZE - end_);
    }
}

void PermanenceReader::decodeUtf16() {
    const bool bigEndian = buffer_[0] == '\xFE';
    // The bytes after the two of the mark have already left the source, so the decoder is given
    // them along with the source and whether it has ended.
    decoder_ = std::make_unique<Utf16Source>(*source_, bigEndian,
                                             std::string(buffer_.get() + 2, end_ - 2), ended_);
    source_ = decoder_.get();
    position_ = end_ = 0;
    // The decoder still has text to give even when the source is used up; with ended_ left true,
    // readMore would return 0 without asking it.
    ended_ = false;
}

void PermanenceReader::checkText(std::string_view piece, std::int64_t line, bool afterCr) {
    const std::optional<TextCheck::Fault> fault = textCheck_.check(piece, !ended_);
    if (!fault) return;
    // The line is counted only for the message: CR, LF and CRLF each end one.
    for (const char c : piece.substr(0, fault->at)) {
        if (c == '\r' || (c == '\n' && !afterCr)) ++line;
        afterCr = c == '\r';
    }
    throw ReplayError(sourceName_ + ":" + std::to_string(line) + ": " +
                      escapeBytes(std::string_view(&fault->byte, 1)) +
                      " is not ASCII or UTF-8 text: save the file as UTF-8 (or as "
                      "UTF-16 with a byte-order mark)");
}

// Looks at the buffer without moving position_, so the same lines are read again as events or
// rows. Blank and comment lines are left out but still numbered, and do not use up SHAPE_LINES.
std::vector<NumberedLine> PermanenceReader::firstLines() const {
    std::vector<NumberedLine> lines;
    std::string_view text(buffer_.get() + position_, end_ - position_);
    std::int64_t number = 1;
    while (!text.empty() && lines.size() < SHAPE_LINES) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        // A row cut short, "12;1" of "12;17", would give a false picture of the columns.
        if (end == text.size() && !ended_) break;  // the line goes on past what is read
        const std::string_view whole = text.substr(0, end);
        const std::string_view line = withoutComment(whole);
        if (!isBlankLine(line)) lines.push_back({number, std::string(line), line != whole});
        ++number;
        text.remove_prefix(end);
        if (text.starts_with("\r\n")) {
            text.remove_prefix(2);
        } else if (!text.empty()) {
            text.remove_prefix(1);
        }
    }
    return lines;
}

// False only when no byte is left: an empty line is true with empty text, and a last line without
// a line end is still returned.
bool PermanenceReader::readLine() {
    lineText_.clear();
    int c = peek();
    if (c == END) return false;
    tokenLine_ = line_;
    for (; c != END && !isLineEnd(static_cast<char>(c)); c = peek()) {
        if (lineText_.size() == TABLE_LINE_MAX) {
            token_ = lineText_;
            fail("a line longer than " + std::to_string(TABLE_LINE_MAX) + " bytes in a table");
        }
        lineText_ += static_cast<char>(c);
        ++position_;
    }
    // Raised before the peek for the LF, which may refill the buffer: checkText then counts from a
    // line_ that already includes this CR. Messages about the line use tokenLine_.
    ++line_;
    if (c != END) {
        ++position_;
        if (c == '\r' && peek() == '\n') ++position_;
    }
    return true;
}

std::optional<TableEvent> PermanenceReader::nextTableSpin() {
    for (;;) {
        if (!readLine()) return std::nullopt;
        const std::string_view text = withoutComment(lineText_);
        if (isBlankLine(text)) continue;
        const auto fields = splitLine(text, layout_.separator);
        token_ = text;
        if (!fields) fail("a quote is left open");
        // The count is settled before a field is picked by its index below.
        if (fields->size() != layout_.fields) {
            fail(std::to_string(fields->size()) + " fields where the table has " +
                 std::to_string(layout_.fields) + ": " + quoteToken(text));
        }
        if (layout_.header && *fields == layout_.headerFields) continue;  // the header again
        if (const std::optional<ColumnHold::Misfit> misfit = hold_.misfit(*fields)) {
            fail(columnNamed(misfit->column) + " " + misfit->problem +
                 ": a table's lines all hold the same columns; mend the line, or move it to a "
                 "file of its own");
        }
        // From here the token is the spin's field alone, no longer the whole line.
        token_ = (*fields)[layout_.column];
        std::string problem;
        if (const std::optional<TableEvent> spin = spinOf(token_, problem)) return spin;
        fail(columnNamed(layout_.column) + ": " + problem);
    }
}

std::string PermanenceReader::columnNamed(std::size_t column) const {
    std::string named = "column " + std::to_string(column + 1);
    if (column < layout_.headerFields.size())
        named += " " + quoteToken(layout_.headerFields[column]);
    return named;
}

void PermanenceReader::skipJsonSpace() {
    for (int c = peek(); isSpace(c); c = peek()) {
        if (c == '\r' || (c == '\n' && !afterCr_)) ++line_;
        afterCr_ = c == '\r';
        ++position_;
    }
    // A CR before a token must not swallow an LF that comes after it.
    afterCr_ = false;
}

// Each call takes one step through the array. For "[17, 4]" the first reads "[17", the second ",
// 4" and the third "]", which ends the events; "[]" ends on the first call.
std::optional<TableEvent> PermanenceReader::nextJsonSpin() {
    if (jsonClosed_) return std::nullopt;
    skipJsonSpace();
    int c = peek();
    if (!jsonStarted_) {
        if (c != '[')
            failJson("VELTRIX reads a JSON array of numbers, not " + found(c), line_, offsetHere());
        ++position_;
        jsonStarted_ = true;
        skipJsonSpace();
        c = peek();
    } else if (c == ',') {
        ++position_;
        skipJsonSpace();
        c = peek();
        // Without this, "[17,]" would reach the test for ']' below and pass as a finished array.
        if (c == ']') failJson("a number expected after ','", line_, offsetHere());
    } else if (c != ']') {
        failJson("',' or ']' expected, not " + found(c), line_, offsetHere());
    }
    if (c == ']') {
        ++position_;
        skipJsonSpace();
        if (peek() != END) failJson("text after the end of the array", line_, offsetHere());
        jsonClosed_ = true;
        return std::nullopt;
    }

    // Place and line are taken before the token is read, so messages point at its first byte even
    // if a refill moves offset_ meanwhile.
    const std::int64_t at = offsetHere();
    tokenLine_ = line_;
    token_.clear();
    if (c == '"') {
        ++position_;
        for (c = peek(); c != '"'; c = peek()) {
            // Escapes are refused, not decoded. Control characters are refused too, so no line end
            // can stand inside a string and line_ needs no counting here.
            if (c == END || c == '\\' || c < 0x20 || token_.size() == TOKEN_MAX)
                failJson("a string that holds no number 0..36", tokenLine_, at);
            token_ += static_cast<char>(c);
            ++position_;
        }
        ++position_;
    } else {
        // Collects all the characters a JSON number may have, so "1.5" is refused whole by spinOf
        // instead of being read as 1 with a stray ".5" behind it.
        for (; c != END && std::string_view("0123456789+-.eE").find(static_cast<char>(c)) !=
                               std::string_view::npos;
             c = peek()) {
            if (token_.size() == TOKEN_MAX) failJson(notOnTheWheel(token_), tokenLine_, at);
            token_ += static_cast<char>(c);
            ++position_;
        }
        // A nested '[', a word such as true, or the end of the input after a comma ends up here.
        if (token_.empty())
            failJson("a number or a string holding one expected, not " + found(c), line_, at);
    }
    std::string problem;
    if (const std::optional<TableEvent> spin = spinOf(token_, problem)) return spin;
    failJson(problem, tokenLine_, at);
}

void PermanenceReader::failJson(const std::string& problem, std::int64_t line,
                                std::int64_t at) const {
    // `at` counts from 0 and the message from 1.
    throw ReplayError(sourceName_ + ":" + std::to_string(line) + ": JSON, byte " +
                      std::to_string(at + 1) + ": " + problem);
}

std::int64_t PermanenceReader::offsetHere() const {
    // refill() adds the length of the buffer it replaces to offset_: at position 10 after one full
    // buffer of 65536 bytes this is 65546. For UTF-16 input it counts bytes of the decoded text.
    return offset_ + static_cast<std::int64_t>(position_);
}

}  // namespace veltrix::formats
