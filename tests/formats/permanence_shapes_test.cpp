// Every shape of file the permanence reader reads or refuses, one small file each, read whole
// and in one-byte reads so that no shape depends on where the reads split it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "column_layout.h"
#include "event_words.h"
#include "named_cases.h"
#include "permanence_reader.h"
#include "read_text.h"
#include "replay_error.h"
#include "text_source.h"

namespace veltrix::formats {
namespace {

// Binary mode keeps carriage returns and UTF-16 bytes as the file holds them. A file that cannot
// be opened gives an empty string rather than an error, so the shape test checks for that before
// it reads.
std::string fixture(const std::string& file) {
    std::ifstream in(std::string(SHAPES_DIR) + "/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's bare name is also the name the reader is given, so the expected notes and errors
// start with it, as in "plain.txt:1:", wherever the fixtures' directory stands.
Read readFixture(const std::string& file, const std::string& column, std::size_t chunk) {
    return readText(file, fixture(file), column, chunk);
}

// One fixture, the column asked for, and the three texts readText must give back for it. A refusal
// and the events before it are both expected in one case, since the reader hands out events until
// it meets the fault.
struct ShapeCase {
    const char* name;
    std::string file;
    std::string column;  // --column
    // Joined by single spaces, as readText joins them; empty when the file is refused before its
    // first event.
    std::string events;
    // Empty when the reader reports no choice of column, as for plain lines, JSON arrays and a
    // column given by --column.
    std::string note;
    std::string error;  // the events before it are read
};

VELTRIX_NAMED_CASES(Shapes, ShapeCase);

TEST_P(Shapes, AreReadOrRefusedWherever) {
    const ShapeCase& test = GetParam();
    // Stops here on a missing or empty fixture; otherwise it would show up as a puzzling
    // difference in the events or the error.
    ASSERT_FALSE(fixture(test.file).empty()) << test.file;
    // One byte a read puts a refill inside every number, quoted field, CRLF and UTF-16 unit. The
    // other size, 1048576 bytes, leaves the split to the reader's own buffer. Both must give the
    // same three texts, line and byte positions in the errors included.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
        SCOPED_TRACE("reads of " + std::to_string(chunk) + " bytes");
        const Read read = readFixture(test.file, test.column, chunk);
        // These are EXPECT, not ASSERT, so one failing run shows the events, the note and the
        // error together. Only a ReplayError becomes text in readText; another exception fails the
        // test by itself.
        EXPECT_EQ(read.events, test.events);
        EXPECT_EQ(read.note, test.note);
        EXPECT_EQ(read.error, test.error);
    }
}

// Ends the refusals of tables with no column that can be told as the spins. A tie between two
// named columns has its own wording, in the two_spin_columns case.
const std::string FIX_IT = "; choose it with --column=NAME or --column=N (from 1)";
// Starts with a space because the offending byte is written before it, as in "\xe9 is not ASCII or
// UTF-8 text".
const std::string NOT_UTF8 =
    " is not ASCII or UTF-8 text: save the file as UTF-8 (or as UTF-16 with a byte-order mark)";
// Shared by a plain line and a table cell: the plain file puts only name and line before it, the
// table also the column's number and name.
const std::string AMERICAN = "an American wheel's 00: VELTRIX plays the single-zero wheel";
// Ends the note given when the reader picks the column itself. The cases that pass a valid
// --column expect no note at all.
const std::string ANOTHER = " of a table; --column chooses another";

INSTANTIATE_TEST_SUITE_P(
    PermanenceReader, Shapes,
    ::testing::Values(
        ShapeCase{"plain", "plain.txt", "", "17 5 0 32 15 19 reset 4", "", ""},
        // Two numbers a line and nothing that counts them: spins, all four.
        ShapeCase{"plain_pairs", "plain-pairs.txt", "", "17 5 3 12", "", ""},
        ShapeCase{"index_column", "index-column.csv", "", "17 5 0",
                  "index-column.csv: reading column 2" + ANOTHER, ""},
        ShapeCase{"header_pocket", "header-pocket.csv", "", "17 5 0",
                  "header-pocket.csv: reading column 2 'pocket'" + ANOTHER, ""},
        ShapeCase{"header_winning_number_crlf_quoted", "header-winning-number.csv", "", "17 5 0",
                  "header-winning-number.csv: reading column 2 'Winning Number'" + ANOTHER, ""},
        ShapeCase{"header_semicolons_quoted_dates", "header-semicolon-quoted.csv", "", "17 5",
                  "header-semicolon-quoted.csv: reading column 2 'result'" + ANOTHER, ""},
        ShapeCase{"date_and_tab", "date-tab.tsv", "", "17 5 0",
                  "date-tab.tsv: reading column 2" + ANOTHER, ""},
        ShapeCase{"date_time_and_spaces", "date-time-spaces.txt", "", "17 5",
                  "date-time-spaces.txt: reading column 3" + ANOTHER, ""},
        ShapeCase{"json_array", "array.json", "", "17 5 0 32", "", ""},
        ShapeCase{"utf16_little_endian", "utf16le.txt", "", "17 5", "", ""},
        ShapeCase{"utf16_big_endian", "utf16be.txt", "", "17 5", "", ""},
        ShapeCase{"column_by_number", "no-column-named.csv", "3", "2 4", "", ""},
        ShapeCase{"column_by_name", "two-spin-columns.csv", "Result", "5", "", ""},
        ShapeCase{"column_by_name_without_header", "index-column.csv", "pocket", "", "",
                  "index-column.csv:1: --column=pocket: the table has no header line to name its "
                  "columns; give the column's number, from 1"},
        ShapeCase{"column_past_the_last", "index-column.csv", "3", "", "",
                  "index-column.csv:1: --column=3: the table has 2 columns"},
        ShapeCase{"column_named_none", "header-pocket.csv", "colour", "", "",
                  "header-pocket.csv:1: --column=colour: no such column (1 'spin', 2 'pocket')"},
        ShapeCase{"column_of_a_plain_file", "plain.txt", "2", "", "",
                  "plain.txt:1: --column=2: the lines are not a table of columns"},
        ShapeCase{"column_of_json", "array.json", "1", "", "",
                  "array.json:1: --column=1: a JSON array has no columns"},
        ShapeCase{"no_column_named", "no-column-named.csv", "", "", "",
                  "no-column-named.csv:1: a table whose column of spins cannot be told: "
                  "'a,b,c'" +
                      FIX_IT},
        ShapeCase{"two_spin_columns", "two-spin-columns.csv", "", "", "",
                  "two-spin-columns.csv:1: columns 1 'number' and 2 'result' could both hold "
                  "the spins: choose one with --column"},
        ShapeCase{"index_and_two_columns", "index-and-two-columns.csv", "", "", "",
                  "index-and-two-columns.csv:1: a table whose column of spins cannot be told: "
                  "'1,17,Black'" +
                      FIX_IT},
        ShapeCase{"event_word_in_a_table", "event-word-in-table.csv", "", "17",
                  "event-word-in-table.csv: reading column 2 'pocket'" + ANOTHER,
                  "event-word-in-table.csv:3: column 2 'pocket': 'reset' is not a number of the "
                  "wheel (0..36)"},
        ShapeCase{"uneven_table", "uneven-table.csv", "", "17",
                  "uneven-table.csv: reading column 2 'pocket'" + ANOTHER,
                  "uneven-table.csv:3: 3 fields where the table has 2: '2,5,9'"},
        ShapeCase{"double_zero", "double-zero.txt", "", "17 5", "",
                  "double-zero.txt:2: " + AMERICAN},
        ShapeCase{"double_zero_in_a_table", "double-zero-table.csv", "", "17",
                  "double-zero-table.csv: reading column 2 'number'" + ANOTHER,
                  "double-zero-table.csv:3: column 2 'number': " + AMERICAN},
        ShapeCase{"json_object", "object.json", "", "", "",
                  "object.json:1: JSON, byte 1: VELTRIX reads a JSON array of numbers, not '{'"},
        ShapeCase{"json_fraction", "fraction.json", "", "17", "",
                  "fraction.json:1: JSON, byte 6: '5.5' is not a number of the wheel (0..36)"},
        ShapeCase{"json_after_the_array", "after-array.json", "", "17 5", "",
                  "after-array.json:1: JSON, byte 9: text after the end of the array"},
        ShapeCase{"latin1", "latin1.txt", "", "", "", "latin1.txt:1: \\xe9" + NOT_UTF8},
        ShapeCase{"utf16_without_a_mark", "utf16-no-mark.txt", "", "", "",
                  "utf16-no-mark.txt:1: \\x00" + NOT_UTF8}),
    test::caseName);

// The window asks for the column of a table the reader cannot tell: it offers these.
TEST(PermanenceReader, ColumnNeededOffersTheColumns) {
    // The source is declared before the reader, which takes it by reference, so it outlives the
    // reader. With no column passed, the reader has to tell the column itself.
    TextSource source(fixture("no-column-named.csv"), 64);
    PermanenceReader reader("t.csv", source);
    try {
        reader.next();
        // Reached only if next() returns; without it a reader that accepted the table would pass
        // the test unnoticed.
        FAIL() << "read";
    } catch (const ColumnNeeded& error) {
        // The fields of the first line, in order, become the choices. The extra parentheses keep
        // the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(error.columns(), (std::vector<std::string>{"a", "b", "c"}));
    }
}

// One line, the separator to split it at, and the fields expected after trimming and unquoting.
struct FieldsCase {
    const char* name;
    std::string line;
    char separator;
    std::vector<std::string> fields;  // empty: refused
};

VELTRIX_NAMED_CASES(Fields, FieldsCase);

TEST_P(Fields, SplitAsCsvQuotesThem) {
    const auto fields = splitFields(GetParam().line, GetParam().separator);
    // An empty list stands for a refusal, so a line of blank fields must still list them: ",,"
    // expects three empty strings, not an empty list.
    if (GetParam().fields.empty()) {
        EXPECT_FALSE(fields);
    } else {
        // A refused line compares unequal to the list, so it fails here without being
        // dereferenced.
        EXPECT_EQ(fields, GetParam().fields);
    }
}

// Inside quotes the separator is text and a doubled quote is one quote: "say ""17""" followed by
// ;5 gives say "17" and 5. In the open_quote case the comma falls inside a quote that never
// closes, so the whole line is refused instead of being split into guesses.
INSTANTIATE_TEST_SUITE_P(
    TableShape, Fields,
    ::testing::Values(FieldsCase{"trimmed", " 1 , 17 ", ',', {"1", "17"}},
                      FieldsCase{"quoted_separator", "\"a,b\",17", ',', {"a,b", "17"}},
                      FieldsCase{"doubled_quote", "\"say \"\"17\"\"\";5", ';', {"say \"17\"", "5"}},
                      FieldsCase{"empty_fields", ",,", ',', {"", "", ""}},
                      FieldsCase{"open_quote", "\"17,5", ',', {}}),
    test::caseName);

// A date taken for a number could make a date column pass for the spins, so the near misses matter
// as much as the real forms.
TEST(TableShape, DatesAndTimesAreToldFromNumbers) {
    for (const char* field : {"2024-05-01", "01/05/2024", "1.5.24", "17:03", "17:03:09.25",
                              "2024-05-01T17:03:09Z", "2024-05-01 17:03"}) {
        EXPECT_TRUE(isDateOrTime(field)) << field;
    }
    // Each of these falls just short: 1.5 and 2024-05 have two parts where a date has three, 17:
    // has no minutes, and 12345-1-1 starts with five digits.
    for (const char* field : {"17", "1.5", "2024-05", "17:", "reset", "12345-1-1", ""}) {
        EXPECT_FALSE(isDateOrTime(field)) << field;
    }
}

// The column the window's question starts on: the one a player most likely means.
struct LikelyCase {
    const char* name;
    std::vector<std::string> columns;
    // Counts from 0, unlike --column: the answer 1 for Round, Result, Winning Number means Result.
    std::optional<std::size_t> column;  // nothing: the question starts on none
};

VELTRIX_NAMED_CASES(Likely, LikelyCase);

// The comparison is between optionals, so an expected nothing matches only nothing and is never
// confused with column 0.
TEST_P(Likely, ColumnIsTheOneMeant) {
    EXPECT_EQ(likelySpinColumn(GetParam().columns), GetParam().column);
}

// This guess settles what the reader refuses: of Result and Winning Number it takes the first.
// Dates, times and counting names are passed over, and with nothing better it falls back to 0,
// even for no columns. It gives nothing when the likely name stands twice, as Number and number
// do; a repeated name elsewhere, or 17 twice in a line of values, does not matter.
INSTANTIATE_TEST_SUITE_P(
    TableShape, Likely,
    ::testing::Values(LikelyCase{"first_named_as_spins", {"Round", "Result", "Winning Number"}, 1},
                      LikelyCase{"a_spin_after_a_count", {"1", "17", "red"}, 1},
                      LikelyCase{"a_spin_first", {"17", "red", "odd"}, 0},
                      LikelyCase{"no_spin_past_dates", {"2024-05-01", "17:03", "x", "y"}, 2},
                      LikelyCase{"past_counting_names", {"spin", "table", "pocket color"}, 1},
                      LikelyCase{"a_zero_not_00", {"00", "0"}, 1},
                      LikelyCase{"only_counts", {"spin", "round"}, 0}, LikelyCase{"none", {}, 0},
                      LikelyCase{"two_of_one_name", {"Round", "Number", "number"}, std::nullopt},
                      LikelyCase{"a_name_twice_elsewhere", {"a", "a", "pocket"}, 2},
                      LikelyCase{"a_spin_twice_in_a_first_line", {"1", "17", "17"}, 1}),
    test::caseName);

// Names a player types and names a file holds compare in any case, accented capitals too.
TEST(TableShape, NamesCompareInAnyCaseBeyondAscii) {
    // The letters are spelled as UTF-8 bytes so the test does not depend on the source file's
    // encoding. D and d are written \x44 and \x64 because a hex escape runs on through every hex
    // digit, and a plain D would be swallowed by the escape before it.
    const struct {
        const char* typed;
        const char* held;
    } same[] = {{"N\xC3\x9AMERO", "n\xC3\xBAmero"},                        // NÚMERO, número
                {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},  // ÄÖÜ, äöü
                {"\xC5\x81\xC3\x93\x44\xC5\xB9", "\xC5\x82\xC3\xB3\x64\xC5\xBA"},  // ŁÓDŹ
                {"\xC4\x8C\xC3\x8DSLO", "\xC4\x8D\xC3\xADslo"},  // ČÍSLO, číslo
                {"\xC5\xB8", "\xC3\xBF"},                        // Ÿ, ÿ
                {"\xCE\x91\xCE\xA1", "\xCE\xB1\xCF\x81"},        // ΑΡ, αρ
                {"\xD0\x96\xD0\x81", "\xD0\xB6\xD1\x91"},        // ЖЁ, жё
                {"Winning_Number", "winning  number"}};
    // Both sides are normalised, so only their agreement is tested, not the form itself. The last
    // pair shows that an underscore and a run of spaces count as the same gap.
    for (const auto& names : same) {
        EXPECT_EQ(normalName(names.typed), normalName(names.held)) << names.held;
    }
    // The sign of multiplication is no letter, and bytes that are no UTF-8 stay as they are.
    EXPECT_EQ(normalName("\xC3\x97"), "\xC3\x97");
    // \xC3 opens a two-byte letter that never comes; it is kept, while the A before it is still
    // lowered.
    EXPECT_EQ(normalName("A\xC3"), "a\xC3");
    EXPECT_NE(normalName("\xC3\x9F"), normalName("ss"));  // ß is not folded to two letters
}

}  // namespace
}  // namespace veltrix::formats
