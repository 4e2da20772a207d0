/*
 * Checks addAmount at both ends of the Amount range: sums that just fit must be exact, and sums
 * one step too far must throw AmountOverflow with a fixed message.
 */
#include "amounts.h"

#include <gtest/gtest.h>

#include <limits>

#include "named_cases.h"

namespace veltrix {
namespace {

constexpr Amount MOST = std::numeric_limits<Amount>::max();
constexpr Amount LEAST = std::numeric_limits<Amount>::min();

struct SumCase {
    const char* name;
    Amount a, b;
    Amount sum;  // where it fits
};

// Sums up to the very ends of the range are exact.
class AddAmountFits : public ::testing::TestWithParam<SumCase> {};

TEST_P(AddAmountFits, IsTheExactSum) {
    const SumCase& c = GetParam();
    EXPECT_EQ(addAmount(c.a, c.b), c.sum);
}

// The smallest value is one further from zero than the largest, so MOST + LEAST is -1. Its
// operands have opposite signs, and such a sum always fits.
INSTANTIATE_TEST_SUITE_P(Sums, AddAmountFits,
                         ::testing::Values(SumCase{"Small", 12, -30, -18},
                                           SumCase{"UpToTheLargest", MOST - 5, 5, MOST},
                                           SumCase{"DownToTheSmallest", LEAST + 5, -5, LEAST},
                                           SumCase{"LargestPlusSmallest", MOST, LEAST, -1}),
                         test::caseName);

// A sum past either end throws instead of wrapping round.
class AddAmountOverflows : public ::testing::TestWithParam<SumCase> {};

TEST_P(AddAmountOverflows, Throws) {
    const SumCase& c = GetParam();
    EXPECT_THROW(addAmount(c.a, c.b), AmountOverflow);
}

// The last field is 0 only to fill the struct; Throws does not read it. In TwoHalves each operand
// is 2^62, so the sum 2^63 is just one past MOST.
INSTANTIATE_TEST_SUITE_P(Sums, AddAmountOverflows,
                         ::testing::Values(SumCase{"PastTheLargest", MOST, 1, 0},
                                           SumCase{"PastTheSmallest", LEAST, -1, 0},
                                           SumCase{"TwoHalves", MOST / 2 + 1, MOST / 2 + 1, 0}),
                         test::caseName);

TEST(AddAmount, OverflowSaysWhatHappened) {
    try {
        addAmount(MOST, MOST);
        FAIL() << "no overflow reported";
    } catch (const std::overflow_error& error) {
        // Catching the standard base class also checks that callers can handle the overflow
        // without naming AmountOverflow.
        EXPECT_STREQ(error.what(), "an amount passed the 64-bit range");
    }
}

}  // namespace
}  // namespace veltrix
