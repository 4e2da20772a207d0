// Files that read as something else than what they hold unless the reader looks closely: counts
// that skip, start again or stand last, lines of another shape after the first, headers again,
// tables whose fault is a quote or a '#', UTF-16 that is none, bytes that are not text far into
// the file, and names that differ in case beyond ASCII. Each is read whole and in reads of one
// byte, so that no case depends on where the reads split it.
#include <gtest/gtest.h>

#include <string>

#include "named_cases.h"
#include "permanence_reader.h"
#include "read_text.h"

namespace veltrix::formats {
namespace {

// UTF-16 with a byte-order mark, each unit in little-endian order.
std::string utf16le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

struct HostileCase {
    const char* name;
    std::string text;
    std::string column;  // --column
    std::string events;
    std::string note;   // the column the reader told, "" when none
    std::string error;  // the events before it are read
};

VELTRIX_NAMED_CASES(HostileShapes, HostileCase);

TEST_P(HostileShapes, AreReadAsTheyStandOrRefusedWithTheirLine) {
    const HostileCase& test = GetParam();
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
        SCOPED_TRACE("reads of " + std::to_string(chunk) + " bytes");
        const Read read = readText("t.csv", test.text, test.column, chunk);
        EXPECT_EQ(read.events, test.events);
        EXPECT_EQ(read.note, test.note.empty() ? ""
                                               : "t.csv: reading column " + test.note +
                                                     " of a table; --column chooses another");
        EXPECT_EQ(read.error, test.error);
    }
}

// `lines` lines "K,S" counting K from `from`, with spins S of a fixed scramble; `spins` gets
// the spins' words.
std::string countedLines(int from, int lines, std::string& spins) {
    std::string text;
    for (int k = from; k < from + lines; ++k) {
        const int spin = (k * 7 + 3) % 37;
        text += std::to_string(k) + "," + std::to_string(spin) + "\n";
        spins += (spins.empty() ? "" : " ") + std::to_string(spin);
    }
    return text;
}

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Two evenings of 30 spins, the count starting again at 1.
std::string twoEvenings(std::string& spins) {
    std::string text = countedLines(1, 30, spins);
    return text + countedLines(1, 30, spins);
}
std::string twoEveningsSpins;
const std::string TWO_EVENINGS = twoEvenings(twoEveningsSpins);

std::string lateRepeatedHeader(std::string& spins) {
    std::string text = "spin,pocket\n" + countedLines(1, 20, spins);
    return text + "spin,pocket\n" + countedLines(1, 3, spins);
}
std::string lateHeaderSpins;
const std::string LATE_HEADER = lateRepeatedHeader(lateHeaderSpins);

std::string twentyCounted;
const std::string TWENTY_COUNTED = countedLines(1, 20, twentyCounted);

const std::string NO_UTF16 =
    " without its other half: the file is no valid UTF-16; save it again as UTF-8 or UTF-16";
const std::string SAME_COLUMNS =
    ": a table's lines all hold the same columns; mend the line, or move it to a file of its own";
const std::string SIXTEEN_17 = [] {
    std::string spins = "17";
    for (int i = 1; i < 16; ++i) spins += " 17";
    return spins;
}();

INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, HostileShapes,
    ::testing::Values(
        // Counts: spins added or lost silently before.
        HostileCase{"count_that_skips", "1,17\n2,5\n3,0\n5,9\n6,11\n", "", "17 5 0 9 11", "2", ""},
        HostileCase{"count_that_starts_again", "1,17\n2,5\n1,0\n2,9\n", "", "17 5 0 9", "2", ""},
        HostileCase{"two_evenings_of_thirty", TWO_EVENINGS, "", twoEveningsSpins, "2", ""},
        HostileCase{"count_in_the_last_column", "17,1\n5,2\n0,3\n", "", "17 5 0", "1", ""},
        // A last column of spins that rise by 1 beside dates, or named as spins, is no count.
        HostileCase{"rising_spins_beside_dates", "2024-05-01,5\n2024-05-02,6\n2024-05-03,7\n", "",
                    "5 6 7", "2", ""},
        HostileCase{"rising_spins_named", "Color,Number\nRed,5\nBlack,6\nRed,7\n", "", "5 6 7",
                    "2 'Number'", ""},
        HostileCase{"count_falling", "3,17\n2,5\n1,0\n", "", "17 5 0", "2", ""},
        // Spins that rise by 1 once in a while are no count: plain pairs stay plain.
        HostileCase{"spins_rising_once", "5,8\n6,2\n9,14\n", "", "5 8 6 2 9 14", "", ""},
        HostileCase{"spins_rising_twice_and_a_skip", "5,8\n6,2\n7,14\n9,1\n", "",
                    "5 8 6 2 7 14 9 1", "", ""},
        HostileCase{"repeated_header_among_the_first_lines",
                    "spin,pocket\n1,17\n2,5\nspin,pocket\n1,0\n2,9\n", "", "17 5 0 9", "2 'pocket'",
                    ""},
        HostileCase{"repeated_header_late", LATE_HEADER, "", lateHeaderSpins, "2 'pocket'", ""},
        // Lines of another shape after the first ones.
        HostileCase{
            "plain_line_after_dated_ones", repeated("2024-05-01 17:00:10 17\n", 16) + "5 6 9\n", "",
            SIXTEEN_17, "3",
            "t.csv:17: column 1 holds dates or times in the lines above, not '5'" + SAME_COLUMNS},
        HostileCase{"pair_of_spins_after_a_count", TWENTY_COUNTED + "17,5\n", "", twentyCounted,
                    "2",
                    "t.csv:21: column 1 counts the spins in the lines above, rising or starting "
                    "again at 1, not '17' after '20'" +
                        SAME_COLUMNS},
        HostileCase{"word_in_a_counting_column", "Round,Number\n" + TWENTY_COUNTED + "next,0\n", "",
                    twentyCounted, "2 'Number'",
                    "t.csv:22: column 1 'Round' counts the spins in the lines above, not 'next'" +
                        SAME_COLUMNS},
        HostileCase{
            "date_column_held_with_column_given", repeated("2024-05-01;17;x\n", 16) + "7;0;z\n",
            "2", SIXTEEN_17, "",
            "t.csv:17: column 1 holds dates or times in the lines above, not '7'" + SAME_COLUMNS},
        // Columns named as spins are.
        HostileCase{"counting_number_beside_spin_result", "Number,Spin Result\n1,17\n2,5\n3,0\n",
                    "", "17 5 0", "2 'Spin Result'", ""},
        HostileCase{"counting_number_beside_result", "Number,Result\n1,17\n2,5\n3,0\n", "",
                    "17 5 0", "2 'Result'", ""},
        HostileCase{"two_columns_of_one_name", "Number,Number\n17,5\n9,1\n", "", "", "",
                    "t.csv:1: columns 1 'Number' and 2 'Number' have the same name: choose one "
                    "with --column=N (from 1)"},
        HostileCase{"column_named_twice", "Number,Number\n17,5\n9,1\n", "Number", "", "",
                    "t.csv:1: --column=Number: columns 1 and 2 both have that name: choose one "
                    "by its number, --column=1 or --column=2"},
        HostileCase{"column_of_one_name_by_number", "Number,Number\n17,5\n9,1\n", "2", "5 1", "",
                    ""},
        HostileCase{"column_named_in_capitals_beyond_ascii",
                    "Tirada,N\xC3\xBAmero,Hora\n1,17,x\n2,5,y\n", "N\xC3\x9AMERO", "17 5", "", ""},
        HostileCase{"column_named_in_latin_extended_capitals",
                    "Rzut,Wynik \xC5\x82\xC3\xB3\x64\xC5\xBA\n1,17\n2,5\n",
                    "WYNIK \xC5\x81\xC3\x93\x44\xC5\xB9", "17 5", "", ""},
        // Table faults, named with their line instead of "unknown event".
        HostileCase{"quoted_line_break", "Round,Note,Number\n1,\"a\nb\",17\n2,c,5\n", "", "", "",
                    "t.csv:2: a quote is left open in a table's line: a field in quotes must end "
                    "on its line; join the field's lines"},
        HostileCase{"unclosed_quote", "Round,Number\n\"1,17\n2,5\n", "", "", "",
                    "t.csv:2: a quote is left open in a table's line: a field in quotes must end "
                    "on its line; join the field's lines"},
        HostileCase{"hash_inside_quotes",
                    "Round,Table,Number\n1,\"Table #3\",17\n2,\"Table #3\",5\n", "", "", "",
                    "t.csv:2: a quote is left open in a table's line: '#' starts a comment, inside "
                    "quotes too; take it out of the field"},
        HostileCase{"hash_in_the_header", "Spin #,Number\n1,17\n2,5\n", "", "", "",
                    "t.csv:1: 'Spin ' has 1 field where line 2 has 2 fields: '#' starts a "
                    "comment, in a header too; take it out of the column's name"},
        HostileCase{"header_over_one_column", "Number\n17\n5\n", "", "", "",
                    "t.csv:1: 'Number' heads a single column: delete this line, and the spins "
                    "under it are read as a plain permanence"},
        // UTF-16 that is none: the line end after a lone half must not be lost with it. Within
        // the first lines, it is refused before any spin, as other bytes that are not text are.
        HostileCase{"utf16_high_half_ending_a_comment", utf16le(u"17 5 # note\xD83D\n9 11\n"), "",
                    "", "", "t.csv:1: a UTF-16 high surrogate, U+D83D," + NO_UTF16},
        HostileCase{"utf16_low_half_on_the_third_line", utf16le(u"1\r\n2\r\n# \xDE00\r\n3"), "", "",
                    "", "t.csv:3: a UTF-16 low surrogate, U+DE00," + NO_UTF16},
        HostileCase{"utf16_high_half_at_the_end", utf16le(u"4 5\n\xD800"), "", "", "",
                    "t.csv:2: a UTF-16 high surrogate, U+D800," + NO_UTF16},
        HostileCase{"utf16_both_halves_in_a_comment", utf16le(u"4 # \xD83D\xDE00\n5"), "", "4 5",
                    "", ""},
        // A plain file whose first line reads is never refused as a table.
        HostileCase{"plain_line_then_a_word", "17 5\nfoo,bar\n", "", "17 5", "",
                    "t.csv:2: unknown event 'foo' (expected a number 0..36, reset, imbattibile, "
                    "martingala, rid=N, table-max=N, chances=LIST, stop-loss=N, stop-win=N or "
                    "alert-once=on|off)"}),
    test::caseName);

// Bytes that are not text are refused wherever they stand, far past the first buffer and in
// what the reader skips, and UTF-8 cut by the buffer's end is read.
struct LateTextCase {
    const char* name;
    std::string text;
    std::string error;  // "" for none
};

VELTRIX_NAMED_CASES(LateBytes, LateTextCase);

TEST_P(LateBytes, AreCheckedWhereverTheyStand) {
    const LateTextCase& test = GetParam();
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 20}) {
        SCOPED_TRACE("reads of " + std::to_string(chunk) + " bytes");
        EXPECT_EQ(readText("t.csv", test.text, "", chunk).error, test.error);
    }
}

// Lines of "17 5\n" past the reader's first buffer: the line after them is LINES + 1.
constexpr int LINES = PermanenceReader::BUFFER_SIZE / 5 + 100;
const std::string LONG_PLAIN = repeated("17 5\n", LINES);
const std::string LONG_TABLE = "spin,pocket,note\n" + repeated("1,17,x\n", LINES);
const std::string NOT_TEXT =
    " is not ASCII or UTF-8 text: save the file as UTF-8 (or as UTF-16 with a byte-order mark)";
// A comment whose two-byte character straddles the first buffer's end.
const std::string CUT_AT_THE_BUFFER =
    std::string(PermanenceReader::BUFFER_SIZE - 3, ' ') + "# \xC3\xA9\n" + repeated("17 5\n", 3);

INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, LateBytes,
    ::testing::Values(
        LateTextCase{"latin1_in_a_late_comment", LONG_PLAIN + "1 # caf\xE9\n",
                     "t.csv:" + std::to_string(LINES + 1) + ": \\xe9" + NOT_TEXT},
        LateTextCase{"nul_in_a_late_unused_column", LONG_TABLE + std::string("2,5,\0\n", 6),
                     "t.csv:" + std::to_string(LINES + 2) + ": \\x00" + NOT_TEXT},
        LateTextCase{"cut_utf8_at_the_end", LONG_PLAIN + "# \xE2\x9C",
                     "t.csv:" + std::to_string(LINES + 1) + ": \\xe2" + NOT_TEXT},
        LateTextCase{"crlf_lines_before_it", repeated("17 5\r\n", LINES) + "\r\n# \xFF",
                     "t.csv:" + std::to_string(LINES + 2) + ": \\xff" + NOT_TEXT},
        LateTextCase{"utf8_cut_by_the_buffer", CUT_AT_THE_BUFFER, ""},
        LateTextCase{
            "utf16_high_half_far_in",
            utf16le(std::u16string(LONG_PLAIN.begin(), LONG_PLAIN.end()) + u"# \xD83D\n9"),
            "t.csv:" + std::to_string(LINES + 1) + ": a UTF-16 high surrogate, U+D83D," + NO_UTF16},
        LateTextCase{"good_utf8_late", LONG_PLAIN + "# \xF0\x9F\x98\x80 \xE2\x9C\x93\n5\n", ""}),
    test::caseName);

}  // namespace
}  // namespace veltrix::formats
