#include "obibase.h"

#include <gtest/gtest.h>

#include <ostream>

#include "amounts.h"

namespace veltrix {
namespace {

struct StakeCase {
    const char* name;
    std::int32_t balance;
    std::int32_t pnx;
    std::int32_t stake;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const StakeCase& c, std::ostream* out) {
    *out << c.name;
}

class GetpnTest : public ::testing::TestWithParam<StakeCase> {};

TEST_P(GetpnTest, StakeForBalance) {
    BASE ledger;
    ledger.SETPNX(GetParam().pnx);
    EXPECT_EQ(ledger.GETPNX(), GetParam().pnx);
    EXPECT_EQ(ledger.GETPN(GetParam().balance), GetParam().stake);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GetpnTest,
    ::testing::Values(
        StakeCase{"NotInDeficit", 0, 7, 1}, StakeCase{"Positive", 12, 1, 1},
        StakeCase{"OneOverOne", -1, 1, 2}, StakeCase{"HalfRoundsDownToEven", -1, 2, 1},
        StakeCase{"OneAndAHalfRoundsUp", -3, 2, 3}, StakeCase{"TwoAndAHalfRoundsDown", -5, 2, 3},
        StakeCase{"ThreeAndAHalfRoundsUp", -7, 2, 5}, StakeCase{"Exact", -10, 5, 3},
        StakeCase{"Thirteen", -13, 1, 14}, StakeCase{"UnderHalfOfThirteen", -7, 13, 2},
        StakeCase{"DeepestDeficitSaturates", AMOUNT_MIN, 1, AMOUNT_MAX},
        StakeCase{"DeepDeficitWithReduction", AMOUNT_MIN, 13, 165191051},
        StakeCase{"NoReductionYetDividesByOne", -4, 0, 5}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace veltrix
