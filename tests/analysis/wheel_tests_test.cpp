// The wheel's tests on known values, each reference worked out apart from Boost: the numbers'
// chi-square by the closed form of an even-df tail, the runs test by erfc, the hottest number's
// tail by summing the binomial terms; a seeded unfair wheel found and a fair one not; the
// family-wise p against fair wheels spun one spin at a time; the power of the numbers' test;
// the cases where a test does not apply; and the verdict's words.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "named_cases.h"
#include "wheel_draw.h"
#include "wheel_tests.h"

namespace veltrix::analysis {
namespace {

// Within half a unit of the sixth significant digit.
::testing::AssertionResult sameTo6Digits(double got, double want) {
    if (std::abs(got - want) <= 5e-7 * std::abs(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want << " to 6 significant digits";
}

// Spins that give these counts, number by number.
std::vector<std::int32_t> spinsWithCounts(const std::array<std::uint64_t, POCKETS>& counts) {
    std::vector<std::int32_t> spins;
    for (std::size_t n = 0; n < POCKETS; ++n)
        spins.insert(spins.end(), counts[n], static_cast<std::int32_t>(n));
    return spins;
}

// The upper tail of a chi-square with an even df = 2k: e^(-x/2) · sum of (x/2)^i / i! below k
// (the Poisson(x/2) probability of fewer than k events), a formula Boost does not use.
double evenDfUpperTail(double x, int df) {
    long double term = 1, sum = 0;
    const long double half = x / 2;
    for (int i = 0; i < df / 2; ++i) {
        sum += term;
        term *= half / (i + 1);
    }
    return static_cast<double>(std::exp(-half) * sum);
}

// 370 spins, each number expected 10, ten of them off by d: the sum of d is 0 and the sum of
// d² is 500, so the chi-square sum is exactly 50, near the 5 % line.
std::array<std::uint64_t, POCKETS> fiftyTable() {
    std::array<std::uint64_t, POCKETS> counts{};
    counts.fill(10);
    counts[7] = 25;                                                         // +15
    counts[8] = 0;                                                          // -10
    counts[9] = 5;                                                          // -5
    for (std::size_t n = 10; n < 16; ++n) counts[n] = n % 2 == 0 ? 15 : 5;  // +5 -5 three times
    return counts;
}

TEST(WheelTests, NumbersChiSquareOfAKnownTableTo6Digits) {
    const WheelStats stats(spinsWithCounts(fiftyTable()));
    ASSERT_EQ(stats.spins(), 370u);
    const WheelTests tests = wheelTests(stats, 9);
    const TestRow& row = tests[WheelTest::NUMBERS];
    EXPECT_EQ(row.spins, 370u);
    EXPECT_EQ(row.df, 36u);
    ASSERT_TRUE(row.statistic);
    EXPECT_NEAR(*row.statistic, 50.0, 1e-9);
    ASSERT_TRUE(row.p);
    // e^-25 · sum of 25^i / i! for i < 18, worked out to 50 digits apart from this program.
    EXPECT_TRUE(sameTo6Digits(*row.p, 0.0604750382848946));
    EXPECT_TRUE(sameTo6Digits(*row.p, evenDfUpperTail(50.0, 36)));
    EXPECT_FALSE(row.pBonferroni);
    EXPECT_FALSE(row.pFamily);
}

TEST(WheelTests, ChiSquareTailAcrossItsRangeMatchesTheClosedForm) {
    // One deviation d on number 3 and -d on number 4 over 37·E spins: the sum is 2d²/E.
    for (const std::uint64_t d : {0, 4, 9, 14, 20, 30}) {
        std::array<std::uint64_t, POCKETS> counts{};
        counts.fill(40);
        counts[3] += d;
        counts[4] -= d;
        const WheelTests tests = wheelTests(WheelStats(spinsWithCounts(counts)), 9);
        const TestRow& row = tests[WheelTest::NUMBERS];
        const double sum = 2.0 * static_cast<double>(d * d) / 40.0;
        EXPECT_NEAR(*row.statistic, sum, 1e-9) << d;
        EXPECT_TRUE(sameTo6Digits(*row.p, evenDfUpperTail(sum, 36))) << d;
    }
}

TEST(WheelTests, HottestNumberTailAndBonferroniOfAKnownTable) {
    const WheelTests tests = wheelTests(WheelStats(spinsWithCounts(fiftyTable())), 9);
    EXPECT_EQ(tests.hottest.number, 7);
    EXPECT_EQ(tests.hottest.hits, 25u);
    const TestRow& row = tests[WheelTest::HOTTEST_NUMBER];
    EXPECT_EQ(*row.statistic, 25.0);
    EXPECT_FALSE(row.df);
    // P(X >= 25), X ~ Bin(370, 1/37), by summing the terms: worked out exactly apart.
    double tail = 0;
    for (int k = 25; k <= 370; ++k) {
        tail += std::exp(std::lgamma(371.0) - std::lgamma(k + 1.0) - std::lgamma(371.0 - k) +
                         k * std::log(1.0 / 37) + (370 - k) * std::log(36.0 / 37));
    }
    EXPECT_TRUE(sameTo6Digits(*row.p, 3.45410131164249e-05));
    EXPECT_TRUE(sameTo6Digits(*row.p, tail));
    EXPECT_TRUE(sameTo6Digits(*row.pBonferroni, 37 * 3.45410131164249e-05));
}

TEST(WheelTests, RunsTestOfAKnownSequence) {
    // Red-black R R N R N N N R R R N R: 5 blacks, 7 reds, 7 runs; the zeros leave no letter.
    const std::vector<std::int32_t> spins{1, 1, 0, 2, 1, 2, 2, 0, 2, 1, 1, 1, 2, 1};
    const WheelTests tests = wheelTests(WheelStats(spins), 9);
    const TestRow& row = tests[WheelTest::RUNS_RED_BLACK];
    EXPECT_EQ(row.spins, 12u);
    // mu = 1 + 70/12, sigma² = 70·58 / (144·11), z = (7 - mu) / sigma.
    EXPECT_TRUE(sameTo6Digits(*row.statistic, 0.104103018321494));
    EXPECT_TRUE(sameTo6Digits(*row.p, 0.917087595601268));
    EXPECT_TRUE(sameTo6Digits(*row.p, std::erfc(0.104103018321494 / std::sqrt(2.0))));
    EXPECT_FALSE(row.df);
}

TEST(WheelTests, GroupsChiSquaresLeaveTheZerosOut) {
    // 20 zeros, then 1..15 and 22..36: the dozens, columns and sides are tested over these 30
    // alone, whatever the zeros.
    std::vector<std::int32_t> spins(20, 0);
    for (std::int32_t n = 1; n <= 30; ++n) spins.push_back(n <= 15 ? n : n + 6);
    const WheelTests tests = wheelTests(WheelStats(spins), 9);
    for (const WheelTest test : {WheelTest::DOZENS, WheelTest::COLUMNS}) {
        const TestRow& row = tests[test];
        EXPECT_EQ(row.spins, 30u) << testName(test);
        EXPECT_EQ(row.df, 2u);
    }
    // D1 12, D2 6 (13..15, 22..24), D3 12: E = 10, (4 + 16 + 4) / 10 = 2.4.
    EXPECT_NEAR(*tests[WheelTest::DOZENS].statistic, 2.4, 1e-12);
    EXPECT_TRUE(sameTo6Digits(*tests[WheelTest::DOZENS].p, std::exp(-1.2)));  // df 2: e^(-x/2)
    // Passe-manque: 15 manque, 15 passe: 0, p = 1.
    EXPECT_NEAR(*tests[WheelTest::PASSE_MANQUE].statistic, 0.0, 1e-12);
    EXPECT_EQ(tests[WheelTest::PASSE_MANQUE].df, 1u);
    EXPECT_TRUE(sameTo6Digits(*tests[WheelTest::PASSE_MANQUE].p, 1.0));
    // Each column 10: 0 as well.
    EXPECT_NEAR(*tests[WheelTest::COLUMNS].statistic, 0.0, 1e-12);
}

struct NotApplicable {
    const char* name;
    std::vector<std::int32_t> spins;
    std::vector<WheelTest> without;  // no statistic and no p
    std::vector<WheelTest> with;     // these still apply
};
VELTRIX_NAMED_CASES(Degenerate, NotApplicable);

TEST_P(Degenerate, NoFigureWhereTheTestDoesNotApply) {
    const NotApplicable& c = GetParam();
    const WheelTests tests = wheelTests(WheelStats(c.spins), 9);
    for (const WheelTest test : c.without) {
        EXPECT_FALSE(tests[test].statistic) << testName(test);
        EXPECT_FALSE(tests[test].p) << testName(test);
        EXPECT_FALSE(tests[test].pBonferroni) << testName(test);
    }
    for (const WheelTest test : c.with) {
        ASSERT_TRUE(tests[test].p) << testName(test);
        EXPECT_TRUE(std::isfinite(*tests[test].p)) << testName(test);
    }
}

using enum WheelTest;
INSTANTIATE_TEST_SUITE_P(
    WheelTests, Degenerate,
    ::testing::Values(
        NotApplicable{"NoSpins",
                      {},
                      {NUMBERS, DOZENS, COLUMNS, RED_BLACK, PASSE_MANQUE, EVEN_ODD, HOTTEST_NUMBER,
                       HOTTEST_SECTOR, RUNS_RED_BLACK, RUNS_PASSE_MANQUE, RUNS_EVEN_ODD},
                      {}},
        // Zeros alone: no non-zero spin for the groups, no letter for the runs.
        NotApplicable{"ZerosOnly",
                      {0, 0, 0},
                      {DOZENS, COLUMNS, RED_BLACK, PASSE_MANQUE, EVEN_ODD, RUNS_RED_BLACK,
                       RUNS_PASSE_MANQUE, RUNS_EVEN_ODD},
                      {NUMBERS, HOTTEST_NUMBER, HOTTEST_SECTOR}},
        // One letter: N < 2.
        NotApplicable{"OneLetter",
                      {0, 5},
                      {RUNS_RED_BLACK, RUNS_PASSE_MANQUE, RUNS_EVEN_ODD},
                      {NUMBERS, DOZENS, RED_BLACK}},
        // Red only: one letter kind, no spread in the runs (sigma² = 0).
        NotApplicable{"OneColourOnly", {1, 12, 19, 14}, {RUNS_RED_BLACK}, {RUNS_EVEN_ODD, NUMBERS}},
        // One red and one black: sigma² = 2·(2 - 2) / ... = 0 as well.
        NotApplicable{"OneOfEachLetter", {1, 2}, {RUNS_RED_BLACK}, {RED_BLACK}}),
    test::caseName);

// Spins from a wheel whose pocket 17 comes 1 time in `odds` (0: a fair wheel), drawn from one
// seeded stream.
std::vector<std::int32_t> wheelSpins(std::uint64_t seed, std::uint32_t odds, std::size_t count) {
    UnitDraw draw(seed);
    std::vector<std::int32_t> spins;
    for (std::size_t i = 0; i < count; ++i) {
        if (odds == 0) {
            spins.push_back(static_cast<std::int32_t>(draw.next() * 37));
        } else if (draw.next() < 1.0 / odds) {
            spins.push_back(17);
        } else {
            const auto other = static_cast<std::int32_t>(draw.next() * 36);
            spins.push_back(other < 17 ? other : other + 1);
        }
    }
    return spins;
}

// With seed 2024 both hold (the unfair wheel is found with power above 0.99 at 40,000 spins; a
// fair wheel passes 95 times in 100, and this seed's does).
TEST(WheelTests, ASeededUnfairWheelIsFoundAndAFairOneIsNot) {
    constexpr std::uint64_t SEED = 2024;
    const WheelStats unfair(wheelSpins(SEED, 30, 40000));
    const WheelStats fair(wheelSpins(SEED, 0, 40000));
    const WheelTests unfairTests = wheelTests(unfair, 9);
    const WheelTests fairTests = wheelTests(fair, 9);
    EXPECT_LT(*unfairTests[WheelTest::NUMBERS].p, 0.05);
    EXPECT_EQ(unfairTests.hottest.number, 17);
    EXPECT_GE(*fairTests[WheelTest::NUMBERS].p, 0.05);

    const std::vector<std::string> said = wheelVerdict(unfair, unfairTests);
    EXPECT_EQ(said.front().rfind("Verdict: at the 5 % level, the 37 numbers together", 0), 0u)
        << said.front();
    const std::vector<std::string> fairSaid = wheelVerdict(fair, fairTests);
    EXPECT_EQ(fairSaid.front().rfind("Verdict: nothing here is unusual", 0), 0u)
        << fairSaid.front();
}

TEST(WheelTests, FamilyWisePIsTheShareOfFairWheelsAsHot) {
    // 200 spins: the replicates drawn 37 counts at once against fair wheels spun one spin at a
    // time. Both estimate P(hottest number >= 12) and P(hottest 9-sector >= 60); they agree
    // within four standard errors.
    constexpr std::uint64_t SPINS = 200, NUMBER_HITS = 12, SECTOR_HITS = 60;
    const FamilySetup setup{SPINS, 9, NUMBER_HITS, SECTOR_HITS, 20000, 77};
    const std::optional<FamilyResult> family = runFamily(setup);
    ASSERT_TRUE(family);

    constexpr std::uint64_t SPUN = 5000;
    WheelDraw wheel(78);
    std::uint64_t numberAtLeast = 0, sectorAtLeast = 0;
    for (std::uint64_t r = 0; r < SPUN; ++r) {
        WheelStats stats;
        for (std::uint64_t s = 0; s < SPINS; ++s) stats.add(wheel.next());
        numberAtLeast += hottestNumber(stats).hits >= NUMBER_HITS;
        sectorAtLeast += hottestSector(stats, 9).hits >= SECTOR_HITS;
    }
    const auto agree = [&](double replicated, std::uint64_t spunAtLeast, const char* what) {
        const double spun = static_cast<double>(spunAtLeast) / SPUN;
        const double se = std::sqrt(spun * (1 - spun) * (1.0 / SPUN + 1.0 / 20000));
        EXPECT_GT(spun, 0.05) << what;  // thresholds where the comparison means something
        EXPECT_LT(spun, 0.95) << what;
        EXPECT_NEAR(replicated, spun, 4 * se) << what;
    };
    agree(family->pNumber(), numberAtLeast, "hottest number");
    agree(family->pSector(), sectorAtLeast, "hottest sector");
}

// Eight spins: a fair wheel's hottest number comes 3 times or more with probability
// 1 - 8!·[x^8](1 + x + x²/2)^37 / 37^8 = 0.0368014 (no number more than twice, counted exactly).
TEST(WheelTests, FamilyWisePOfEightSpinsAgainstItsExactValue) {
    constexpr std::uint64_t REPLICATES = 200000;
    const std::optional<FamilyResult> family = runFamily({8, 9, 3, 7, REPLICATES, 11});
    ASSERT_TRUE(family);
    constexpr double EXACT = 0.0368013813537619;
    EXPECT_NEAR(family->pNumber(), EXACT, 4 * std::sqrt(EXACT * (1 - EXACT) / REPLICATES));
}

TEST(WheelTests, FamilyRunIsTheSameOnAnyNumberOfThreadsAndCountsItsProgress) {
    const FamilySetup setup{187630, 9, 5200, 46000, 2500, 5};
    StudyControl control;
    const std::optional<FamilyResult> one = runFamily(setup, 1, &control);
    const std::optional<FamilyResult> three = runFamily(setup, 3);
    ASSERT_TRUE(one && three);
    EXPECT_EQ(control.done.load(), 2500u);
    EXPECT_EQ(one->numberAtLeast, three->numberAtLeast);
    EXPECT_EQ(one->sectorAtLeast, three->sectorAtLeast);
    // Another seed draws other wheels.
    FamilySetup other = setup;
    other.seed = 6;
    const std::optional<FamilyResult> reseeded = runFamily(other);
    EXPECT_TRUE(reseeded->numberAtLeast != one->numberAtLeast ||
                reseeded->sectorAtLeast != one->sectorAtLeast);
}

TEST(WheelTests, ACancelledFamilyRunGivesNothing) {
    StudyControl control;
    control.cancel = true;
    EXPECT_FALSE(runFamily({1000, 9, 40, 300, 10000, 1}, 2, &control));
    EXPECT_EQ(control.done.load(), 0u);
}

TEST(WheelTests, FamilyRunRefusesWhatIsOutOfRange) {
    EXPECT_THROW(runFamily({100, 9, 5, 30, 99, 1}), std::invalid_argument);
    EXPECT_THROW(runFamily({100, 9, 5, 30, 10'000'001, 1}), std::invalid_argument);
    EXPECT_THROW(runFamily({100, 0, 5, 30, 100, 1}), std::invalid_argument);
    EXPECT_THROW(runFamily({100, 19, 5, 30, 100, 1}), std::invalid_argument);
    EXPECT_THROW(hottestSector(WheelStats(), 19), std::invalid_argument);
}

TEST(WheelTests, FairWheelCountsShareOutEverySpin) {
    UnitDraw draw(3);
    for (const std::uint64_t spins : {0ULL, 1ULL, 36ULL, 1000ULL, 187630ULL, 1ULL << 40}) {
        const std::array<std::uint64_t, POCKETS> counts = fairWheelCounts(draw, spins);
        std::uint64_t total = 0;
        for (const std::uint64_t count : counts) total += count;
        EXPECT_EQ(total, spins);
    }
}

TEST(WheelTests, ReplicatesMustBeOfTheseStatistics) {
    const WheelStats stats(spinsWithCounts(fiftyTable()));
    const std::optional<FamilyResult> family = runFamily(familySetup(stats, 9, 200, 1));
    ASSERT_TRUE(family);
    const WheelTests tests = wheelTests(stats, 9, family);
    EXPECT_EQ(tests[WheelTest::HOTTEST_NUMBER].pFamily, family->pNumber());
    EXPECT_EQ(tests[WheelTest::HOTTEST_SECTOR].pFamily, family->pSector());
    EXPECT_THROW(wheelTests(stats, 8, family), std::invalid_argument);
    WheelStats more = stats;
    more.add(0);
    EXPECT_THROW(wheelTests(more, 9, family), std::invalid_argument);
}

TEST(WheelTests, HottestSectorWrapsRoundTheWheel) {
    // 26 and 0 stand either side of the end of the wheel order; 3, 26, 0, 32, 15 came once each.
    const WheelStats stats(std::vector<std::int32_t>{3, 26, 0, 32, 15});
    const HottestSector sector = hottestSector(stats, 4);
    EXPECT_EQ(sector.hits, 4u);
    // The first window of 4 hits from the start of the wheel order: 3 26 | 0 32.
    EXPECT_EQ(sector.start, 35u);
    EXPECT_EQ(sector.pockets(), (std::vector<std::int32_t>{3, 26, 0, 32}));
}

struct PowerCase {
    const char* name;
    std::uint32_t odds;
    double spins;
};
VELTRIX_NAMED_CASES(PowerOfTheNumbersTest, PowerCase);

TEST_P(PowerOfTheNumbersTest, SpinsNeededToFindOnePocket) {
    const PowerCase& c = GetParam();
    const std::uint64_t needed = spinsNeeded(c.odds);
    EXPECT_NEAR(static_cast<double>(needed), c.spins, 0.01 * c.spins);
    // The fewest: one spin fewer is not enough.
    EXPECT_GE(numbersTestPower(needed, c.odds), 0.8);
    EXPECT_LT(numbersTestPower(needed - 1, c.odds), 0.8);
}

INSTANTIATE_TEST_SUITE_P(WheelTests, PowerOfTheNumbersTest,
                         ::testing::Values(PowerCase{"OneInThirty", 30, 17460},
                                           PowerCase{"OneInThirtyThree", 33, 64700},
                                           PowerCase{"OneInThirtyFive", 35, 291100}),
                         test::caseName);

TEST(WheelTests, PowerRefusesAFairPocketAndOddsOutOfRange) {
    for (const std::uint32_t odds : {0u, 1u, 37u, 1001u})
        EXPECT_THROW(spinsNeeded(odds), std::invalid_argument) << odds;
    // With no spin the test rejects as often as its level.
    EXPECT_DOUBLE_EQ(numbersTestPower(0, 30), 0.05);
    // A cold pocket is found too: 1 in 50 against 1 in 37.
    EXPECT_GT(spinsNeeded(50), spinsNeeded(20));
}

TEST(WheelTests, TheVerdictSaysWhatTheFiguresDoNotMean) {
    const std::vector<std::int32_t> few{1, 2, 3, 17, 17, 0};
    const WheelStats stats(few);
    const std::vector<std::string> lines = wheelVerdict(stats, wheelTests(stats, 9));
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    EXPECT_EQ(lines.front(),
              "Verdict: too few spins to judge: 6, below 185, so no number is expected 5 times. "
              "The tests are printed, each with its p, but no call is made on them.");
    EXPECT_NE(all.find("one time in twenty"), std::string::npos) << all;
    EXPECT_NE(all.find("is not due"), std::string::npos) << all;
    EXPECT_NE(all.find("hottest of 37"), std::string::npos) << all;
    // No replicates yet: the hottest number is judged by the Bonferroni bound.
    EXPECT_NE(all.find("The hottest number, 17, came 2 times against 0.2 expected; judged as the "
                       "hottest of 37, p_bonferroni = "),
              std::string::npos)
        << all;

    const WheelStats none;
    const std::vector<std::string> empty = wheelVerdict(none, wheelTests(none, 9));
    EXPECT_EQ(empty.front(), "No spins yet: there is nothing to test.");
}

struct TextCase {
    const char* name;
    double value;
    const char* text;
};
VELTRIX_NAMED_CASES(PValueText, TextCase);

TEST_P(PValueText, SixSignificantDigits) {
    EXPECT_EQ(pValueText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(WheelTests, PValueText,
                         ::testing::Values(TextCase{"One", 1.0, "1.00000"},
                                           TextCase{"FivePercent", 0.05, "0.0500000"},
                                           TextCase{"RoundsUpToOne", 0.99999996, "1.00000"},
                                           TextCase{"SmallButFixed", 0.000123456789, "0.000123457"},
                                           TextCase{"Tiny", 1.234567e-7, "1.23457e-07"},
                                           TextCase{"Zero", 0.0, "0.00000"}),
                         test::caseName);

TEST(WheelTests, AFigureRoundedToZeroHasNoSign) {
    EXPECT_EQ(fixedText(-0.00001, 4), "0.0000");
    EXPECT_EQ(fixedText(-0.5, 4), "-0.5000");
}

}  // namespace
}  // namespace veltrix::analysis
