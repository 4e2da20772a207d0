#pragma once
// Reads a permanence: the events a player would have entered at the table, as text. Tokens are
// separated by white space, commas or semicolons (isWordSeparator), and '#' starts a comment
// that runs to the end of the line. Lines end in LF, CRLF or a lone CR (old Mac editors, some
// table recorders); a UTF-8 byte-order mark at the start is skipped. Each token is one event, a
// word of event_words.h.
// The input streams through a fixed buffer, so a permanence of any length fits.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "byte_source.h"
#include "table_event.h"

namespace veltrix::formats {

class PermanenceReader {
  public:
    static constexpr std::size_t BUFFER_SIZE = 64 * 1024;
    // No event is longer. A longer token is refused as soon as its next byte is seen, so an
    // input without separators (/dev/zero) cannot keep the reader busy.
    static constexpr std::size_t TOKEN_MAX = 64;

    // `sourceName` is how messages name the input ("spins.txt", "<stdin>").
    PermanenceReader(std::string sourceName, ByteSource& source);

    // The next event, or nothing at the end of the input. Throws ReplayError naming
    // "SOURCE:LINE" and the token when a token is no event or the source cannot be read.
    // The first read that returns nothing ends the input: a terminal's Ctrl-D is not asked for
    // twice.
    std::optional<TableEvent> next();

    // Where the latest event came from, for messages about it.
    const std::string& sourceName() const { return sourceName_; }
    std::int64_t line() const { return tokenLine_; }
    std::string_view token() const { return token_; }

  private:
    static constexpr int END = -1;

    int peek() {
        if (position_ == end_ && !refill()) return END;
        return static_cast<unsigned char>(buffer_[position_]);
    }
    bool refill();
    // Reads into `at`, at most `capacity` bytes; 0 once the source has ended.
    std::size_t readMore(char* at, std::size_t capacity);
    void skipByteOrderMark();
    void skipComment();
    // Throws ReplayError: "SOURCE:LINE: problem" for the latest token.
    [[noreturn]] void fail(const std::string& problem) const;

    std::string sourceName_;
    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;    // the source returned 0 once
    bool started_ = false;  // the byte-order mark has been looked for
    bool afterCr_ = false;  // the last separator was a CR: an LF now ends no new line
    std::int64_t line_ = 1;
    std::int64_t tokenLine_ = 0;
    std::string token_;
};

}  // namespace veltrix::formats
