#pragma once
// Reads a permanence: the events a player would have entered at the table, as text. The first
// lines tell its shape:
//   plain   tokens separated by white space, commas or semicolons (isWordSeparator), '#'
//           starting a comment that runs to the end of the line; each token is one event, a
//           word of event_words.h.
//   table   every line the same fields, one column of them the spins (column_layout.h), every
//           line held to what each column held in the first lines (column_hold.h).
//   JSON    an array of numbers, or of strings holding numbers.
// Lines end in LF, CRLF or a lone CR (old Mac editors, some table recorders). A UTF-8
// byte-order mark at the start is skipped; UTF-16 with a byte-order mark is read as its UTF-8;
// text in any other encoding is refused, wherever it stands.
// The input streams through a fixed buffer, so a permanence of any length fits.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_source.h"
#include "column_layout.h"
#include "table_event.h"
#include "text_check.h"

namespace veltrix::formats {

struct ReadOptions {
    // The column of spins in a table: a header's name or a number from 1. Empty: the reader
    // tells it, or refuses the file.
    std::string column;
    // Told the source's name and the layout of a table whose column the reader chose itself.
    std::function<void(const std::string& source, const ColumnLayout& layout)> note;
};

class PermanenceReader {
  public:
    static constexpr std::size_t BUFFER_SIZE = 64 * 1024;
    // No event is longer. A longer token is refused as soon as its next byte is seen, so an
    // input without separators (/dev/zero) cannot keep the reader busy.
    static constexpr std::size_t TOKEN_MAX = 64;

    // Lines a table's shape is told from.
    static constexpr std::size_t SHAPE_LINES = 16;
    // No line of a table is longer.
    static constexpr std::size_t TABLE_LINE_MAX = 4096;

    // `sourceName` is how messages name the input ("spins.txt", "<stdin>").
    PermanenceReader(std::string sourceName, ByteSource& source, ReadOptions options = {});

    // The next event, or nothing at the end of the input. Throws ReplayError naming
    // "SOURCE:LINE" and the token when a token is no event or the source cannot be read.
    // The first read that returns nothing ends the input: a terminal's Ctrl-D is not asked for
    // twice.
    std::optional<TableEvent> next() {
        if (shape_ != Shape::PLAIN) return nextOfShape();
        return nextPlain();
    }

    // True once after a spin that the word "rnd" marked as drawn by RND (event_words.h), and
    // then false until the next such spin. A reader that wants to know asks after every event;
    // one that does not pays nothing for the mark.
    bool takeDrawnMark() { return std::exchange(drawnMark_, false); }

    // Where the latest event came from, for messages about it.
    const std::string& sourceName() const { return sourceName_; }
    std::int64_t line() const { return tokenLine_; }
    std::string_view token() const { return tokenView_; }

  private:
    static constexpr int END = -1;
    enum class Shape : std::uint8_t { UNTOLD, PLAIN, TABLE, JSON };

    int peek() {
        if (position_ == end_ && !refill()) return END;
        return static_cast<unsigned char>(buffer_[position_]);
    }
    bool refill();
    std::optional<TableEvent> nextPlain();
    // Any token, read through peek() and copied: those the fast path of nextPlain does not
    // take, and those split across two reads. Out of line, so that the fast path saves no
    // registers for it.
    [[gnu::noinline]] std::optional<TableEvent> nextPlainToken();
    // The shape told on the first call, then a table's or a JSON array's next spin.
    std::optional<TableEvent> nextOfShape();
    void tellShape();
    // Reads on until SHAPE_LINES lines or the whole buffer are in, the start still unread.
    void readAhead();
    // A UTF-16 byte-order mark: the rest is read through a decoder.
    void decodeUtf16();
    // Refuses the first byte of `piece` that is not text, naming its line: `line` is the line
    // at the start of `piece`, `afterCr` whether a CR stood just before it.
    void checkText(std::string_view piece, std::int64_t line, bool afterCr);
    std::vector<NumberedLine> firstLines() const;
    std::optional<TableEvent> nextTableSpin();
    // "column 2 'pocket'", for messages.
    std::string columnNamed(std::size_t column) const;
    // The next line of a table, without its line end; false at the end.
    bool readLine();
    std::optional<TableEvent> nextJsonSpin();
    void skipJsonSpace();
    // Throws ReplayError: "SOURCE:LINE: JSON, byte N: problem".
    [[noreturn]] void failJson(const std::string& problem, std::int64_t line,
                               std::int64_t at) const;
    std::int64_t offsetHere() const;
    // Reads into `at`, at most `capacity` bytes; 0 once the source has ended.
    std::size_t readMore(char* at, std::size_t capacity);
    void skipUtf8ByteOrderMark();
    void skipComment();
    // Throws ReplayError: "SOURCE:LINE: problem" for the latest token.
    [[noreturn]] void fail(const std::string& problem) const;

    std::string sourceName_;
    ByteSource* source_;
    ReadOptions options_;
    Shape shape_ = Shape::UNTOLD;
    std::unique_ptr<ByteSource> decoder_;  // for UTF-16
    TextCheck textCheck_;
    ColumnLayout layout_;
    ColumnHold hold_;
    std::string lineText_;     // a table's current line
    std::int64_t offset_ = 0;  // of the buffer's start in the input, for JSON's messages
    bool jsonStarted_ = false;
    bool jsonClosed_ = false;
    std::unique_ptr<char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;    // the source returned 0 once
    bool afterCr_ = false;  // the last separator was a CR: an LF now ends no new line
    std::int64_t line_ = 1;
    std::int64_t tokenLine_ = 0;
    std::string token_;
    std::string_view tokenView_;  // the latest token: in token_, or in the buffer
    bool drawnMark_ = false;      // the latest spin was marked "rnd"
};

}  // namespace veltrix::formats
