/*
 * Checks that a DIVERS cell keeps its counter, its single values and its indexed rows apart from
 * one another. Each test starts with a fresh cell, writes through the SET methods and reads back
 * through the matching GET methods. Rows run from 1 to 9999; reads outside them give zero, empty
 * text or false, and writes there change nothing.
 */
#include "divobj.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "named_cases.h"

namespace veltrix {
namespace {

TEST(DiversTest, FreshCellReadsZeroEverywhere) {
    const DIVERS cell;
    EXPECT_EQ(cell.GETCN(), 0);
    EXPECT_EQ(cell.GETVLINT(), 0);
    EXPECT_EQ(cell.GETVLSTR(), "");
    EXPECT_FALSE(cell.GETVLBOOL());
    EXPECT_EQ(cell.GETVLDOUBLE(), 0.0);
    // ASSERT ends the test at the first wrong row, so a broken default does not print thousands of
    // failures.
    for (std::int32_t ix = DIVERS::FIRST_INDEX; ix <= DIVERS::LAST_INDEX; ++ix) {
        ASSERT_EQ(cell.GETVLAINT(ix), 0) << ix;
        ASSERT_EQ(cell.GETVLASTR(ix), "") << ix;
        ASSERT_FALSE(cell.GETVLABOOL(ix)) << ix;
    }
}

TEST(DiversTest, IndexZeroReadsZeroEvenAfterWrites) {
    DIVERS cell;
    cell.SETVLAINT(3, 1);
    cell.SETVLASTR("R", 1);
    EXPECT_EQ(cell.GETVLAINT(0), 0);
    EXPECT_EQ(cell.GETVLASTR(0), "");
}

TEST(DiversTest, ClearingTheCounterKeepsEveryValue) {
    DIVERS cell;
    cell.SETVLINT(-4);
    cell.SETVLAINT(11, 2);
    cell.SETVLASTR("N", 2);
    // SETCN takes no value: each call adds one, so three calls give 3.
    for (int i = 0; i < 3; ++i) cell.SETCN();
    EXPECT_EQ(cell.GETCN(), 3);
    cell.SETCNCL();
    EXPECT_EQ(cell.GETCN(), 0);
    EXPECT_EQ(cell.GETVLINT(), -4);
    EXPECT_EQ(cell.GETVLAINT(2), 11);
    EXPECT_EQ(cell.GETVLASTR(2), "N");
}

TEST(DiversTest, LastIndexHoldsItsValueAlone) {
    DIVERS cell;
    cell.SETVLAINT(5, 9999);
    EXPECT_EQ(cell.GETVLAINT(9999), 5);
    EXPECT_EQ(cell.GETVLAINT(9998), 0);
}

TEST(DiversTest, StoredTextIsACopy) {
    DIVERS cell;
    std::string text = "R";
    cell.SETVLASTR(text, 7);
    cell.SETVLSTR(text);
    // The caller's string changes after both writes, so a cell that only referred to it would now
    // read "N".
    text = "N";
    EXPECT_EQ(cell.GETVLASTR(7), "R");
    EXPECT_EQ(cell.GETVLSTR(), "R");
}

// Texts of any length are kept. Each case overwrites a row and the scalar, so a stale text
// would show.
struct TextCase {
    const char* name;
    std::vector<std::string> writes;  // in order; the last one must read back
};

VELTRIX_NAMED_CASES(DiversTextTest, TextCase);

TEST_P(DiversTextTest, LastWrittenTextReadsBack) {
    DIVERS cell;
    for (const std::string& text : GetParam().writes) {
        cell.SETVLASTR(text, 5);
        cell.SETVLSTR(text);
    }
    const std::string& last = GetParam().writes.back();
    EXPECT_EQ(cell.GETVLASTR(5), last);
    EXPECT_EQ(cell.GETVLSTR(), last);
    // The rows on both sides of row 5 must stay empty, whatever the length of the text written
    // there.
    EXPECT_EQ(cell.GETVLASTR(4), "");
    EXPECT_EQ(cell.GETVLASTR(6), "");
}

// The pairs cover growing, shrinking, clearing and replacing a text by one of equal length (11
// characters each). EmbeddedZero passes the length 3 because a plain literal would stop at the
// zero byte and hold only "R".
INSTANTIATE_TEST_SUITE_P(
    Texts, DiversTextTest,
    ::testing::Values(TextCase{"Letter", {"R"}}, TextCase{"Empty", {"R", ""}},
                      TextCase{"SevenCharacters", {"ROUGE/N"}},
                      TextCase{"EightCharacters", {"ROUGE/NO"}},
                      TextCase{"LongThenShort", {"STOP LOSE ROUGE/NOIR !!!!", "N"}},
                      TextCase{"ShortThenLong", {"N", "STOP WIN PASSE/MANQUE !!!!"}},
                      TextCase{"LongThenLong", {"passe 19/36", "manque 1/18"}},
                      TextCase{"LongThenEmpty", {"passe 19/36", ""}},
                      TextCase{"EmbeddedZero", {std::string("R\0N", 3)}}),
    test::caseName);

TEST(DiversTest, WritesOutsideTheArraysAreIgnored) {
    DIVERS cell;
    // These are the nearest index past each end, 0 and 10000, and two further out, up to the
    // largest 32-bit value.
    for (std::int32_t ix : {-1, 0, 10000, 2147483647}) {
        cell.SETVLAINT(9, ix);
        cell.SETVLASTR("X", ix);
        cell.SETVLABOOL(true, ix);
        EXPECT_EQ(cell.GETVLAINT(ix), 0) << ix;
        EXPECT_EQ(cell.GETVLASTR(ix), "") << ix;
        EXPECT_FALSE(cell.GETVLABOOL(ix)) << ix;
    }
    // Rows 1 and 9999 lie next to the refused indexes, so a write that was off by one would show
    // here.
    EXPECT_EQ(cell.GETVLAINT(1), 0);
    EXPECT_EQ(cell.GETVLAINT(9999), 0);
}

}  // namespace
}  // namespace veltrix
