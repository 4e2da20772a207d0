/*
 * Checks how spin text becomes replay events, both one token at a time and through a whole reader.
 * The token tables call parseEventToken directly and compare the event returned or the refusal
 * text. The reader tests put a fake byte source under PermanenceReader and pull events with next()
 * until it comes back empty, taking the line number after each event, or until it throws. Refusals
 * from the reader are expected to carry the source name and line in front of the token's own
 * message.
 */
#include "permanence_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "replay_error.h"

namespace veltrix::replay {
namespace {

using Kind = ReplayEvent::Kind;

// Hands out a text at most `chunk` bytes per read, so tokens straddle buffer refills.
class TextSource final : public ByteSource {
  public:
    TextSource(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        // copy() returns how many bytes it took, and 0 once position_ equals the text's length,
        // which serves as end of input. Since position_ grows only by that count, it cannot pass
        // the end, where copy() would throw.
        const std::size_t size = text_.copy(buffer, std::min(capacity, chunk_), position_);
        position_ += size;
        return size;
    }

  private:
    std::string text_;
    std::size_t chunk_;
    std::size_t position_ = 0;
};

// Fails on the first read with the error a directory gives, so the reader's handling of a source
// error runs without touching the file system.
class FailingSource final : public ByteSource {
  public:
    std::size_t read(char*, std::size_t) override {
        throw std::system_error(EISDIR, std::generic_category());
    }
};

struct EventAt {
    ReplayEvent event;
    std::int64_t line;
    // Compares the event and its line together, so a correct event reported on the wrong line
    // still fails a test.
    friend bool operator==(const EventAt&, const EventAt&) = default;
};

void PrintTo(const EventAt& at, std::ostream* out) {
    *out << "{kind " << static_cast<int>(at.event.kind) << ", value " << at.event.value << ", line "
         << at.line << "}";
}

// Collects each event with the line the reader reports straight after returning it; asking later
// would give the line of a later event.
std::vector<EventAt> readAll(const std::string& text, std::size_t chunk) {
    TextSource source(text, chunk);
    PermanenceReader reader("spins.txt", source);
    std::vector<EventAt> events;
    while (const auto event = reader.next()) events.push_back({*event, reader.line()});
    return events;
}

std::string errorOf(const std::string& text) {
    // The extra byte keeps the chunk above zero even for an empty text, and lets one read deliver
    // everything.
    TextSource source(text, text.size() + 1);
    PermanenceReader reader("spins.txt", source);
    try {
        // Events ahead of the bad token are dropped; only the refusal matters here.
        while (reader.next()) {
        }
    } catch (const ReplayError& error) {
        return error.what();
    }
    return "no error";
}

struct TokenCase {
    const char* name;
    const char* token;
    ReplayEvent event;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TokenCase& c, std::ostream* out) {
    *out << c.name;
}

class EventTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(EventTokens, StandForTheirEvent) {
    EXPECT_EQ(parseEventToken(GetParam().token), GetParam().event);
}

INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, EventTokens,
    ::testing::Values(TokenCase{"zero", "0", {Kind::SPIN, 0}},
                      TokenCase{"highest_number", "36", {Kind::SPIN, 36}},
                      TokenCase{"leading_zero", "07", {Kind::SPIN, 7}},
                      TokenCase{"two_leading_zeros", "007", {Kind::SPIN, 7}},
                      TokenCase{"reset_upper_case", "RESET", {Kind::RESET, 0}},
                      TokenCase{"imbattibile_mixed_case", "Imbattibile", {Kind::IMBATTIBILE, 0}},
                      TokenCase{"martingala", "martingala", {Kind::MARTINGALA, 0}},
                      TokenCase{"rid_lowest", "rid=1", {Kind::RID, 1}},
                      TokenCase{"rid_highest_upper_case", "RID=13", {Kind::RID, 13}},
                      TokenCase{"rid_leading_zero", "rid=05", {Kind::RID, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared ending of the "unknown event" messages; refusals of a wheel number or a Rid value end
// differently.
const std::string EXPECTED =
    " (expected a number 0..36, reset, imbattibile, martingala or rid=1..13)";

struct BadTokenCase {
    const char* name;
    const char* token;
    std::string message;
};

void PrintTo(const BadTokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BadTokens : public ::testing::TestWithParam<BadTokenCase> {};

TEST_P(BadTokens, AreRefusedWithTheirReason) {
    try {
        parseEventToken(GetParam().token);
        // FAIL() records the failure and returns from the test, so a token accepted by mistake
        // never reaches the catch.
        FAIL() << "accepted " << GetParam().token;
    } catch (const TokenError& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// What looks like a whole number is refused as a wheel number, even "-1", while "1.5" is an
// unknown event. In "\x01x" the escape stops at the x, which is no hex digit, so the token is byte
// 1 followed by a letter.
INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, BadTokens,
    ::testing::Values(
        BadTokenCase{"above_the_wheel", "37", "'37' is not a number of the wheel (0..36)"},
        BadTokenCase{"many_digits", "123456789012345678901234567890",
                     "'123456789012345678901234567890' is not a number of the wheel (0..36)"},
        BadTokenCase{"negative", "-1", "'-1' is not a number of the wheel (0..36)"},
        BadTokenCase{"double_zero", "00", "'00' is the double zero, not on a single-zero wheel"},
        BadTokenCase{"triple_zero", "000", "'000' is the double zero, not on a single-zero wheel"},
        BadTokenCase{"rid_zero", "rid=0",
                     "'rid=0': Rid. Progressione takes a whole number from 1 to 13"},
        BadTokenCase{"rid_fourteen", "rid=14",
                     "'rid=14': Rid. Progressione takes a whole number from 1 to 13"},
        BadTokenCase{"rid_without_number",
                     "rid=", "'rid=': Rid. Progressione takes a whole number from 1 to 13"},
        BadTokenCase{"word_with_a_tail", "resets", "unknown event 'resets'" + EXPECTED},
        BadTokenCase{"decimal_point", "1.5", "unknown event '1.5'" + EXPECTED},
        BadTokenCase{"unprintable_byte", "\x01x", "unknown event '\\x01x'" + EXPECTED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PermanenceReader, SplitsOnEverySeparatorAndSkipsComments) {
    const std::string text =
        "# heading comment, 99 ignored\r\n"
        "4,7;36\t0\r\n"
        "\n"
        "reset#no space before the comment\n"
        " ,; rid=3 ;imbattibile\n"
        "12";  // no newline at the end
    const std::vector<EventAt> expected{{{Kind::SPIN, 4}, 2},        {{Kind::SPIN, 7}, 2},
                                        {{Kind::SPIN, 36}, 2},       {{Kind::SPIN, 0}, 2},
                                        {{Kind::RESET, 0}, 4},       {{Kind::RID, 3}, 5},
                                        {{Kind::IMBATTIBILE, 0}, 5}, {{Kind::SPIN, 12}, 6}};
    // One byte per read splits every longer token and each "\r\n" across reads; the last size
    // delivers the text whole. The events and lines must not depend on it.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, text.size()}) {
        SCOPED_TRACE("read in chunks of " + std::to_string(chunk));
        EXPECT_EQ(readAll(text, chunk), expected);
    }
}

TEST(PermanenceReader, ErrorNamesSourceLineAndToken) {
    EXPECT_EQ(errorOf("4 4\n# comment\n7 bogus 1"),
              "spins.txt:3: unknown event 'bogus'" + EXPECTED);
    EXPECT_EQ(errorOf("1\r\n2\r\n00"),
              "spins.txt:3: '00' is the double zero, not on a single-zero wheel");
}

TEST(PermanenceReader, OverlongTokenIsRefusedInShortenedForm) {
    // By value this token would be a 7 with leading zeros, as "007" is, so the refusal can only
    // come from its length. The message keeps the first 40 characters and adds "...".
    const std::string zeros(PermanenceReader::TOKEN_MAX + 10, '0');
    EXPECT_EQ(errorOf("1 " + zeros + "7"),
              "spins.txt:1: unknown event '" + std::string(40, '0') + "...'" + EXPECTED);
}

TEST(PermanenceReader, UnreadableSourceNamesTheLineReached) {
    FailingSource source;
    PermanenceReader reader("spins", source);
    try {
        reader.next();
        FAIL();
    } catch (const ReplayError& error) {
        // Nothing was read before the failure, so the line is still 1. The reason is the system's
        // text for EISDIR.
        EXPECT_STREQ(error.what(), "spins:1: cannot read: Is a directory");
    }
}

}  // namespace
}  // namespace veltrix::replay
