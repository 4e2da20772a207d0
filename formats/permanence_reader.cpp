#include "permanence_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "event_words.h"
#include "quoting.h"
#include "replay_error.h"
#include "rout.h"
#include "utf16_source.h"

namespace veltrix::formats {

PermanenceReader::PermanenceReader(std::string sourceName, ByteSource& source, ReadOptions options)
    : sourceName_(std::move(sourceName)),
      source_(&source),
      options_(std::move(options)),
      buffer_(std::make_unique<char[]>(BUFFER_SIZE)) {
    token_.reserve(TOKEN_MAX + 1);
}

bool PermanenceReader::refill() {
    // Every byte read is checked, the skipped ones too; the last buffer is read whole by now.
    const bool afterCr = end_ > 0 && buffer_[end_ - 1] == '\r';
    offset_ += static_cast<std::int64_t>(end_);
    position_ = 0;
    end_ = readMore(buffer_.get(), BUFFER_SIZE);
    checkText(std::string_view(buffer_.get(), end_), line_, afterCr);
    return end_ > 0;
}

std::size_t PermanenceReader::readMore(char* at, std::size_t capacity) {
    if (ended_) return 0;
    std::size_t got = 0;
    try {
        got = source_->read(at, capacity);
    } catch (const std::system_error& error) {
        throw ReplayError(sourceName_ + ":" + std::to_string(line_) +
                          ": cannot read: " + error.code().message());
    } catch (const Utf16Error& error) {
        throw ReplayError(sourceName_ + ":" + std::to_string(error.line()) + ": " + error.what());
    }
    ended_ = got == 0;
    return got;
}

void PermanenceReader::skipUtf8ByteOrderMark() {
    static constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (std::string_view(buffer_.get() + position_, end_ - position_).starts_with(BOM))
        position_ += BOM.size();
}

void PermanenceReader::skipComment() {
    for (int c = peek(); c != END && c != '\n' && c != '\r'; c = peek()) ++position_;
}

namespace {

// Per byte: a separator, what ends a token (a separator or the '#' of a comment) and a line
// end. One load and test a byte where the comparisons took four to six.
enum ByteClass : std::uint8_t { SEPARATES = 1, ENDS_TOKEN = 2, ENDS_LINE = 4 };

constexpr std::array<std::uint8_t, 256> BYTE_CLASSES = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto c = static_cast<char>(byte);
        if (isWordSeparator(c)) classes[static_cast<std::size_t>(byte)] = SEPARATES | ENDS_TOKEN;
    }
    classes['#'] = ENDS_TOKEN;
    classes['\n'] |= ENDS_LINE;
    classes['\r'] |= ENDS_LINE;
    return classes;
}();

bool isOf(char c, ByteClass byteClass) {
    return (BYTE_CLASSES[static_cast<unsigned char>(c)] & byteClass) != 0;
}

bool endsToken(char c) {
    return isOf(c, ENDS_TOKEN);
}

// The spin of a token of one or two digits at `at`, ended by the byte after it, and its length;
// length 0 for any other token. "00", the double zero, and numbers off the wheel are left for
// parseEventToken to refuse.
struct ShortSpin {
    std::size_t length = 0;
    std::int32_t number = 0;
};

ShortSpin shortSpinAt(const char* at) {
    const unsigned first = static_cast<unsigned char>(at[0]) - unsigned{'0'};
    if (first >= 10) return {};
    if (endsToken(at[1])) return {1, static_cast<std::int32_t>(first)};
    const unsigned second = static_cast<unsigned char>(at[1]) - unsigned{'0'};
    if (second >= 10 || !endsToken(at[2])) return {};
    const unsigned number = first * 10 + second;
    if (number > static_cast<unsigned>(WHEEL_MAX) || number == 0) return {};
    return {2, static_cast<std::int32_t>(number)};
}

}  // namespace

std::optional<TableEvent> PermanenceReader::nextPlain() {
    // Nearly every token of a permanence is a spin of one or two digits after a separator or
    // two, all in the buffer: they are read where they lie, with the position and the line
    // count in registers, no copy and no parse. A token starts with afterCr_ false.
    const char* const bytes = buffer_.get();
    std::size_t at = position_;
    std::int64_t line = line_;
    bool afterCr = false;
    for (; at < end_ && isOf(bytes[at], SEPARATES); ++at) {
        const char c = bytes[at];
        // LF, CR and CRLF each end one line. Most separators are none: a branch for those that
        // are.
        if (isOf(c, ENDS_LINE)) {
            line += c == '\r' || !afterCr;
            afterCr = c == '\r';
        } else {
            afterCr = false;
        }
    }
    // Three bytes at least: a token ended by the buffer may go on in the next read.
    if (end_ - at >= 3) {
        if (const ShortSpin spin = shortSpinAt(bytes + at); spin.length != 0) {
            position_ = at + spin.length;
            line_ = line;
            tokenLine_ = line;
            tokenView_ = std::string_view(bytes + at, spin.length);
            return TableEvent{TableEvent::Kind::SPIN, spin.number};
        }
    }
    position_ = at;
    line_ = line;
    afterCr_ = afterCr;  // a CR at the end of the buffer: an LF may start the next read
    return nextPlainToken();
}

std::optional<TableEvent> PermanenceReader::nextPlainToken() {
    bool marked = false;
    for (;;) {
        const int c = peek();
        if (c == END) {
            if (marked) fail("\"rnd\" marks a spin, and no spin follows it");
            return std::nullopt;
        }
        if (c == '#') {
            afterCr_ = false;
            skipComment();
            continue;
        }
        if (isWordSeparator(static_cast<char>(c))) {
            // LF, CR and CRLF each end one line.
            if (c == '\r' || (c == '\n' && !afterCr_)) ++line_;
            afterCr_ = c == '\r';
            ++position_;
            continue;
        }
        afterCr_ = false;
        tokenLine_ = line_;
        token_.clear();
        for (int t = peek(); t != END && !endsToken(static_cast<char>(t)); t = peek()) {
            token_ += static_cast<char>(t);
            ++position_;
            if (token_.size() > TOKEN_MAX) {
                fail(isNumberLike(token_) ? notOnTheWheel(token_) : unknownEvent(token_));
            }
        }
        tokenView_ = token_;
        if (!equalsIgnoringCase(token_, DRAWN_MARK)) break;
        if (marked) fail("\"rnd\" twice: it marks the one spin after it");
        marked = true;
    }
    std::optional<TableEvent> event;
    try {
        event = parseEventToken(token_);
    } catch (const TokenError& error) {
        fail(error.what());
    }
    if (marked && event->kind != TableEvent::Kind::SPIN) {
        fail("\"rnd\" marks a spin, and " + quoteToken(token_) + " is none");
    }
    drawnMark_ = marked;
    return event;
}

void PermanenceReader::fail(const std::string& problem) const {
    throw ReplayError(sourceName_ + ":" + std::to_string(tokenLine_) + ": " + problem);
}

}  // namespace veltrix::formats
