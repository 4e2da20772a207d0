#include "obibase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "named_cases.h"

namespace veltrix {
namespace {

constexpr LedgerRow WRITTEN{17, 'R', 'N', 1073741824};

// Rows outside 1..9999, and rows never written, read as the empty text and 0 in every column;
// a write outside is ignored.
struct OutsideRow {
    const char* name;
    std::int32_t row;
};

class LedgerRowsOutside : public ::testing::TestWithParam<OutsideRow> {};

TEST_P(LedgerRowsOutside, ReadEmptyAndIgnoreWrites) {
    BASE ledger;
    ledger.ROWS.write(1, WRITTEN);
    ledger.ROWS.write(LedgerRows::LAST_ROW, WRITTEN);
    const std::int32_t row = GetParam().row;
    ledger.ROWS.write(row, WRITTEN);
    EXPECT_EQ(ledger.PRM.GETVLAINT(row), 0);
    EXPECT_EQ(ledger.CHX.GETVLASTR(row), "");
    EXPECT_EQ(ledger.MMP.VLASTR_VIEW(row), "");
    EXPECT_EQ(ledger.MMP.VLASTR_CHAR(row), 0);
    EXPECT_EQ(ledger.MMT.GETVLAINT(row), 0);
}

// The same write while the rows held are still few: it must neither land nor make room.
TEST_P(LedgerRowsOutside, IgnoredWhileFewRowsAreHeld) {
    BASE ledger;
    ledger.ROWS.write(1, WRITTEN);
    const std::int32_t row = GetParam().row;
    ledger.ROWS.write(row, WRITTEN);
    EXPECT_EQ(ledger.PRM.GETVLAINT(row), 0);
    EXPECT_EQ(ledger.MMT.GETVLAINT(row), 0);
    EXPECT_EQ(ledger.PRM.GETVLAINT(1), WRITTEN.perm) << "the row held is untouched";
    EXPECT_EQ(ledger.ROWS.find(LedgerRows::LAST_ROW), nullptr) << "no room was made";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LedgerRowsOutside,
    ::testing::Values(OutsideRow{"Zero", 0}, OutsideRow{"MinusOne", -1},
                      OutsideRow{"OnePastTheLast", 10000},
                      OutsideRow{"Lowest", std::numeric_limits<std::int32_t>::min()},
                      OutsideRow{"Highest", std::numeric_limits<std::int32_t>::max()}),
    test::caseName);

TEST(LedgerRows, ColumnsReadEachCellOfTheirRow) {
    BASE ledger;
    ledger.ROWS.write(1, WRITTEN);
    ledger.ROWS.write(LedgerRows::LAST_ROW, {36, 'N', 0, 0});
    EXPECT_EQ(ledger.PRM.GETVLAINT(1), 17);
    EXPECT_EQ(ledger.CHX.GETVLASTR(1), "R");
    EXPECT_EQ(ledger.MMP.GETVLASTR(1), "N");
    EXPECT_EQ(ledger.MMT.GETVLAINT(1), 1073741824);
    EXPECT_EQ(ledger.PRM.GETVLAINT(LedgerRows::LAST_ROW), 36);
    EXPECT_EQ(ledger.MMP.GETVLASTR(LedgerRows::LAST_ROW), "") << "no advice reads as no text";
    EXPECT_EQ(ledger.MMT.GETVLAINT(2), 0) << "a row between two written ones was never written";
}

// A checkpoint copies a ledger: the copy's columns must read the copy's rows, not the rows of
// the ledger it was copied from.
TEST(LedgerRows, CopiedLedgerReadsItsOwnRows) {
    BASE original;
    original.ROWS.write(3, WRITTEN);
    original.COMMS.SETVLSTR_CHAR('R');
    const BASE copy(original);
    original.ROWS.write(3, {5, 'N', 0, 0});
    original.ROWS.write(4, WRITTEN);
    original.COMMS.SETVLSTR_CHAR(0);
    EXPECT_EQ(copy.PRM.GETVLAINT(3), 17);
    EXPECT_EQ(copy.MMP.GETVLASTR(3), "N");
    EXPECT_EQ(copy.MMT.GETVLAINT(4), 0);
    EXPECT_EQ(copy.COMMS.GETVLSTR(), "R");
    EXPECT_EQ(original.PRM.GETVLAINT(3), 5);
    EXPECT_EQ(original.COMMS.GETVLSTR(), "");
}

}  // namespace
}  // namespace veltrix
