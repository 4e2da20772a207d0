// The line under the table: whole amounts grouped by thousands, the advised sides in the
// pairs' order, "no bet" when nothing is advised; and the contrast arithmetic the stake boxes
// are held to.

#include "table/status_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine.h"
#include "look/contrast.h"
#include "named_cases.h"

namespace veltrix::window {
namespace {

// The cases sit where grouping changes: 999 has no comma and 1000 is the first with one, and the
// minus sign must not count as a digit, so -1000 gives "-1,000". The smallest Amount has no
// positive counterpart in its own type, so a conversion that first negates the value would
// overflow on it.
TEST(GroupedAmount, EveryMagnitudeAndSign) {
    const std::vector<std::pair<Amount, std::string>> cases{
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {123456, "123,456"},
        {-1234567, "-1,234,567"},
        {TABLE_MAX_LIMIT, "1,073,741,824"},
        {std::numeric_limits<Amount>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<Amount>::min(), "-9,223,372,036,854,775,808"},
    };
    // The value goes out with a failure, since the loop would not otherwise say which case broke.
    for (const auto& [value, text] : cases) EXPECT_EQ(groupedAmount(value), text) << value;
}

struct BetsCase {
    const char* name;
    // May be listed in any order: each entry goes to the box its selector names.
    std::vector<std::pair<std::int32_t, Amount>> lit;  // selector, stake
    const char* text;
};

VELTRIX_NAMED_CASES(NextBets, BetsCase);

TEST_P(NextBets, NamesEachAdvisedSideWithItsWholeStake) {
    StakeBoxes boxes;
    // The second member, true, lights the box. Boxes the case leaves out stay as StakeBoxes makes
    // them, and NoAdvice rests on that state naming no bet.
    for (const auto& [selector, stake] : GetParam().lit) boxes.at(selector) = {stake, true};
    EXPECT_EQ(nextBetsText(boxes), GetParam().text);
}

// Two cases list their selectors out of order, odd before red and even before black, so the
// expected text shows that the order comes from the pairs and not from the order of lighting.
const BetsCase betsCases[] = {
    {"NoAdvice", {}, "next: no bet"},
    {"OneUnitOnBlack", {{XN, 1}}, "next: black 1"},
    {"TableMaximumOnRedOneOnOdd",
     {{XO, 1}, {XR, TABLE_MAX_LIMIT}},
     "next: red 1,073,741,824 \u00B7 odd 1"},
    {"EveryPairAtTheTableMaximumInThePairsOrder",
     {{XE, TABLE_MAX_LIMIT}, {XP, TABLE_MAX_LIMIT}, {XN, TABLE_MAX_LIMIT}},
     "next: black 1,073,741,824 \u00B7 19/36 1,073,741,824 \u00B7 even 1,073,741,824"},
    {"Manque", {{XM, 12345}}, "next: 1/18 12,345"},
};

INSTANTIATE_TEST_SUITE_P(StatusText, NextBets, ::testing::ValuesIn(betsCases),
                         veltrix::test::caseName);

// Money beside each stake when a unit value is set; the stake itself stays in units.
TEST(NextBets, ShowMoneyBesideUnitsWhenAUnitValueIsSet) {
    // A unit's value is counted in hundredths: at 50, a stake of 4 units is 200 hundredths, shown
    // as 2.00 EUR. With no currency text, as in the last of the three, the amount stands alone in
    // its brackets. The default Money adds no brackets at all.
    const analysis::Money none, halfEuro{50, "EUR"}, cent{1, ""};
    const struct {
        analysis::Money money;
        std::vector<std::pair<std::int32_t, Amount>> lit;
        const char* next;
        // Given to the play line as it is; it does not follow from the stakes in `lit`.
        Amount net;
        const char* netText;
    } cases[] = {
        {none, {{XR, 4}, {XO, 1}}, "next: red 4 \u00B7 odd 1", 12, "net +12 \u00B7"},
        {halfEuro,
         {{XR, 4}, {XO, 1}},
         "next: red 4 (2.00 EUR) \u00B7 odd 1 (0.50 EUR)",
         12,
         "net +12 (+6.00 EUR) \u00B7"},
        {halfEuro,
         {{XR, TABLE_MAX_LIMIT}},
         "next: red 1,073,741,824 (536,870,912.00 EUR)",
         -3221225472,
         "net -3,221,225,472 (-1,610,612,736.00 EUR) \u00B7"},
        {halfEuro, {}, "next: no bet", 0, "net 0 (0.00 EUR) \u00B7"},
        {cent,
         {{XN, TABLE_MAX_LIMIT}},
         "next: black 1,073,741,824 (10,737,418.24)",
         -1,
         "net -1 (-0.01) \u00B7"},
    };
    for (const auto& c : cases) {
        StakeBoxes boxes;
        for (const auto& [selector, stake] : c.lit) boxes.at(selector) = {stake, true};
        EXPECT_EQ(nextBetsText(boxes, c.money), c.next);
        // Time and turnover are held still, so the net part alone changes from case to case. It
        // must read the same in the short line and in the whole one.
        const PlayLine line = playLineText(60, 0, c.net, c.money);
        EXPECT_NE(line.shown.find(c.netText), std::string::npos) << line.shown;
        EXPECT_NE(line.whole.find(c.netText), std::string::npos) << line.whole;
    }
}

// The line as the ledger counts it; the fair wheel's cost is 1/37 of the turnover, to the
// nearest unit (900 / 37 = 24.3; 18 / 37 = 0.49; 19 / 37 = 0.51).
struct PlayLineCase {
    const char* name;
    // Shown as hours and whole minutes, with the odd seconds dropped: 72 * 60 + 59 gives 1:12 and
    // 59 gives 0:00.
    std::int64_t seconds;
    Amount turnover;
    Amount net;
    // The two wordings differ in their last part alone, the wheel's cost; `whole` is the longer.
    const char* shown;
    const char* whole;
};
VELTRIX_NAMED_CASES(PlayLine, PlayLineCase);

TEST_P(PlayLine, TimeTurnoverNetAndTheFairWheelsCost) {
    const PlayLineCase& c = GetParam();
    // Called without a Money, so the amounts stay in plain units.
    const auto line = playLineText(c.seconds, c.turnover, c.net);
    EXPECT_EQ(line.shown, c.shown);
    EXPECT_EQ(line.whole, c.whole);
}

// RoundsUp takes 37,019 because 37 * 1,000 leaves 19 over, and 19 / 37 is just past the half,
// giving 1,001. Its net, three times the table maximum, lies beyond 32 bits.
INSTANTIATE_TEST_SUITE_P(
    StatusText, PlayLine,
    ::testing::Values(
        PlayLineCase{
            "TheIssuesExample", 72 * 60 + 59, 900, 82,
            "1:12 played \u00B7 staked 900 \u00B7 net +82 \u00B7 fair wheel's cost 24",
            "1:12 played \u00B7 staked 900 \u00B7 net +82 \u00B7 a fair wheel costs 24 of that"},
        PlayLineCase{
            "NothingPlayedYet", 0, 0, 0,
            "0:00 played \u00B7 staked 0 \u00B7 net 0 \u00B7 fair wheel's cost 0",
            "0:00 played \u00B7 staked 0 \u00B7 net 0 \u00B7 a fair wheel costs 0 of that"},
        PlayLineCase{
            "RoundsDown", 59, 18, -18,
            "0:00 played \u00B7 staked 18 \u00B7 net -18 \u00B7 fair wheel's cost 0",
            "0:00 played \u00B7 staked 18 \u00B7 net -18 \u00B7 a fair wheel costs 0 of that"},
        PlayLineCase{
            "RoundsUp", 10 * 3600, 37'019, -3'221'225'472,
            "10:00 played \u00B7 staked 37,019 \u00B7 net -3,221,225,472 \u00B7 fair wheel's "
            "cost 1,001",
            "10:00 played \u00B7 staked 37,019 \u00B7 net -3,221,225,472 \u00B7 a fair wheel "
            "costs 1,001 of that"}),
    veltrix::test::caseName);

TEST(Contrast, KnownRatios) {
    constexpr Rgb black{0, 0, 0}, white{255, 255, 255}, green{0x00, 0x80, 0x00},
        yellow{0xFF, 0xFF, 0x00};
    // The ratio is (lighter + 0.05) / (darker + 0.05), so white on black gives 1.05 / 0.05 = 21,
    // the largest there is.
    EXPECT_DOUBLE_EQ(contrastRatio(black, white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(white, black), 21.0);  // the order does not matter
    EXPECT_DOUBLE_EQ(contrastRatio(green, green), 1.0);
    // Black on the band's green is below AA (about 4.1:1); white on it passes (about 5.1:1).
    EXPECT_NEAR(contrastRatio(black, green), 4.09, 0.01);
    // Both ratios share the green, so their product must be the 21 of white on black: 4.09 * 5.14
    // is about 21.
    EXPECT_NEAR(contrastRatio(white, green), 5.14, 0.01);
    // Full red and green weigh 0.2126 + 0.7152 = 0.9278, and 0.9778 / 0.05 = 19.56.
    EXPECT_NEAR(contrastRatio(black, yellow), 19.56, 0.01);
    // The low segment of the sRGB curve: 10/255 is linear, 10/255/12.92.
    EXPECT_NEAR(relativeLuminance({10, 10, 10}), 10.0 / 255.0 / 12.92, 1e-12);
}

}  // namespace
}  // namespace veltrix::window
