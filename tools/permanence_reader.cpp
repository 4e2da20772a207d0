#include "permanence_reader.h"

#include <system_error>
#include <utility>

#include "engine.h"
#include "replay_error.h"
#include "rout.h"

namespace veltrix::replay {

namespace {

constexpr std::string_view EXPECTED_EVENTS =
    "expected a number 0..36, reset, imbattibile, martingala or rid=1..13";
constexpr std::size_t QUOTE_MAX = 40;  // longer tokens are cut in messages

bool isSeparator(int c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '\v':
        case '\f':
        case ',':
        case ';':
            return true;
        default:
            return false;
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i]) != lowerWord[i]) return false;
    }
    return true;
}

// The value of a run of digits (leading zeros allowed), or -1 when it is above `max`; it stops
// as soon as it passes `max`, so no length of digits can overflow.
std::int32_t decimalUpTo(std::string_view digits, std::int32_t max) {
    std::int32_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > max) return -1;
    }
    return value;
}

}  // namespace

std::string quoteToken(std::string_view token) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string quoted = "'";
    for (char c : token.substr(0, QUOTE_MAX)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            quoted += c;
        } else {
            quoted += "\\x";
            quoted += HEX[byte >> 4];
            quoted += HEX[byte & 0xf];
        }
    }
    if (token.size() > QUOTE_MAX) quoted += "...";
    quoted += '\'';
    return quoted;
}

ReplayEvent parseEventToken(std::string_view token) {
    using Kind = ReplayEvent::Kind;
    if (allDigits(token)) {
        if (token.size() > 1 && token.find_first_not_of('0') == std::string_view::npos) {
            throw TokenError(quoteToken(token) + " is the double zero, not on a single-zero wheel");
        }
        const std::int32_t number = decimalUpTo(token, WHEEL_MAX);
        if (number < 0)
            throw TokenError(quoteToken(token) + " is not a number of the wheel (0..36)");
        return {Kind::SPIN, number};
    }
    if (token.size() > 1 && (token[0] == '-' || token[0] == '+') && allDigits(token.substr(1))) {
        throw TokenError(quoteToken(token) + " is not a number of the wheel (0..36)");
    }
    if (equalsIgnoringCase(token, "reset")) return {Kind::RESET, 0};
    if (equalsIgnoringCase(token, "imbattibile")) return {Kind::IMBATTIBILE, 0};
    if (equalsIgnoringCase(token, "martingala")) return {Kind::MARTINGALA, 0};
    constexpr std::string_view RID = "rid=";
    if (token.size() >= RID.size() && equalsIgnoringCase(token.substr(0, RID.size()), RID)) {
        const std::string_view digits = token.substr(RID.size());
        const std::int32_t rid = allDigits(digits) ? decimalUpTo(digits, Engine::RID_MAX) : -1;
        if (rid < Engine::RID_MIN) {
            throw TokenError(quoteToken(token) +
                             ": Rid. Progressione takes a whole number from 1 to 13");
        }
        return {Kind::RID, rid};
    }
    throw TokenError("unknown event " + quoteToken(token) + " (" + std::string(EXPECTED_EVENTS) +
                     ")");
}

PermanenceReader::PermanenceReader(std::string sourceName, ByteSource& source)
    : sourceName_(std::move(sourceName)),
      source_(source),
      buffer_(std::make_unique<char[]>(BUFFER_SIZE)) {
    token_.reserve(TOKEN_MAX + 1);
}

bool PermanenceReader::refill() {
    try {
        end_ = source_.read(buffer_.get(), BUFFER_SIZE);
    } catch (const std::system_error& error) {
        throw ReplayError(sourceName_ + ":" + std::to_string(line_) +
                          ": cannot read: " + error.code().message());
    }
    position_ = 0;
    return end_ > 0;
}

void PermanenceReader::skipComment() {
    for (int c = peek(); c != END && c != '\n'; c = peek()) ++position_;
}

std::optional<ReplayEvent> PermanenceReader::next() {
    for (;;) {
        const int c = peek();
        if (c == END) return std::nullopt;
        if (c == '#') {
            skipComment();
            continue;
        }
        if (!isSeparator(c)) break;
        if (c == '\n') ++line_;
        ++position_;
    }

    tokenLine_ = line_;
    token_.clear();
    bool tooLong = false;
    for (int c = peek(); c != END && c != '#' && !isSeparator(c); c = peek()) {
        if (token_.size() < TOKEN_MAX) {
            token_ += static_cast<char>(c);
        } else {
            tooLong = true;
        }
        ++position_;
    }

    if (tooLong) {
        fail("unknown event " + quoteToken(token_) + " (" + std::string(EXPECTED_EVENTS) + ")");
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

}  // namespace veltrix::replay
