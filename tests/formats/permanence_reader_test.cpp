/*
 * Checks how PermanenceReader turns bytes into table events, and what it says when it refuses
 * them. Small byte sources feed it fixed text in reads of a chosen size, a read that fails, empty
 * reads with more text after them, or a byte without end. The tests call next() until it gives
 * nothing or throws, and take line(), token() or takeDrawnMark() right after each event, since
 * these tell of the event just read. Most tables run the same text at several read sizes, because
 * a result must not depend on where a read cuts a token, a line end or a byte-order mark.
 */
#include "permanence_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "event_words.h"
#include "named_cases.h"
#include "replay_error.h"
#include "session_text.h"
#include "text_source.h"

namespace veltrix::formats {
namespace {

using Kind = TableEvent::Kind;

class FailingSource final : public ByteSource {
  public:
    std::size_t read(char*, std::size_t) override {
        // Stands for opening a directory as if it were a file: the first read fails with the
        // system's error, before a single byte has come.
        throw std::system_error(EISDIR, std::generic_category());
    }
};

// An event with the line it stood on. The defaulted comparison takes in both, so a right event on
// a wrong line fails too.
struct EventAt {
    TableEvent event;
    std::int64_t line;
    friend bool operator==(const EventAt&, const EventAt&) = default;
};

// GoogleTest finds this by its name and argument type, and uses it when a comparison fails;
// without it, the values would be printed as raw bytes.
void PrintTo(const EventAt& at, std::ostream* out) {
    *out << "{kind " << static_cast<int>(at.event.kind) << ", value " << at.event.value << ", line "
         << at.line << "}";
}

// Reads the whole text and lets a ReplayError escape, so a text that is refused fails the test
// that calls this. Use errorOf where an error is expected.
std::vector<EventAt> readAll(const std::string& text, std::size_t chunk) {
    TextSource source(text, chunk);
    PermanenceReader reader("spins.txt", source);
    std::vector<EventAt> events;
    while (const auto event = reader.next()) events.push_back({*event, reader.line()});
    return events;
}

// The error reading `text` gives, in reads of `chunk` bytes (0: all at once).
std::string errorOf(const std::string& text, std::size_t chunk = 0) {
    // The size plus one lets a single read take the whole text, and keeps the chunk above 0 for an
    // empty text as well.
    TextSource source(text, chunk > 0 ? chunk : text.size() + 1);
    PermanenceReader reader("spins.txt", source);
    try {
        // The events are dropped: the loop only drives the reader on to the first error or to the
        // end, so errors late in the text are reached too.
        while (reader.next()) {
        }
    } catch (const ReplayError& error) {
        return error.what();
    }
    // Differs from every message the tables expect, so a text that should be refused but is read
    // shows up as a plain mismatch.
    return "no error";
}

struct TokenCase {
    const char* name;
    const char* token;
    TableEvent event;
};

VELTRIX_NAMED_CASES(EventTokens, TokenCase);

TEST_P(EventTokens, StandForTheirEvent) {
    // Calls the parser alone, without a reader: no separators, comments or lines are involved,
    // only the spelling of one token.
    EXPECT_EQ(parseEventToken(GetParam().token), GetParam().event);
}

// Leading zeros do not change a number, whatever their count, so a limit on the digits would be
// wrong: 28 characters ending in 17 are still 17. The one exception is exactly two zeros, refused
// in the table of bad tokens, while 000 is plain 0. Words are taken in either case.
INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, EventTokens,
    ::testing::Values(
        TokenCase{"zero", "0", {Kind::SPIN, 0}},
        TokenCase{"highest_number", "36", {Kind::SPIN, 36}},
        TokenCase{"leading_zero", "07", {Kind::SPIN, 7}},
        TokenCase{"two_leading_zeros", "007", {Kind::SPIN, 7}},
        TokenCase{"three_zeros", "000", {Kind::SPIN, 0}},
        TokenCase{"many_zeros", "0000000000", {Kind::SPIN, 0}},
        TokenCase{"many_leading_zeros", "0000000000000000000000000017", {Kind::SPIN, 17}},
        TokenCase{"reset_upper_case", "RESET", {Kind::RESET, 0}},
        TokenCase{"imbattibile_mixed_case", "Imbattibile", {Kind::IMBATTIBILE, 0}},
        TokenCase{"martingala", "martingala", {Kind::MARTINGALA, 0}},
        TokenCase{"rid_lowest", "rid=1", {Kind::RID, 1}},
        TokenCase{"rid_highest_upper_case", "RID=13", {Kind::RID, 13}},
        TokenCase{"rid_leading_zero", "rid=05", {Kind::RID, 5}},
        TokenCase{"table_max_lowest", "table-max=1", {Kind::TABLE_MAX, 1}},
        TokenCase{
            "table_max_highest_upper_case", "TABLE-MAX=1073741824", {Kind::TABLE_MAX, 1073741824}},
        TokenCase{"table_max_leading_zeros", "table-max=000500", {Kind::TABLE_MAX, 500}}),
    test::caseName);

// The list of accepted words that ends each "unknown event" message. A new kind of word in the
// parser's message has to be added here as well.
const std::string EXPECTED =
    " (expected a number 0..36, reset, imbattibile, martingala, rid=N, table-max=N, "
    "chances=LIST, stop-loss=N, stop-win=N or alert-once=on|off)";

struct BadTokenCase {
    const char* name;
    const char* token;
    std::string message;
};

VELTRIX_NAMED_CASES(BadTokens, BadTokenCase);

TEST_P(BadTokens, AreRefusedWithTheirReason) {
    try {
        parseEventToken(GetParam().token);
        // Reached only when nothing was thrown. FAIL leaves the test at once, so an accepted token
        // cannot pass by skipping the comparison below.
        FAIL() << "accepted " << GetParam().token;
    } catch (const TokenError& error) {
        // The message is the bare reason. The source's name and the line are not in it, as the
        // parser knows neither; they stand in front only in errors that come through the reader.
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

// What a token starts with decides its message. A sign or digits alone give the wheel's range, as
// for -1 and +5, while 1.5 is an unknown event. A known name before '=' gives the range of that
// setting, even with nothing after it. Bytes that cannot be printed are shown as \x and two hex
// digits, and so is the backslash, which keeps a written \x0a apart from a real line feed.
INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, BadTokens,
    ::testing::Values(
        BadTokenCase{"above_the_wheel", "37", "'37' is not a number of the wheel (0..36)"},
        BadTokenCase{"many_digits", "123456789012345678901234567890",
                     "'123456789012345678901234567890' is not a number of the wheel (0..36)"},
        BadTokenCase{"negative", "-1", "'-1' is not a number of the wheel (0..36)"},
        BadTokenCase{"double_zero", "00",
                     "an American wheel's 00: VELTRIX plays the single-zero wheel"},
        BadTokenCase{"plus_sign", "+5", "'+5' is not a number of the wheel (0..36)"},
        BadTokenCase{"table_max_zero", "table-max=0",
                     "'table-max=0': the table maximum takes a whole number from 1 to 1073741824"},
        BadTokenCase{"table_max_past_two_to_the_30", "table-max=1073741825",
                     "'table-max=1073741825': the table maximum takes a whole number from 1 to "
                     "1073741824"},
        BadTokenCase{"table_max_many_digits", "table-max=99999999999999999999999",
                     "'table-max=99999999999999999999999': the table maximum takes a whole number "
                     "from 1 to 1073741824"},
        BadTokenCase{"table_max_negative", "table-max=-5",
                     "'table-max=-5': the table maximum takes a whole number from 1 to 1073741824"},
        BadTokenCase{"table_max_without_value", "table-max=",
                     "'table-max=': the table maximum takes a whole number from 1 to 1073741824"},
        BadTokenCase{"chances_unknown_pair", "chances=rn+xx",
                     "'chances=rn+xx': chances takes rn, pm and eo joined by '+', or none"},
        BadTokenCase{"chances_empty",
                     "chances=", "'chances=': chances takes rn, pm and eo joined by '+', or none"},
        BadTokenCase{"chances_trailing_plus", "chances=rn+",
                     "'chances=rn+': chances takes rn, pm and eo joined by '+', or none"},
        BadTokenCase{"stop_loss_above_100", "stop-loss=101",
                     "'stop-loss=101': a stop limit takes a whole number from 0 to 100"},
        BadTokenCase{"stop_win_negative", "stop-win=-1",
                     "'stop-win=-1': a stop limit takes a whole number from 0 to 100"},
        BadTokenCase{"alert_once_yes", "alert-once=yes",
                     "'alert-once=yes': alert-once is on or off"},
        BadTokenCase{"rid_zero", "rid=0",
                     "'rid=0': Rid. Progressione takes a whole number from 1 to 13"},
        BadTokenCase{"rid_fourteen", "rid=14",
                     "'rid=14': Rid. Progressione takes a whole number from 1 to 13"},
        BadTokenCase{"rid_without_number",
                     "rid=", "'rid=': Rid. Progressione takes a whole number from 1 to 13"},
        BadTokenCase{"word_with_a_tail", "resets", "unknown event 'resets'" + EXPECTED},
        BadTokenCase{"decimal_point", "1.5", "unknown event '1.5'" + EXPECTED},
        BadTokenCase{"unprintable_byte", "\x01x", "unknown event '\\x01x'" + EXPECTED},
        BadTokenCase{"newline_and_backslash", "a\n\\b", "unknown event 'a\\x0a\\x5cb'" + EXPECTED}),
    test::caseName);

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
    // Reads of one byte cut every token and the CRLF pairs; reads of three move the cuts
    // elsewhere; the last size takes the text in one piece.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, text.size()}) {
        SCOPED_TRACE("read in chunks of " + std::to_string(chunk));
        EXPECT_EQ(readAll(text, chunk), expected);
    }
}

// A vertical tab or a form feed is a blank between words, and ends no line.
TEST(PermanenceReader, VerticalTabAndFormFeedSeparateWords) {
    const std::vector<EventAt> expected{
        {{Kind::SPIN, 1}, 1}, {{Kind::SPIN, 2}, 1}, {{Kind::RESET, 0}, 1}, {{Kind::SPIN, 4}, 2}};
    EXPECT_EQ(readAll("1\v2\freset\v\f\n4\f", 2), expected);
}

// The one rule the reader and the window's journal split words by.
TEST(WordSeparator, IsWhiteSpaceACommaOrASemicolonAndNothingElse) {
    // Built from a C string, so the closing NUL is not part of the set: the loop below therefore
    // also asserts that byte 0 separates nothing.
    constexpr std::string_view SEPARATORS = " \t\n\r\v\f,;";
    // The counter is an int because a char could not reach 256, and the loop would not end. Bytes
    // from 128 on are tried too, so no part of a UTF-8 character may count as a separator.
    for (int byte = 0; byte < 256; ++byte) {
        const auto c = static_cast<char>(byte);
        EXPECT_EQ(isWordSeparator(c), SEPARATORS.find(c) != std::string_view::npos)
            << "byte " << byte;
    }
}

TEST(PermanenceReader, ErrorNamesSourceLineAndToken) {
    EXPECT_EQ(errorOf("4 4\n# comment\n7 bogus 1"),
              "spins.txt:3: unknown event 'bogus'" + EXPECTED);
    EXPECT_EQ(errorOf("1\r\n2\r\n00"),
              "spins.txt:3: an American wheel's 00: VELTRIX plays the single-zero wheel");
}

// However the reads split it: a token is read in place, or gathered across reads.
TEST(PermanenceReader, OverlongTokenIsRefusedInShortenedForm) {
    // The value would be 7 if leading zeros were followed without end; it is the length that gets
    // the token refused. The message keeps the first 40 characters and puts dots for the rest.
    const std::string zeros(PermanenceReader::TOKEN_MAX + 10, '0');
    for (std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
        SCOPED_TRACE("read in chunks of " + std::to_string(chunk));
        EXPECT_EQ(
            errorOf("1 " + zeros + "7", chunk),
            "spins.txt:1: '" + std::string(40, '0') + "...' is not a number of the wheel (0..36)");
        // One character past the limit is enough, and the line is still the one where the token
        // stands, here 2.
        EXPECT_EQ(errorOf("1\n" + std::string(PermanenceReader::TOKEN_MAX + 1, 'x'), chunk),
                  "spins.txt:2: unknown event '" + std::string(40, 'x') + "...'" + EXPECTED);
        // Exactly TOKEN_MAX characters, ended by a line feed: the length is allowed, and the
        // refusal comes from the value.
        EXPECT_EQ(
            errorOf("7 " + std::string(PermanenceReader::TOKEN_MAX, '3') + "\n", chunk),
            "spins.txt:1: '" + std::string(40, '3') + "...' is not a number of the wheel (0..36)")
            << "the longest token read is still an event's token";
    }
}

// Line ends of every kind: LF, CRLF (one end, not two) and a lone CR, which also ends a
// comment. Each event is checked with the line it was on.
struct LineEndCase {
    const char* name;
    std::string text;
    std::vector<EventAt> expected;
};

VELTRIX_NAMED_CASES(LineEnds, LineEndCase);

TEST_P(LineEnds, CountLinesAndEndComments) {
    const LineEndCase& test = GetParam();
    // With reads of one byte, CR and LF arrive apart, so the reader has to remember the CR when
    // the LF comes, or a CRLF would count as two lines.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, test.text.size() + 1}) {
        SCOPED_TRACE("read in chunks of " + std::to_string(chunk));
        EXPECT_EQ(readAll(test.text, chunk), test.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, LineEnds,
    ::testing::Values(
        LineEndCase{"lone_cr_ends_a_comment",
                    "# header\r1 2\r6 rid=3\r",
                    {{{Kind::SPIN, 1}, 2},
                     {{Kind::SPIN, 2}, 2},
                     {{Kind::SPIN, 6}, 3},
                     {{Kind::RID, 3}, 3}}},
        LineEndCase{
            "crlf_is_one_line_end", "1\r\n\r\n2\r\n", {{{Kind::SPIN, 1}, 1}, {{Kind::SPIN, 2}, 3}}},
        LineEndCase{
            "cr_cr_lf_is_two_line_ends", "1\r\r\n2", {{{Kind::SPIN, 1}, 1}, {{Kind::SPIN, 2}, 3}}},
        LineEndCase{
            "lf_cr_is_two_line_ends", "1\n\r2", {{{Kind::SPIN, 1}, 1}, {{Kind::SPIN, 2}, 3}}},
        LineEndCase{"cr_then_token_then_lf",
                    "1\r2\n3",
                    {{{Kind::SPIN, 1}, 1}, {{Kind::SPIN, 2}, 2}, {{Kind::SPIN, 3}, 3}}},
        LineEndCase{"comment_ending_in_crlf", "# a\r\n# b\r\n5", {{{Kind::SPIN, 5}, 3}}}),
    test::caseName);

// Spins of one or two digits are read in place when the buffer holds them and their end; a
// token the buffer cuts, or that is no such spin, is gathered and parsed. Either way the same
// event, line and token, however the reads split the text.
struct InPlaceCase {
    const char* name;
    std::string text;
    std::vector<EventAt> expected;
    // The tokens as written, not as normalised: the spin 7 written 07 must be given back as "07".
    std::vector<std::string> tokens;
};

VELTRIX_NAMED_CASES(InPlaceSpins, InPlaceCase);

TEST_P(InPlaceSpins, GiveTheEventLineAndTokenOfAnyRead) {
    const InPlaceCase& test = GetParam();
    // Sizes from 1 to 5 put the end of a read before, inside and right after the short spins and
    // their line ends; the last size gives everything in one read, where the most spins can be
    // read in place.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4},
                              std::size_t{5}, test.text.size() + 1}) {
        SCOPED_TRACE("read in chunks of " + std::to_string(chunk));
        TextSource source(test.text, chunk);
        PermanenceReader reader("spins.txt", source);
        std::vector<EventAt> events;
        std::vector<std::string> tokens;
        while (const auto event = reader.next()) {
            events.push_back({*event, reader.line()});
            // Copied into a string before the next call, so the list does not depend on what the
            // reader does with its buffer afterwards.
            tokens.emplace_back(reader.token());
        }
        EXPECT_EQ(events, test.expected);
        EXPECT_EQ(tokens, test.tokens);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, InPlaceSpins,
    ::testing::Values(
        InPlaceCase{"crlf_lines_of_short_spins",
                    "12,0,36\r\n4,33\r\n\r\n7\r\n",
                    {{{Kind::SPIN, 12}, 1},
                     {{Kind::SPIN, 0}, 1},
                     {{Kind::SPIN, 36}, 1},
                     {{Kind::SPIN, 4}, 2},
                     {{Kind::SPIN, 33}, 2},
                     {{Kind::SPIN, 7}, 4}},
                    {"12", "0", "36", "4", "33", "7"}},
        InPlaceCase{"number_at_the_end_of_the_input",
                    "5 36",
                    {{{Kind::SPIN, 5}, 1}, {{Kind::SPIN, 36}, 1}},
                    {"5", "36"}},
        InPlaceCase{"one_digit_at_the_end_of_the_input", "\n\n9", {{{Kind::SPIN, 9}, 3}}, {"9"}},
        InPlaceCase{"spin_ended_by_a_comment",
                    "7#a\r17#b\n27",
                    {{{Kind::SPIN, 7}, 1}, {{Kind::SPIN, 17}, 2}, {{Kind::SPIN, 27}, 3}},
                    {"7", "17", "27"}},
        InPlaceCase{"leading_zeros_and_long_digit_runs",
                    "07 000 0000000000000000000000000000000036 012\n",
                    {{{Kind::SPIN, 7}, 1},
                     {{Kind::SPIN, 0}, 1},
                     {{Kind::SPIN, 36}, 1},
                     {{Kind::SPIN, 12}, 1}},
                    {"07", "000", "0000000000000000000000000000000036", "012"}},
        InPlaceCase{"words_between_spins",
                    "3 reset\r\n4 rid=5 6",
                    {{{Kind::SPIN, 3}, 1},
                     {{Kind::RESET, 0}, 1},
                     {{Kind::SPIN, 4}, 2},
                     {{Kind::RID, 5}, 2},
                     {{Kind::SPIN, 6}, 2}},
                    {"3", "reset", "4", "rid=5", "6"}},
        InPlaceCase{"separators_of_every_kind",
                    " \t1\v;2\f,\r3\n\r\n4",
                    {{{Kind::SPIN, 1}, 1},
                     {{Kind::SPIN, 2}, 1},
                     {{Kind::SPIN, 3}, 2},
                     {{Kind::SPIN, 4}, 4}},
                    {"1", "2", "3", "4"}}),
    test::caseName);

// Whatever byte follows one or two digits, the spin read in place (the whole text in one read)
// and the token gathered byte by byte (reads of one byte) give the same events or error.
TEST(PermanenceReader, InPlaceSpinEndsWhereAGatheredTokenEnds) {
    // Writes down all that a caller would see: kind, value and line of each event, then the error
    // if there is one. Events given before an error are thus compared as well.
    const auto outcome = [](const std::string& text, std::size_t chunk) {
        TextSource source(text, chunk);
        PermanenceReader reader("spins.txt", source);
        std::string seen;
        try {
            while (const auto event = reader.next()) {
                seen += std::to_string(static_cast<int>(event->kind)) + ":" +
                        std::to_string(event->value) + "@" + std::to_string(reader.line()) + " ";
            }
        } catch (const ReplayError& error) {
            seen += error.what();
        }
        return seen;
    };
    // Only the two ways are compared with each other, so no table of right answers is needed for
    // the 1024 texts. A comma after 12 gives the spins 12, 4 and 5; a 7 there makes the one token
    // 1274, which both ways must refuse alike.
    for (int byte = 0; byte < 256; ++byte) {
        for (const char* digits : {"1", "12", "36", "00"}) {
            const std::string text =
                std::string("\r\n") + digits + static_cast<char>(byte) + "4 5\n";
            SCOPED_TRACE("byte " + std::to_string(byte) + " after " + digits);
            EXPECT_EQ(outcome(text, text.size() + 1), outcome(text, 1));
        }
    }
}

// A bad token after spins read in place is named with its own line, however the reads split
// the text.
struct LateErrorCase {
    const char* name;
    std::string text;
    std::string error;
};

VELTRIX_NAMED_CASES(LateErrors, LateErrorCase);

TEST_P(LateErrors, NameTheLineOfTheBadToken) {
    const LateErrorCase& test = GetParam();
    // Chunk 0 means the whole text in one read, as errorOf defines it.
    for (std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        SCOPED_TRACE("read in chunks of " + std::to_string(chunk));
        EXPECT_EQ(errorOf(test.text, chunk), test.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, LateErrors,
    ::testing::Values(
        LateErrorCase{"above_the_wheel_after_crlf_lines", "1,2\r\n3\r\n\r\n4 37,5\r\n",
                      "spins.txt:4: '37' is not a number of the wheel (0..36)"},
        LateErrorCase{"double_zero_at_the_end", "1\r2\n00",
                      "spins.txt:3: an American wheel's 00: VELTRIX plays the single-zero wheel"},
        LateErrorCase{"digits_then_a_letter", "1\n\n12x 3",
                      "spins.txt:3: unknown event '12x'" + EXPECTED},
        LateErrorCase{"three_digits_off_the_wheel", "4\n100\n",
                      "spins.txt:2: '100' is not a number of the wheel (0..36)"}),
    test::caseName);

TEST(PermanenceReader, LoneCrErrorNamesItsLine) {
    // If a lone CR did not end the comment, the whole text would be one comment and no error would
    // come at all.
    EXPECT_EQ(errorOf("# header\r1 2 3\r4 x 5\r"), "spins.txt:3: unknown event 'x'" + EXPECTED);
}

// A byte-order mark is skipped only at the very start, however the reads split it.
struct ByteOrderMarkCase {
    const char* name;
    std::string text;
    std::vector<EventAt> expected;
    // The events expected may stand beside an error: they are those read before it.
    std::string error;  // empty when the text is read without one
};

VELTRIX_NAMED_CASES(ByteOrderMark, ByteOrderMarkCase);

TEST_P(ByteOrderMark, IsSkippedOnlyAtTheStart) {
    const ByteOrderMarkCase& test = GetParam();
    // The mark is three bytes long, so reads of one and two bytes both deliver it in parts.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, test.text.size() + 1}) {
        SCOPED_TRACE("read in chunks of " + std::to_string(chunk));
        TextSource source(test.text, chunk);
        PermanenceReader reader("spins.txt", source);
        // Declared outside the try block, so that the events read before an error are still there
        // to compare.
        std::vector<EventAt> events;
        std::string error;
        try {
            while (const auto event = reader.next()) events.push_back({*event, reader.line()});
        } catch (const ReplayError& caught) {
            error = caught.what();
        }
        EXPECT_EQ(events, test.expected);
        EXPECT_EQ(error, test.error);
    }
}

// The mark's literal is closed before a digit that follows, because a hex escape takes in every
// hex digit after it: "\xBF12" would be one escape. Later in the text the mark is valid UTF-8 and
// passes the text check, so it becomes part of the token, which is then unknown. Two of its three
// bytes are no valid UTF-8, and the file is refused as not being text.
INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, ByteOrderMark,
    ::testing::Values(ByteOrderMarkCase{"before_a_number",
                                        "\xEF\xBB\xBF"
                                        "12 3",
                                        {{{Kind::SPIN, 12}, 1}, {{Kind::SPIN, 3}, 1}},
                                        ""},
                      ByteOrderMarkCase{
                          "before_a_comment", "\xEF\xBB\xBF# spins\n4", {{{Kind::SPIN, 4}, 2}}, ""},
                      ByteOrderMarkCase{"alone", "\xEF\xBB\xBF", {}, ""},
                      ByteOrderMarkCase{"not_at_the_start",
                                        "1 \xEF\xBB\xBF"
                                        "2",
                                        {{{Kind::SPIN, 1}, 1}},
                                        "spins.txt:1: unknown event '\\xef\\xbb\\xbf2'" + EXPECTED},
                      ByteOrderMarkCase{"only_a_part",
                                        "\xEF\xBB"
                                        "1",
                                        {},
                                        "spins.txt:1: \\xef is not ASCII or UTF-8 text: save the "
                                        "file as UTF-8 (or as UTF-16 with a byte-order mark)"}),
    test::caseName);

// Bytes that are not text are refused with the line they stand on, wherever they fall among
// the eight-byte blocks the check passes whole; UTF-8 of every length passes.
struct NotTextCase {
    const char* name;
    std::string text;
    // Holds only the line and the byte shown, as in "6: \\x80"; the test puts the source's name
    // before it and the fixed sentence after it.
    const char* error;  // "" for none
};

VELTRIX_NAMED_CASES(NotText, NotTextCase);

TEST_P(NotText, IsRefusedAtItsLine) {
    const NotTextCase& test = GetParam();
    // Read in one piece, so the blocks of eight bytes start at the beginning of the text and the
    // cases can aim at places inside them.
    const std::string message = errorOf(test.text);
    // For good text, only the absence of the text check's message is asserted.
    if (*test.error == '\0') {
        EXPECT_EQ(message.find("is not ASCII or UTF-8"), std::string::npos) << message;
    } else {
        EXPECT_EQ(message, std::string("spins.txt:") + test.error +
                               " is not ASCII or UTF-8 text: save the file as UTF-8 (or as "
                               "UTF-16 with a byte-order mark)");
    }
}

// The lines are 5, 6 and 6 bytes long in turn, 17 for each three, so every group starts one byte
// further on in the eight-byte blocks. Over 300 lines, the line ends fall on every place in a
// block, CRLF pairs across a border included.
const std::string MANY_LINES = [] {
    std::string lines;
    for (int line = 0; line < 300; ++line) lines += line % 3 == 0 ? "17 5\n" : "3 36\r\n";
    return lines;
}();

// The first cases put the bad byte at the eighth and ninth place, the two sides of a block's
// border. The text with a NUL is given its length, as a plain literal would stop there. A broken
// sequence is named by its first byte: \xe2 when the byte after it is no continuation, \xf0 when
// the file ends after three bytes of four. Comments are checked like the rest.
INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, NotText,
    ::testing::Values(
        NotTextCase{"first_byte", "\xE9 17", "1: \\xe9"},
        NotTextCase{"last_of_a_block", std::string("1234567\xFF 5"), "1: \\xff"},
        NotTextCase{"first_of_the_second_block", std::string("12345678\xFF"), "1: \\xff"},
        NotTextCase{"nul_inside_a_block", std::string("1 2 3 4 5 6\0 7 8", 17), "1: \\x00"},
        NotTextCase{"after_every_line_end", "1 2\n3 4\r\n5 6\r7 8\n\n\x80", "6: \\x80"},
        NotTextCase{"after_many_lines", MANY_LINES + "12 \xC0\xAF", "301: \\xc0"},
        NotTextCase{"bad_continuation", "# \xE2\x28\xA1\n17", "1: \\xe2"},
        NotTextCase{"after_good_utf8",
                    "# caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80 spins\n17 5\n\xF5", "3: \\xf5"},
        NotTextCase{"good_utf8_alone", "# caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80 spins\n17 5\n",
                    ""},
        NotTextCase{"cut_at_the_end_of_the_file", "17 5 # \xF0\x9F\x98", "1: \\xf0"}),
    test::caseName);

// Reads as a terminal gives them: a read that returns nothing is a Ctrl-D, and the user may
// type on after it. The reader must take the first one as the end.
class TerminalSource final : public ByteSource {
  public:
    explicit TerminalSource(std::vector<std::string> reads) : reads_(std::move(reads)) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        // Makes reading on past the last empty read loud, with an exception that is no
        // ReplayError, instead of quietly giving another end.
        if (calls_ == reads_.size()) throw std::logic_error("read after the last Ctrl-D");
        const std::string& text = reads_[calls_++];
        // Each call hands over one whole entry from its start, so the entries must be shorter than
        // the reader's buffer; what did not fit would be lost.
        return text.copy(buffer, capacity);
    }
    std::size_t calls() const { return calls_; }

  private:
    std::vector<std::string> reads_;
    std::size_t calls_ = 0;
};

TEST(PermanenceReader, FirstEmptyReadEndsTheInput) {
    // In the first case, nothing ends the 2 when its read is over, so the reader must ask again
    // and give the spin when the empty read comes. The text after that read is there to be caught
    // if the reader goes on: 3, 5 or 6 would then appear among the events.
    const struct {
        std::vector<std::string> reads;
        std::vector<TableEvent> events;
    } cases[] = {
        {{"1 2", "", "3\n", ""}, {{Kind::SPIN, 1}, {Kind::SPIN, 2}}},
        {{"1 2\n", "", "3", ""}, {{Kind::SPIN, 1}, {Kind::SPIN, 2}}},
        {{"4 # no newline", "", "5\n", ""}, {{Kind::SPIN, 4}}},
        {{"", "6\n", ""}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.reads[0]);
        TerminalSource source(test.reads);
        PermanenceReader reader("<stdin>", source);
        std::vector<TableEvent> events;
        while (const auto event = reader.next()) events.push_back(*event);
        // Asked once more after the end, the reader must still say there is nothing, and without
        // another read: the count below is taken after this call.
        EXPECT_FALSE(reader.next());
        EXPECT_EQ(events, test.events);
        // One read when the input opens with an empty one, otherwise the text and the empty read
        // after it. A higher count means that the user would have to press Ctrl-D again.
        EXPECT_EQ(source.calls(), test.reads[0].empty() ? 1u : 2u);
    }
}

// A source that never ends and never separates: the token is refused within one buffer.
class EndlessSource final : public ByteSource {
  public:
    explicit EndlessSource(char byte) : byte_(byte) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        // Fills all the room offered and never returns 0, so a reader that waits for a separator
        // or for the end would not come back.
        std::fill(buffer, buffer + capacity, byte_);
        bytes_ += capacity;
        return capacity;
    }
    std::size_t bytes() const { return bytes_; }

  private:
    char byte_;
    std::size_t bytes_ = 0;
};

TEST(PermanenceReader, EndlessTokenIsRefusedWithoutReadingOn) {
    // The zero byte fails the text check and is named by itself; the other two are good text and
    // fail as tokens, shortened to 40 characters.
    const struct {
        char byte;
        std::string message;
    } cases[] = {
        {'\0',
         "\\x00 is not ASCII or UTF-8 text: save the file as UTF-8 (or as UTF-16 with a "
         "byte-order mark)"},
        {'7', "'" + std::string(40, '7') + "...' is not a number of the wheel (0..36)"},
        {'z', "unknown event '" + std::string(40, 'z') + "...'" + EXPECTED},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        EndlessSource source(test.byte);
        PermanenceReader reader("/dev/zero", source);
        try {
            // A single call has to end in the error, as no event can come before it.
            reader.next();
            ADD_FAILURE() << "no error";
        } catch (const ReplayError& error) {
            EXPECT_EQ(error.what(), "/dev/zero:1: " + test.message);
        }
        // Counts the bytes handed over, not those used: the reader may fill its buffer once, but
        // must refuse the token before it asks for more.
        EXPECT_LE(source.bytes(), PermanenceReader::BUFFER_SIZE);
    }
}

TEST(PermanenceReader, UnreadableSourceNamesTheLineReached) {
    FailingSource source;
    PermanenceReader reader("spins", source);
    try {
        reader.next();
        FAIL();
    } catch (const ReplayError& error) {
        // The line is 1 because nothing had been read yet. The reason after "cannot read" is the
        // system's own text for EISDIR, so the system_error must be turned into a ReplayError
        // without losing it.
        EXPECT_STREQ(error.what(), "spins:1: cannot read: Is a directory");
    }
}

}  // namespace
}  // namespace veltrix::formats

namespace veltrix::formats {
namespace {

// A saved session marks its drawn spins, and the reader tells them from the others, wherever
// a buffer's end falls.
TEST(SavedSession, MarksTheDrawnSpinsAndTheReaderTellsThem) {
    const std::vector<TableEvent> log{{TableEvent::Kind::SPIN, 17},
                                      {TableEvent::Kind::RID, 3},
                                      {TableEvent::Kind::SPIN, 4},
                                      {TableEvent::Kind::SPIN, 0}};
    // One source for each spin, not for each event: 17 was entered, 4 drawn and 0 opened, while
    // rid=3 has none. Lining them up with the events would give DRAWN to rid=3.
    const SpinSource sources[] = {SpinSource::ENTERED, SpinSource::DRAWN, SpinSource::OPENED};
    const std::string text = savedSessionText("2026-01-02T03:04:05Z", log, sources);
    // Only the drawn spin gets the word rnd before it; an opened spin is written just like an
    // entered one.
    EXPECT_NE(text.find("17 rid=3 rnd 4 0\n"), std::string::npos) << text;
    // Reads of one and two bytes cut the mark itself and part it from its spin, so the reader has
    // to keep it until the number is complete.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
        TextSource source(text, chunk);
        PermanenceReader reader("session", source);
        std::vector<std::int32_t> drawn;
        while (const std::optional<TableEvent> event = reader.next()) {
            // Asked after every event, the starting ones included, so a mark that stuck to a wrong
            // event or lasted beyond its spin would add a second value to the list.
            if (reader.takeDrawnMark()) drawn.push_back(event->value);
        }
        EXPECT_EQ(drawn, std::vector<std::int32_t>{4}) << "chunk " << chunk;
    }
}

TEST(SavedSession, AMarkWithoutItsSpinIsRefusedNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"5\nrnd reset\n", "s:2: \"rnd\" marks a spin, and 'reset' is none"},
        {"5\nrnd\n", "s:2: \"rnd\" marks a spin, and no spin follows it"},
        {"RND rnd 5\n", "s:1: \"rnd\" twice: it marks the one spin after it"},
    };
    for (const auto& [text, error] : cases) {
        TextSource source(text, 4096);
        PermanenceReader reader("s", source);
        try {
            // The first two texts give the spin 5 before they fail, so one call would not reach
            // the error.
            while (reader.next()) {
            }
            // Notes the failure without leaving the test, so the cases after it are still run.
            ADD_FAILURE() << text << " was read";
        } catch (const ReplayError& e) {
            EXPECT_EQ(std::string(e.what()), error);
        }
    }
}

}  // namespace
}  // namespace veltrix::formats
