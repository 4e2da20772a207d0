/*
 * Checks the stake that BASE works out from a balance and a divisor. Without a deficit it is 1;
 * otherwise it is the deficit over the divisor, rounded half to even, plus 1.
 */
#include "obibase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "named_cases.h"

namespace veltrix {
namespace {

struct StakeCase {
    const char* name;
    std::int64_t balance;
    std::int32_t pnx;
    std::int64_t stake;
};

VELTRIX_NAMED_CASES(GetpnTest, StakeCase);

// The divisor must be set before GETPN, which uses it; GETPNX must give it back unchanged, even
// when it is 0.
TEST_P(GetpnTest, StakeForBalance) {
    BASE ledger;
    ledger.SETPNX(GetParam().pnx);
    EXPECT_EQ(ledger.GETPNX(), GetParam().pnx);
    EXPECT_EQ(ledger.GETPN(GetParam().balance), GetParam().stake);
}

// A balance of -5 over 2 gives 2.5, rounds to 2 and stakes 3, while -7 over 2 gives 3.5, rounds to
// 4 and stakes 5. The lowest 64-bit balance has no positive counterpart in that type, and over 1
// its stake is held at the largest value.
INSTANTIATE_TEST_SUITE_P(
    Table, GetpnTest,
    ::testing::Values(
        StakeCase{"NotInDeficit", 0, 7, 1}, StakeCase{"Positive", 12, 1, 1},
        StakeCase{"OneOverOne", -1, 1, 2}, StakeCase{"HalfRoundsDownToEven", -1, 2, 1},
        StakeCase{"OneAndAHalfRoundsUp", -3, 2, 3}, StakeCase{"TwoAndAHalfRoundsDown", -5, 2, 3},
        StakeCase{"ThreeAndAHalfRoundsUp", -7, 2, 5}, StakeCase{"Exact", -10, 5, 3},
        StakeCase{"Thirteen", -13, 1, 14}, StakeCase{"UnderHalfOfThirteen", -7, 13, 2},
        // Deficits past 2^53, where a double would no longer hold the quotient exactly.
        StakeCase{"LargeHalfRoundsDownToEven", -((std::int64_t{1} << 61) + 1), 2,
                  (std::int64_t{1} << 60) + 1},
        StakeCase{"LargeHalfRoundsUpToEven", -((std::int64_t{1} << 61) + 3), 2,
                  (std::int64_t{1} << 60) + 3},
        StakeCase{"LargeDeficitJustOverHalf", -((std::int64_t{1} << 62) + 7), 13,
                  354745078340568302},
        StakeCase{"DeepestDeficitWithReduction", std::numeric_limits<std::int64_t>::min(), 13,
                  709490156681136602},
        StakeCase{"DeepestDeficitStopsAtTheLargestAmount", std::numeric_limits<std::int64_t>::min(),
                  1, std::numeric_limits<std::int64_t>::max()},
        StakeCase{"NoReductionYetDividesByOne", -4, 0, 5}),
    test::caseName);

}  // namespace
}  // namespace veltrix
