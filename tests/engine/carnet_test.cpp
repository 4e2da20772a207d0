/*
 * Checks the text of a carnet row, which can be produced in three ways: cell by cell, by the row's
 * own writer, and by a writer that reads the engine directly. Short spin lists pin exact rows, a
 * long random run compares the two writers after each spin, and rows filled by hand reach amounts
 * at the ends of their types. A change to a column's text or place has to be made in all three
 * ways, or these tests part.
 */
#include "carnet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "amounts.h"
#include "engine.h"
#include "wheel_draw.h"

#include "named_cases.h"

namespace veltrix {
namespace {

// No wheel number is negative, so a reset can stand in the same list as the spins and keep its
// place among them.
constexpr std::int32_t RESET_EVENT = -1;

// Builds the line from single cells, apart from both writers, so that it can serve as a check on
// them. The comma goes before each cell but the first: a blank cell shows as two commas in a row,
// and the line has no trailing comma.
std::string joined(const CarnetRow& row) {
    std::string out;
    for (int column = 0; column < CARNET_WRITTEN_COLUMNS; ++column) {
        if (column > 0) out += ',';
        out += row.cell(column);
    }
    return out;
}

TEST(CarnetTest, HeadingRow) {
    std::string out;
    // Here a comma follows each heading, hence the one at the end of the expected text. The row
    // number column and the gaps between pairs have empty headings.
    for (std::string_view heading : carnetHeadings()) out += std::string(heading) + ",";
    EXPECT_EQ(out, ",perm,sort,Mrn,MT,MS,MG,,sort,Mpm,MT,MS,MG,,sort,Meo,MT,MS,MG,");
}

struct RowCase {
    const char* name;
    Progression progression;
    std::int32_t rid;
    std::vector<std::int32_t> events;  // spins, and RESET_EVENT for the menu command
    const char* lastRow;
};

VELTRIX_NAMED_CASES(CarnetRowTest, RowCase);

TEST_P(CarnetRowTest, LastRowTexts) {
    Engine engine;
    engine.selectProgression(GetParam().progression);
    for (std::int32_t event : GetParam().events) {
        if (event == RESET_EVENT) {
            engine.RESET();
        } else {
            // A refused spin would leave a different history behind, so the test stops here
            // instead of comparing the wrong row.
            ASSERT_EQ(engine.spin(event, GetParam().rid), SpinOutcome::ACCEPTED);
        }
    }
    const CarnetRow row = carnetRow(engine);
    EXPECT_EQ(joined(row), GetParam().lastRow);
    char written[CARNET_ROW_MAX];
    // The string is built from the buffer and the writer's return value, so no terminating null is
    // counted on.
    EXPECT_EQ(std::string(written, row.writeRow(written, ',')), GetParam().lastRow)
        << "the one-pass writer agrees";
    EXPECT_EQ(std::string(written, writeCarnetRow(engine, written, ',')), GetParam().lastRow)
        << "the writer that reads the engine agrees";
}

// Under MARTINGALA, 2 and 4 advise red at 1; then 6, 8 and 10 lose 1, 2 and 4, which makes the -7.
// A zero after a number adds a row but keeps that number and its sides: 2, 4, 0 gives row 3, still
// showing 4 and N. RESET restarts the row numbers, so a zero right after it is row 1 and the 19
// that follows is row 2. That zero's row still shows the -1 lost on 6, while the row of 19 shows
// 0.
INSTANTIATE_TEST_SUITE_P(Rows, CarnetRowTest,
                         ::testing::Values(RowCase{"FirstSpinAdvisesNothing",
                                                   Progression::MARTINGALA,
                                                   1,
                                                   {17},
                                                   "1,17,N,,0,0,0,,M,,0,0,0,,O,,0,0,0"},
                                           RowCase{"ZeroBeforeAnyNumber",
                                                   Progression::MARTINGALA,
                                                   1,
                                                   {0},
                                                   "1,0,,,0,0,0,,,,0,0,0,,,,0,0,0"},
                                           RowCase{"PairAdvisesTheOppositeSide",
                                                   Progression::MARTINGALA,
                                                   1,
                                                   {2, 4},
                                                   "2,4,N,R,1,0,0,,M,P,1,0,0,,E,O,1,0,0"},
                                           RowCase{"ZeroRepeatsTheAdviceUnderImbattibile",
                                                   Progression::IMBATTIBILE,
                                                   2,
                                                   {2, 4, 0},
                                                   "3,4,N,R,1,-1,0,,M,P,1,-1,0,,E,O,1,-1,0"},
                                           RowCase{"ZeroStepsTheLadderUnderMartingala",
                                                   Progression::MARTINGALA,
                                                   1,
                                                   {2, 4, 0},
                                                   "3,4,N,R,2,-1,0,,M,P,2,-1,0,,E,O,2,-1,0"},
                                           RowCase{"NegativeBalance",
                                                   Progression::MARTINGALA,
                                                   1,
                                                   {2, 4, 6, 8, 10},
                                                   "5,10,N,,0,-7,0,,M,,0,-7,0,,E,,0,-7,0"},
                                           RowCase{"ZeroRightAfterResetShowsTheOldBalances",
                                                   Progression::MARTINGALA,
                                                   1,
                                                   {2, 4, 6, RESET_EVENT, 0},
                                                   "1,0,,,0,-1,0,,,,0,-1,0,,,,0,-1,0"},
                                           RowCase{"FirstSpinAfterResetIsRowOne",
                                                   Progression::MARTINGALA,
                                                   1,
                                                   {2, 4, 6, RESET_EVENT, 0, 19},
                                                   "2,19,R,,0,0,0,,P,,0,0,0,,O,,0,0,0"}),
                         test::caseName);

TEST(CarnetTest, ExtremeAmountsFitTheirCells) {
    constexpr Amount LOWEST = std::numeric_limits<Amount>::min();
    constexpr Amount HIGHEST = std::numeric_limits<Amount>::max();
    CarnetRow row;
    // Columns 0 and 1 are the row number and perm. Each pair then takes five cells and a gap, so
    // the third pair starts at 14, with its stake in 16, balance in 17 and gain in 18.
    row.pairs[EVEN_ODD].balance = LOWEST;
    row.pairs[EVEN_ODD].stake = HIGHEST;
    EXPECT_EQ(row.cell(17), "-9223372036854775808");
    EXPECT_EQ(row.cell(16), "9223372036854775807");
    // The initialiser follows the column order: side, advised side, stake, balance, gain.
    for (CarnetPairCells& cells : row.pairs) cells = {'N', 'R', HIGHEST, LOWEST, HIGHEST};
    row.rowNumber = std::numeric_limits<std::int32_t>::max();
    row.perm = std::numeric_limits<std::int32_t>::min();
    // A comma takes the CSV's own path, where number cells bring their separator along.
    for (const std::string separator : {";", ","}) {
        // The row below comes to 219 characters, which have to fit in CARNET_ROW_MAX.
        char written[CARNET_ROW_MAX];
        const std::string pair = "N;R;9223372036854775807;-9223372036854775808;9223372036854775807";
        std::string expected = "2147483647;-2147483648;" + pair + ";;" + pair + ";;" + pair;
        // No cell contains a semicolon, so swapping them all changes the separators and nothing
        // else. The doubled ones are the blank columns between pairs.
        std::replace(expected.begin(), expected.end(), ';', separator[0]);
        EXPECT_EQ(std::string(written, row.writeRow(written, separator[0])), expected);
    }
}

struct LongRunCase {
    const char* name;
    Progression progression;
    std::int32_t rid;
    Amount tableMax;
};

VELTRIX_NAMED_CASES(CarnetFromEngineTest, LongRunCase);

// veltrix-replay writes its line off the engine, with no row built: every spin of a long random
// run must give the very texts of the row the window is shown, under either separator.
TEST_P(CarnetFromEngineTest, WritesTheRowTheEngineWouldBuild) {
    Engine engine;
    engine.selectProgression(GetParam().progression);
    // The seed is fixed so that a failing spin number can be reached again.
    WheelDraw draw(20261218);
    // These flags record whether the run met negative and five-digit numbers. Without them the
    // comparison could pass on short, positive numbers alone and say nothing about the others.
    bool longNumber = false;
    bool negative = false;
    for (int spin = 0; spin < 40000; ++spin) {
        // A full carnet is reset before the next spin, which must be accepted; whenever this
        // happens, the rows just after a reset are compared as well.
        if (engine.carnetRows() == Engine::CARNET_CAPACITY) engine.RESET();
        ASSERT_EQ(engine.spin(draw.next(), GetParam().rid, GetParam().tableMax),
                  SpinOutcome::ACCEPTED);
        const CarnetRow row = carnetRow(engine);
        for (const char separator : {',', ';'}) {
            // Separate buffers keep text left by the first writer from hiding something the second
            // failed to write.
            char built[CARNET_ROW_MAX];
            char read[CARNET_ROW_MAX];
            const std::string expected(built, row.writeRow(built, separator));
            ASSERT_EQ(std::string(read, writeCarnetRow(engine, read, separator)), expected)
                << "spin " << spin;
        }
        for (const CarnetPairCells& cells : row.pairs) {
            // Five digits start at 10,000; a balance counts on its losing side, from -10,000 down.
            longNumber = longNumber || cells.stake >= 10'000 || cells.balance <= -10'000 ||
                         cells.gain >= 10'000;
            negative = negative || cells.balance < 0;
        }
    }
    EXPECT_TRUE(negative) << "the run showed no balance below zero";
    EXPECT_TRUE(longNumber) << "the run showed no number of five digits";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CarnetFromEngineTest,
    ::testing::Values(LongRunCase{"Martingala", Progression::MARTINGALA, 1, TABLE_MAX_LIMIT},
                      LongRunCase{"ImbattibileRidThree", Progression::IMBATTIBILE, 3,
                                  TABLE_MAX_LIMIT}),
    test::caseName);

TEST(CarnetTest, ColumnsOutsideTheWrittenOnesAreBlank) {
    CarnetRow row;
    row.rowNumber = 4;
    // 7 and 13 are the gaps between pairs, and 19 is the first column past the last gain. With the
    // row number at 4, a -1 wrongly taken as column 0 would give "4" and fail.
    for (int column : {-1, 7, 13, 19, CARNET_COLUMNS - 1, 1000})
        EXPECT_EQ(row.cell(column), "") << column;
}

}  // namespace
}  // namespace veltrix
