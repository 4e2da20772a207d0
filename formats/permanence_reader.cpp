#include "permanence_reader.h"

#include <optional>
#include <system_error>
#include <utility>

#include "event_words.h"
#include "replay_error.h"
#include "rout.h"

namespace veltrix::formats {

PermanenceReader::PermanenceReader(std::string sourceName, ByteSource& source, ReadOptions options)
    : sourceName_(std::move(sourceName)),
      source_(&source),
      options_(std::move(options)),
      buffer_(std::make_unique<char[]>(BUFFER_SIZE)) {
    token_.reserve(TOKEN_MAX + 1);
}

bool PermanenceReader::refill() {
    offset_ += static_cast<std::int64_t>(end_);
    position_ = 0;
    end_ = readMore(buffer_.get(), BUFFER_SIZE);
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

std::optional<TableEvent> PermanenceReader::nextPlain() {
    for (;;) {
        const int c = peek();
        if (c == END) return std::nullopt;
        if (c == '#') {
            afterCr_ = false;
            skipComment();
            continue;
        }
        if (!isWordSeparator(static_cast<char>(c))) break;
        // LF, CR and CRLF each end one line.
        if (c == '\r' || (c == '\n' && !afterCr_)) ++line_;
        afterCr_ = c == '\r';
        ++position_;
    }
    afterCr_ = false;

    tokenLine_ = line_;
    if (std::optional<TableEvent> spin = shortSpin()) return spin;
    token_.clear();
    for (int c = peek(); c != END && c != '#' && !isWordSeparator(static_cast<char>(c));
         c = peek()) {
        token_ += static_cast<char>(c);
        ++position_;
        if (token_.size() > TOKEN_MAX) {
            fail(isNumberLike(token_) ? notOnTheWheel(token_) : unknownEvent(token_));
        }
    }
    tokenView_ = token_;
    try {
        return parseEventToken(token_);
    } catch (const TokenError& error) {
        fail(error.what());
    }
}

std::optional<TableEvent> PermanenceReader::shortSpin() {
    if (end_ - position_ < 3) return std::nullopt;  // the token may go on in the next read
    const char* at = buffer_.get() + position_;
    const auto endsToken = [](char c) { return c == '#' || isWordSeparator(c); };
    const unsigned first = static_cast<unsigned char>(at[0]) - unsigned{'0'};
    const unsigned second = static_cast<unsigned char>(at[1]) - unsigned{'0'};
    std::size_t length = 0;
    unsigned number = 0;
    if (first < 10 && endsToken(at[1])) {
        length = 1;
        number = first;
    } else if (first < 10 && second < 10 && endsToken(at[2])) {
        length = 2;
        number = first * 10 + second;
        // "00", the double zero, and numbers off the wheel are for parseEventToken to refuse.
        if (number > static_cast<unsigned>(WHEEL_MAX) || (first == 0 && second == 0))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    tokenView_ = std::string_view(at, length);
    position_ += length;
    return TableEvent{TableEvent::Kind::SPIN, static_cast<std::int32_t>(number)};
}

void PermanenceReader::fail(const std::string& problem) const {
    throw ReplayError(sourceName_ + ":" + std::to_string(tokenLine_) + ": " + problem);
}

}  // namespace veltrix::formats
