#include "permanence_reader.h"

#include <optional>
#include <system_error>
#include <utility>

#include "event_words.h"
#include "replay_error.h"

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
    token_.clear();
    for (int c = peek(); c != END && c != '#' && !isWordSeparator(static_cast<char>(c));
         c = peek()) {
        token_ += static_cast<char>(c);
        ++position_;
        if (token_.size() > TOKEN_MAX) {
            fail(isNumberLike(token_) ? notOnTheWheel(token_) : unknownEvent(token_));
        }
    }
    try {
        return parseEventToken(token_);
    } catch (const TokenError& error) {
        fail(error.what());
    }
}

void PermanenceReader::fail(const std::string& problem) const {
    throw ReplayError(sourceName_ + ":" + std::to_string(tokenLine_) + ": " + problem);
}

}  // namespace veltrix::formats
