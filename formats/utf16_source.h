#pragma once
// UTF-16 text, as some spreadsheets save "Unicode text", handed on as UTF-8: the permanence
// reader then reads it like any other file. A unit that is no UTF-16 (a lone surrogate) is
// refused with its line: read as anything, it would take a comment's line end with it, or the
// character after it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "byte_source.h"

namespace veltrix::formats {

// Text that is no UTF-16, on line `line` of the file. The text before it has been handed on.
class Utf16Error final : public std::runtime_error {
  public:
    Utf16Error(const std::string& problem, std::int64_t line)
        : std::runtime_error(problem), line_(line) {}
    std::int64_t line() const { return line_; }

  private:
    std::int64_t line_;
};

class Utf16Source final : public ByteSource {
  public:
    // `ahead`: the bytes already read from `raw` after the byte-order mark; `rawEnded`: `raw`
    // has already said it ended, and is not asked again.
    Utf16Source(ByteSource& raw, bool bigEndian, std::string ahead, bool rawEnded);

    // Throws std::system_error (EILSEQ) when the text ends in half a character, and
    // Utf16Error for a lone surrogate once the text before it is handed on.
    std::size_t read(char* buffer, std::size_t capacity) override;

  private:
    // The next 16-bit unit, or -1 at the end.
    long nextUnit();
    int nextByte();
    // The next character, or nothing at the end or at a lone surrogate (then fault_ says it).
    std::optional<char32_t> nextCharacter();

    ByteSource& raw_;
    bool bigEndian_;
    bool rawEnded_;
    std::string bytes_;  // raw bytes not yet decoded
    std::size_t bytesAt_ = 0;
    std::string ready_;  // UTF-8 not yet handed on
    std::size_t readyAt_ = 0;
    std::int64_t line_ = 1;  // of the next character: CR, LF and CRLF each end one
    bool afterCr_ = false;
    std::optional<Utf16Error> fault_;
};

}  // namespace veltrix::formats
