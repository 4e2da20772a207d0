#pragma once
// UTF-16 text, as some spreadsheets save "Unicode text", handed on as UTF-8: the permanence
// reader then reads it like any other file. A character that is no UTF-16 (a lone surrogate)
// becomes U+FFFD, which no event holds, so it is refused where it stands.

#include <cstddef>
#include <string>

#include "byte_source.h"

namespace veltrix::formats {

class Utf16Source final : public ByteSource {
  public:
    // `ahead`: the bytes already read from `raw` after the byte-order mark; `rawEnded`: `raw`
    // has already said it ended, and is not asked again.
    Utf16Source(ByteSource& raw, bool bigEndian, std::string ahead, bool rawEnded);

    // Throws std::system_error (EILSEQ) when the text ends in half a character.
    std::size_t read(char* buffer, std::size_t capacity) override;

  private:
    // The next 16-bit unit, or -1 at the end.
    long nextUnit();
    int nextByte();

    ByteSource& raw_;
    bool bigEndian_;
    bool rawEnded_;
    std::string bytes_;  // raw bytes not yet decoded
    std::size_t bytesAt_ = 0;
    std::string ready_;  // UTF-8 not yet handed on
    std::size_t readyAt_ = 0;
};

}  // namespace veltrix::formats
