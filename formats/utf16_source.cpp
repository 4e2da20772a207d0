/*
 * Decodes on demand: read pulls characters, each made of one or two 16-bit units, each unit made
 * of two bytes from a refillable buffer. Characters are re-encoded into ready_, from which read
 * copies as much as the caller has room for. A lone surrogate is stored in fault_ rather than
 * thrown at once, so the text before it can go out first.
 */
#include "utf16_source.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace veltrix::formats {

namespace {

constexpr std::size_t RAW_CHUNK = 16 * 1024;

// U+20AC, for example, takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    const auto byte = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18);
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

}  // namespace

// The bytes read ahead become the first buffer, drained before raw is asked for more. Only a
// reference to raw is kept, so it must outlive this object.
Utf16Source::Utf16Source(ByteSource& raw, bool bigEndian, std::string ahead, bool rawEnded)
    : raw_(raw), bigEndian_(bigEndian), rawEnded_(rawEnded), bytes_(std::move(ahead)) {}

int Utf16Source::nextByte() {
    if (bytesAt_ == bytes_.size()) {
        if (rawEnded_) return -1;
        bytes_.resize(RAW_CHUNK);
        bytes_.resize(raw_.read(bytes_.data(), bytes_.size()));
        bytesAt_ = 0;
        // An empty read is the end, and is remembered so that raw_ is not asked again.
        rawEnded_ = bytes_.empty();
        if (rawEnded_) return -1;
    }
    return static_cast<unsigned char>(bytes_[bytesAt_++]);
}

long Utf16Source::nextUnit() {
    const int first = nextByte();
    if (first < 0) return -1;
    const int second = nextByte();
    if (second < 0) throw std::system_error(EILSEQ, std::generic_category());
    return bigEndian_ ? first << 8 | second : second << 8 | first;
}

std::optional<char32_t> Utf16Source::nextCharacter() {
    const long unit = nextUnit();
    if (unit < 0) return std::nullopt;
    const auto c = static_cast<char32_t>(unit);
    const auto lone = [this](const char* half, char32_t surrogate) {
        std::array<char, 8> hex{};
        std::snprintf(hex.data(), hex.size(), "%04X", static_cast<unsigned>(surrogate));
        fault_.emplace(std::string("a UTF-16 ") + half + " surrogate, U+" + hex.data() +
                           ", without its other half: the file is no valid UTF-16; save it "
                           "again as UTF-8 or UTF-16",
                       line_);
        return std::nullopt;
    };
    if (c >= 0xDC00 && c < 0xE000) return lone("low", c);
    if (c < 0xD800 || c >= 0xDC00) {
        // CR counts at once and the LF right after it does not, so CRLF ends one line.
        if (c == '\r' || (c == '\n' && !afterCr_)) ++line_;
        afterCr_ = c == '\r';
        return c;
    }
    afterCr_ = false;
    const long low = nextUnit();
    // The end of the text, -1, also falls below 0xDC00, so a high surrogate as the last unit is
    // reported too.
    if (low < 0xDC00 || low >= 0xE000) return lone("high", c);
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200, U+1F600.
    return 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

std::size_t Utf16Source::read(char* buffer, std::size_t capacity) {
    ready_.erase(0, readyAt_);  // a character cut by the last read's end waits here
    readyAt_ = 0;
    // The last character may overshoot capacity by up to three bytes, which stay in ready_ for the
    // next call.
    while (!fault_ && ready_.size() < capacity) {
        const std::optional<char32_t> c = nextCharacter();
        if (!c) break;
        appendUtf8(ready_, *c);
    }
    // While text is left it is handed on; the call that finds none throws.
    if (ready_.empty() && fault_) throw *fault_;
    const std::size_t count = std::min(capacity, ready_.size());
    std::memcpy(buffer, ready_.data(), count);
    readyAt_ = count;
    return count;
}

}  // namespace veltrix::formats
