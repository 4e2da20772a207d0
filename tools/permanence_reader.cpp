/*
 * Turns a stream of bytes into replay events, one per call of next(). next() skips separators and
 * comments, gathers a token in token_ and hands it to parseEventToken(), which needs no reader
 * state and reports trouble as TokenError; next() rethrows that as a ReplayError with the source
 * name and line. The bytes wait in one fixed buffer between position_ and end_, filled through
 * readMore(), which also remembers the end of the source. line_ moves on as separators are
 * consumed, while tokenLine_ keeps the line where the current token began.
 */
#include "permanence_reader.h"

#include <array>
#include <optional>
#include <system_error>
#include <utility>

#include "engine.h"
#include "replay_error.h"
#include "rout.h"
#include "table_settings.h"

namespace veltrix::replay {

namespace {

// unknownEvent() answers a mistyped word with this whole vocabulary, so a word added to
// parseEventToken() belongs here too.
constexpr std::string_view EXPECTED_EVENTS =
    "expected a number 0..36, reset, imbattibile, martingala, rid=N, table-max=N, chances=LIST, "
    "stop-loss=N, stop-win=N or alert-once=on|off";

// Commas and semicolons count as white space, so "17,,5" is two tokens and the empty field between
// them is no error.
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

// Empty text is no number: without this check "stop-loss=" would reach decimalUpTo(), which gives
// 0 for no digits, and pass as 0.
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

// `lowerWord` must be in lower case already: `text` alone is folded.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i]) != lowerWord[i]) return false;
    }
    return true;
}

// The value of a run of digits (leading zeros allowed), or -1 when it is above `max`; it stops
// as soon as it passes `max` (at most 2^31), so no length of digits can overflow.
std::int64_t decimalUpTo(std::string_view digits, std::int64_t max) {
    std::int64_t value = 0;
    for (char c : digits) {
        // With max 36, "360" goes 3, 36, 360 and gives -1, while "007" goes 0, 0, 7.
        value = value * 10 + (c - '0');
        if (value > max) return -1;
    }
    return value;
}

// The N of a `word=N` token, when the token starts with `word=` (in any case) and N is in
// min..max; nothing when the token is another word. Throws TokenError with `range` when N is
// not a whole number in min..max.
// The text after `word=` when the token starts with it (in any case).
std::optional<std::string_view> settingText(std::string_view token, std::string_view word) {
    if (token.size() < word.size() || !equalsIgnoringCase(token.substr(0, word.size()), word))
        return std::nullopt;
    // May be empty, as for "rid=": the word was recognised and its value is missing, which callers
    // refuse, while nullopt lets them try the next word.
    return token.substr(word.size());
}

std::optional<std::int32_t> settingValue(std::string_view token, std::string_view word,
                                         std::int32_t min, std::int32_t max,
                                         std::string_view range) {
    const std::optional<std::string_view> text = settingText(token, word);
    if (!text) return std::nullopt;
    const std::string_view digits = *text;
    // -1 stands both for text that is not digits and for a value above `max`, so `min` must be 0
    // or more for the check below to catch it. For 1..13, "14" gives -1 and "0" gives 0, and both
    // are refused.
    const std::int64_t value = allDigits(digits) ? decimalUpTo(digits, max) : -1;
    if (value < min) throw TokenError(quoteToken(token) + ": " + std::string(range));
    return static_cast<std::int32_t>(value);
}

bool isNumberLike(std::string_view token) {
    if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
    return allDigits(token);
}

// The chance switches of `chances=LIST`: rn, pm and eo joined by '+', or none.
std::int32_t chanceList(std::string_view token, std::string_view list) {
    // The index of a name is its bit in the mask, so the order matters: rn is 1, pm 2, eo 4.
    static constexpr std::array<std::string_view, CHANCE_PAIRS> NAMES{"rn", "pm", "eo"};
    if (equalsIgnoringCase(list, "none")) return 0;
    std::int32_t mask = 0;
    // Takes one name per turn: "rn+eo" sets bit 0, then bit 2, and gives 5. A trailing or doubled
    // '+' leaves an empty name, which is refused; a repeated name sets its bit again.
    for (;;) {
        const std::size_t plus = list.find('+');
        const std::string_view name = list.substr(0, plus);
        std::size_t pair = 0;
        while (pair < CHANCE_PAIRS && !equalsIgnoringCase(name, NAMES[pair])) ++pair;
        if (pair == CHANCE_PAIRS) {
            throw TokenError(quoteToken(token) +
                             ": chances takes rn, pm and eo joined by '+', or none");
        }
        mask |= 1 << pair;
        if (plus == std::string_view::npos) return mask;
        list.remove_prefix(plus + 1);
    }
}

std::string notOnTheWheel(std::string_view token) {
    return quoteToken(token) + " is not a number of the wheel (0..36)";
}

std::string unknownEvent(std::string_view token) {
    return "unknown event " + quoteToken(token) + " (" + std::string(EXPECTED_EVENTS) + ")";
}

}  // namespace

// The first match wins. A setting's parser returns nothing for another word, so the chain goes on,
// and throws for a bad value, so the message is about that value and not about an unknown event.
ReplayEvent parseEventToken(std::string_view token) {
    using Kind = ReplayEvent::Kind;
    if (allDigits(token)) {
        // "00" is how double-zero wheels write their second zero; longer runs of zeros are
        // just 0 with leading zeros, like "07".
        if (token == "00") {
            throw TokenError(quoteToken(token) + " is the double zero, not on a single-zero wheel");
        }
        const std::int64_t number = decimalUpTo(token, WHEEL_MAX);
        if (number < 0) throw TokenError(notOnTheWheel(token));
        return {Kind::SPIN, static_cast<std::int32_t>(number)};
    }
    // Plain digits are dealt with above, so this catches signed ones: "-3" and even "+5" are
    // refused as numbers.
    if (isNumberLike(token)) throw TokenError(notOnTheWheel(token));
    if (equalsIgnoringCase(token, "reset")) return {Kind::RESET, 0};
    if (equalsIgnoringCase(token, "imbattibile")) return {Kind::IMBATTIBILE, 0};
    if (equalsIgnoringCase(token, "martingala")) return {Kind::MARTINGALA, 0};
    if (const auto rid = settingValue(token, "rid=", Engine::RID_MIN, Engine::RID_MAX,
                                      "Rid. Progressione takes a whole number from 1 to 13")) {
        return {Kind::RID, *rid};
    }
    if (const auto tableMax =
            settingValue(token, "table-max=", TABLE_MAX_MIN, TABLE_MAX_LIMIT,
                         "the table maximum takes a whole number from 1 to 1073741824")) {
        return {Kind::TABLE_MAX, *tableMax};
    }
    constexpr std::string_view LIMITS = "a stop limit takes a whole number from 0 to 100";
    if (const auto limit = settingValue(token, "stop-loss=", 0, TableSettings::LIMIT_MAX, LIMITS))
        return {Kind::STOP_LOSS, *limit};
    if (const auto limit = settingValue(token, "stop-win=", 0, TableSettings::LIMIT_MAX, LIMITS))
        return {Kind::STOP_WIN, *limit};
    if (const auto list = settingText(token, "chances="))
        return {Kind::CHANCES, chanceList(token, *list)};
    if (const auto onOff = settingText(token, "alert-once=")) {
        if (equalsIgnoringCase(*onOff, "on")) return {Kind::ALERT_ONCE, 1};
        if (equalsIgnoringCase(*onOff, "off")) return {Kind::ALERT_ONCE, 0};
        throw TokenError(quoteToken(token) + ": alert-once is on or off");
    }
    throw TokenError(unknownEvent(token));
}

PermanenceReader::PermanenceReader(std::string sourceName, ByteSource& source)
    : sourceName_(std::move(sourceName)),
      source_(source),
      buffer_(std::make_unique<char[]>(BUFFER_SIZE)) {
    // One more than the limit, as next() appends the character that makes a token too long before
    // it gives up.
    token_.reserve(TOKEN_MAX + 1);
}

// Overwrites the buffer from its start, so the bytes before end_ must be used up.
bool PermanenceReader::refill() {
    position_ = 0;
    end_ = readMore(buffer_.get(), BUFFER_SIZE);
    return end_ > 0;
}

std::size_t PermanenceReader::readMore(char* at, std::size_t capacity) {
    // After a read of 0 bytes the source is not asked again; a terminal could deliver more after
    // its end of file.
    if (ended_) return 0;
    std::size_t got = 0;
    try {
        got = source_.read(at, capacity);
    } catch (const std::system_error& error) {
        throw ReplayError(sourceName_ + ":" + std::to_string(line_) +
                          ": cannot read: " + error.code().message());
    }
    ended_ = got == 0;
    return got;
}

void PermanenceReader::skipByteOrderMark() {
    static constexpr std::string_view BOM = "\xEF\xBB\xBF";
    // Nothing is consumed yet, so the buffer can take the few bytes a short read left out.
    std::size_t matched = 0;
    // A pipe may deliver the mark byte by byte, hence the reads inside the loop. On a mismatch
    // position_ has not moved, so the bytes matched so far are read again as ordinary text.
    while (matched < BOM.size()) {
        if (position_ + matched == end_) {
            const std::size_t got = readMore(buffer_.get() + end_, BUFFER_SIZE - end_);
            if (got == 0) return;
            end_ += got;
        }
        if (buffer_[position_ + matched] != BOM[matched]) return;
        ++matched;
    }
    position_ += BOM.size();
}

void PermanenceReader::skipComment() {
    // Stops before the line end, which next() must see to count the line.
    for (int c = peek(); c != END && c != '\n' && c != '\r'; c = peek()) ++position_;
}

std::optional<ReplayEvent> PermanenceReader::next() {
    if (!started_) {
        started_ = true;
        skipByteOrderMark();
    }
    for (;;) {
        const int c = peek();
        if (c == END) return std::nullopt;
        if (c == '#') {
            afterCr_ = false;
            skipComment();
            continue;
        }
        if (!isSeparator(c)) break;
        // LF, CR and CRLF each end one line.
        if (c == '\r' || (c == '\n' && !afterCr_)) ++line_;
        // "\r\n" counts a line at the CR and none at the LF, while "\n\n" counts two.
        afterCr_ = c == '\r';
        ++position_;
    }
    // A token parts a CR from a later LF: in "\r5\n" both count.
    afterCr_ = false;

    tokenLine_ = line_;
    token_.clear();
    for (int c = peek(); c != END && c != '#' && !isSeparator(c); c = peek()) {
        token_ += static_cast<char>(c);
        ++position_;
        // Bounds the memory taken by input without separators.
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

}  // namespace veltrix::replay
