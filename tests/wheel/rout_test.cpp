/*
 * Checks how Rout turns wheel numbers into a history of five labels a spin. The fixture fills the
 * two colour tables, then SETALL records numbers and the GET methods read a spin back by its
 * position, counted from 1. Only 1 to 36 are recorded, so zero and other numbers take no position.
 * The history holds the latest HISTORY_CAPACITY spins, while GETCN goes on counting all of them.
 */
#include "rout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace veltrix {
namespace {

class RoutTest : public ::testing::Test {
  protected:
    // Both tables must be filled before the first SETALL, and not later: filling one again sets
    // the counter back to 0.
    RoutTest() {
        rout.SETTBNN();
        rout.SETTBRR();
    }
    // The five labels of the spin at IX, joined with blanks.
    std::string labels(std::int64_t ix) const {
        // The first label is made a std::string so that + can join the parts. A spin with no
        // labels gives just the four blanks between them.
        return std::string(rout.GETRNX(ix)) + " " + std::string(rout.GETPMX(ix)) + " " +
               std::string(rout.GETOEX(ix)) + " " + std::string(rout.GETDOZZ(ix)) + " " +
               std::string(rout.GETCOL(ix));
    }
    Rout rout;
};

TEST_F(RoutTest, StartsEmptyWithTheTablesFilled) {
    EXPECT_EQ(rout.GETCN(), 0);
    EXPECT_EQ(labels(1), "    ");
    EXPECT_EQ(rout.TBRR()[0], 1);
    EXPECT_EQ(rout.TBRR()[17], 36);
    EXPECT_EQ(rout.TBNN()[0], 2);
    EXPECT_EQ(rout.TBNN()[17], 35);
    // Each colour has 18 numbers, at places 0 to 17; the places behind them read 0.
    EXPECT_EQ(rout.TBRR()[18], 0);
    EXPECT_EQ(rout.TBNN()[19], 0);
}

struct Classification {
    std::int32_t number;
    const char* labels;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const Classification& c, std::ostream* out) {
    *out << "n" << c.number;
}

class RoutClassification : public RoutTest, public ::testing::WithParamInterface<Classification> {};

TEST_P(RoutClassification, RecordsTheFiveLabels) {
    rout.SETALL(GetParam().number);
    EXPECT_EQ(rout.GETCN(), 1);
    EXPECT_EQ(labels(1), GetParam().labels);
}

// The cases sit on both sides of each border: 18 and 19 for M and P, 12/13 and 24/25 for the
// dozens. The column follows the remainder by 3: 28 leaves 1 and is C1, 29 leaves 2 and is C2, 36
// leaves 0 and is C3.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RoutClassification,
    ::testing::Values(Classification{1, "R M O D1 C1"}, Classification{36, "R P E D3 C3"},
                      Classification{10, "N M E D1 C1"}, Classification{11, "N M O D1 C2"},
                      Classification{18, "R M E D2 C3"}, Classification{19, "R P O D2 C1"},
                      Classification{28, "N P E D3 C1"}, Classification{29, "N P O D3 C2"},
                      Classification{12, "R M E D1 C3"}, Classification{13, "N M O D2 C1"},
                      Classification{24, "N P E D2 C3"}, Classification{25, "R P O D3 C1"}),
    [](const auto& info) { return "n" + std::to_string(info.param.number); });

TEST_F(RoutTest, EveryNumberIsExactlyOneColour) {
    for (std::int32_t n = 1; n <= WHEEL_MAX; ++n) {
        rout.SETALL(n);
        // GETCN is the position of the spin just recorded, so this reads the colour of n.
        const std::string_view colour = rout.GETRNX(rout.GETCN());
        EXPECT_TRUE(colour == "R" || colour == "N") << n;
    }
    EXPECT_EQ(rout.GETCN(), 36);
}

// The statistics classify numbers with numberLabels, the systems through SETALL: every number
// must read the same both ways, and zero and numbers off the wheel must have no label at all.
TEST_F(RoutTest, NumberLabelsAreWhatTheHistoryRecords) {
    for (std::int32_t n = 1; n <= WHEEL_MAX; ++n) {
        rout.SETALL(n);
        for (const Label label : {Label::RN, Label::PM, Label::OE, Label::DOZZ, Label::COL}) {
            // The label's enum value is also its index in the array from numberLabels, so the
            // order of both must agree.
            EXPECT_EQ(numberLabels(n)[static_cast<std::size_t>(label)],
                      rout.code(label, rout.GETCN()))
                << "number " << n << ", label " << static_cast<std::size_t>(label);
        }
    }
    for (const std::int32_t n : {0, -1, 37}) EXPECT_EQ(numberLabels(n), NumberLabels{}) << n;
}

TEST_F(RoutTest, ZeroLeavesNoTrace) {
    rout.SETALL(0);
    rout.SETALL(0);
    EXPECT_EQ(rout.GETCN(), 0);
    rout.SETALL(5);
    rout.SETALL(0);
    rout.SETALL(6);
    // The 0 between 5 and 6 takes no position, so 6 is spin 2 and not spin 3.
    EXPECT_EQ(rout.GETCN(), 2);
    EXPECT_EQ(labels(1), "R M O D1 C2");
    EXPECT_EQ(labels(2), "N M E D1 C3");
}

TEST_F(RoutTest, OutOfWheelNumbersRecordNothing) {
    for (std::int32_t n : {-1, 37, 100}) rout.SETALL(n);
    EXPECT_EQ(rout.GETCN(), 0);
}

TEST_F(RoutTest, ReadsBelowOneAndBeyondTheLatestAreEmpty) {
    rout.SETALL(1);
    EXPECT_EQ(rout.GETRNX(0), "");
    EXPECT_EQ(rout.GETPMX(-1), "");
    EXPECT_EQ(rout.GETOEX(-2), "");
    EXPECT_EQ(rout.GETRNX(2), "");
}

TEST_F(RoutTest, TableFillLeavesTheCounterAtZero) {
    rout.SETALL(3);
    // Refilling a table after a spin drops the history's count and its runs; SETCNCL below does
    // the same without touching a table's purpose.
    rout.SETTBRR();
    EXPECT_EQ(rout.GETCN(), 0);
    EXPECT_EQ(rout.run(Label::RN), 0);
    rout.SETALL(5);
    rout.SETCNCL();
    EXPECT_EQ(rout.GETCN(), 0);
    EXPECT_EQ(rout.latest(Label::RN), 0);
}

TEST_F(RoutTest, LongRunRollsOverAndKeepsTheLatestSpins) {
    // Enough spins to pass the capacity three times, plus 17 so that the end does not fall on a
    // multiple of it.
    const std::int64_t spins = 3 * Rout::HISTORY_CAPACITY + 17;
    for (std::int64_t i = 0; i < spins; ++i) rout.SETALL(static_cast<std::int32_t>(i % 36) + 1);
    ASSERT_EQ(rout.GETCN(), spins);
    // The latest HISTORY_CAPACITY entries read as an unbounded history would.
    for (std::int64_t back = 0; back < Rout::HISTORY_CAPACITY; back += 997) {
        // back counts from the latest spin; steps of 997 sample the kept range instead of reading
        // every entry.
        const std::int64_t ix = spins - back;
        Rout fresh;
        fresh.SETTBNN();
        fresh.SETTBRR();
        // Spin ix was recorded with i = ix - 1, so its number is (ix - 1) % 36 + 1: spin 36 is 36,
        // and spin 37 is 1 again. A new Rout holding only that number gives the expected labels.
        fresh.SETALL(static_cast<std::int32_t>((ix - 1) % 36) + 1);
        EXPECT_EQ(rout.GETRNX(ix), fresh.GETRNX(1)) << ix;
        EXPECT_EQ(rout.GETDOZZ(ix), fresh.GETDOZZ(1)) << ix;
        EXPECT_EQ(rout.GETCOL(ix), fresh.GETCOL(1)) << ix;
    }
    // What rolled out reads as never written.
    EXPECT_EQ(rout.GETRNX(spins - Rout::HISTORY_CAPACITY), "");
    EXPECT_EQ(rout.GETPMX(1), "");
}

}  // namespace
}  // namespace veltrix
