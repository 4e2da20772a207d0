// The family-wise verdict: its false-alarm rate on fair wheels against its 5 %, by a seeded
// study; the biases a single test once missed (spins that stick, a heavy dozen) flagged and
// named; the p of few spins against their exact values counted by hand; no call below 185
// spins; Holm's bound without replicates; and the family row the tool prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "wheel_draw.h"
#include "wheel_tests.h"

namespace veltrix::analysis {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

WheelTests testedWithReplicates(const WheelStats& stats, std::uint64_t replicates,
                                std::uint64_t seed) {
    const FamilySetup setup = familySetup(stats, SECTOR_WIDTH_DEFAULT, replicates, seed);
    return wheelTests(stats, SECTOR_WIDTH_DEFAULT, runFamily(setup, 2));
}

bool flagged(const WheelStats& stats, const WheelTests& tests) {
    return wheelVerdict(stats, tests).front().rfind("Verdict: at the 5 % level", 0) == 0;
}

// Two-sided binomial bounds that a count out of `samples` at rate `rate` leaves with
// probability 1/1000 at most.
std::pair<std::uint64_t, std::uint64_t> binomialBounds(std::uint64_t samples, double rate) {
    const boost::math::binomial law(static_cast<double>(samples), rate);
    return {static_cast<std::uint64_t>(boost::math::quantile(law, 0.0005)),
            static_cast<std::uint64_t>(boost::math::quantile(complement(law, 0.0005)))};
}

TEST(WheelVerdict, FlagsFairWheelsAtMostAtItsLevel) {
    // 500 fair wheels of 250 spins, each judged with 400 replicates. The verdict joins four
    // blocks at 1.25 % each, so its rate is 5 % or a little under; the verdict that took three
    // tests each at 5 % flagged about 10 %, far outside these bounds.
    constexpr std::uint64_t SAMPLES = 500, SPINS = 250;
    std::uint64_t alarms = 0;
    for (std::uint64_t sample = 0; sample < SAMPLES; ++sample) {
        WheelDraw draw(1000 + sample);
        WheelStats stats;
        for (std::uint64_t i = 0; i < SPINS; ++i) stats.add(draw.next());
        alarms += flagged(stats, testedWithReplicates(stats, 400, sample));
    }
    const auto [low, high] = binomialBounds(SAMPLES, 0.05);
    EXPECT_GE(alarms, low / 2) << "far more careful than its 5 %";
    EXPECT_LE(alarms, high) << alarms << " of " << SAMPLES << " fair wheels flagged";
}

TEST(WheelVerdict, SpinsThatStickAreFoundByTheRunsTests) {
    // 2 % of spins repeat the one before: the counts stay fair, the letters' runs do not.
    WheelDraw draw(7);
    UnitDraw sticky(8);
    WheelStats stats;
    std::int32_t last = draw.next();
    stats.add(last);
    for (int i = 1; i < 200'000; ++i) {
        const std::int32_t spin = sticky.next() < 0.02 ? last : draw.next();
        stats.add(spin);
        last = spin;
    }
    const WheelTests tests = testedWithReplicates(stats, 1000, 9);
    ASSERT_LT(*tests[WheelTest::RUNS_RED_BLACK].p, 1e-6);
    const std::string said = joined(wheelVerdict(stats, tests));
    EXPECT_TRUE(flagged(stats, tests)) << said;
    EXPECT_NE(said.find("the runs of red-black (p = "), std::string::npos) << said;
    EXPECT_NE(said.find("the runs of even-odd (p = "), std::string::npos) << said;
    EXPECT_LT(*tests.familyWise.p, 1e-6);
}

TEST(WheelVerdict, AHeavyDozenIsFoundByTheDozensTest) {
    // The first dozen comes 13 times in 37, the other 24 numbers share the rest.
    WheelDraw draw(3);
    UnitDraw bias(4);
    WheelStats stats;
    for (int i = 0; i < 4000; ++i) {
        std::int32_t spin = draw.next();
        // Move a spin into the first dozen with the chance that lifts it from 12/37 to 13/37.
        if (spin > 12 && bias.next() < 1.0 / 25)
            spin = 1 + static_cast<std::int32_t>(bias.next() * 12);
        stats.add(spin);
    }
    const WheelTests tests = testedWithReplicates(stats, 2000, 5);
    ASSERT_LT(*tests[WheelTest::DOZENS].p, 0.001);
    const std::string said = joined(wheelVerdict(stats, tests));
    EXPECT_TRUE(flagged(stats, tests)) << said;
    EXPECT_NE(said.find("the dozens (p = "), std::string::npos) << said;
}

struct FewSpinsCase {
    const char* name;
    std::vector<std::int32_t> spins;
    double exact;  // counted by hand
};

class FewSpins : public ::testing::TestWithParam<FewSpinsCase> {};

TEST_P(FewSpins, NumbersPIsSimulatedNearItsExactValueAndNoCallIsMade) {
    const FewSpinsCase& c = GetParam();
    const WheelStats stats(c.spins);
    const WheelTests tests = testedWithReplicates(stats, 200'000, 11);
    const TestRow& numbers = tests[WheelTest::NUMBERS];
    EXPECT_EQ(numbers.method, PMethod::SIMULATED);
    // Within four standard errors of the share of 200,000 replicates.
    const double error = std::sqrt(c.exact * (1 - c.exact) / 200'000);
    EXPECT_NEAR(*numbers.p, c.exact, 4 * error + 1.0 / 200'000);
    const std::vector<std::string> said = wheelVerdict(stats, tests);
    EXPECT_EQ(said.front().rfind("Verdict: too few spins to judge", 0), 0u) << joined(said);
    EXPECT_NE(joined(said).find("p simulated from 200000 fair wheels"), std::string::npos)
        << joined(said);
}

INSTANTIATE_TEST_SUITE_P(WheelVerdict, FewSpins,
                         ::testing::Values(
                             // Two spins alike: the second matches the first 1 time in 37.
                             FewSpinsCase{"TwoAlike", {17, 17}, 1.0 / 37},
                             // Three zeros: three alike is the most extreme table, 1 in 37².
                             FewSpinsCase{"ThreeZeros", {0, 0, 0}, 1.0 / (37.0 * 37.0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelVerdict, FewSpinsGiveTheGroupsTheirExactP) {
    // Four non-zero spins all in the first dozen: the exact p is P(all four in one dozen) =
    // 3 · (1/3)^4 = 1/27, where the chi-square law says 0.0183.
    const std::vector<std::int32_t> spins{1, 2, 3, 4};
    const WheelStats stats(spins);
    const WheelTests tests = wheelTests(stats, SECTOR_WIDTH_DEFAULT);
    EXPECT_EQ(tests[WheelTest::DOZENS].method, PMethod::EXACT);
    EXPECT_NEAR(*tests[WheelTest::DOZENS].p, 1.0 / 27, 1e-12);
    // Red-black of 1, 2, 3, 4: two red, two black, the least extreme table: p = 1.
    EXPECT_NEAR(*tests[WheelTest::RED_BLACK].p, 1.0, 1e-12);
}

TEST(WheelVerdict, WithoutReplicatesTheHolmBoundOverEveryTest) {
    WheelDraw draw(21);
    WheelStats stats;
    for (int i = 0; i < 500; ++i) stats.add(draw.next());
    const WheelTests tests = wheelTests(stats, SECTOR_WIDTH_DEFAULT);
    // By hand: the least entry p (the hottest by p_bonferroni) times the tests that apply.
    double least = 1;
    for (const TestRow& row : tests.rows) {
        const bool hottest =
            row.test == WheelTest::HOTTEST_NUMBER || row.test == WheelTest::HOTTEST_SECTOR;
        least = std::min(least, hottest ? *row.pBonferroni : *row.p);
    }
    EXPECT_DOUBLE_EQ(*tests.familyWise.p, std::min(1.0, 11 * least));
    EXPECT_EQ(tests.familyWise.p, tests.familyWise.holm);
    EXPECT_FALSE(tests.familyWise.fromReplicates());
    EXPECT_NE(joined(wheelVerdict(stats, tests)).find("Holm bound over the eleven tests"),
              std::string::npos);
}

TEST(WheelVerdict, TheTestsTableEndsWithTheFamilyRow) {
    WheelDraw draw(5);
    WheelStats stats;
    for (int i = 0; i < 400; ++i) stats.add(draw.next());
    const WheelTests tests = testedWithReplicates(stats, 1000, 6);
    const std::string csv = statsTestsCsv(stats, tests);
    const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
    EXPECT_EQ(last, "family,400,,," + pValueText(*tests.familyWise.p) + "," +
                        pValueText(*tests.familyWise.holm) + "," +
                        pValueText(*tests.familyWise.simulated) + "\n");
    // With the replicates, the family p is the least block times the blocks.
    double least = *tests.familyWise.simulated;
    for (const WheelTest runs :
         {WheelTest::RUNS_RED_BLACK, WheelTest::RUNS_PASSE_MANQUE, WheelTest::RUNS_EVEN_ODD})
        least = std::min(least, *tests[runs].p);
    EXPECT_DOUBLE_EQ(*tests.familyWise.p, std::min(1.0, 4 * least));
}

TEST(WheelVerdict, TheMinPBlockAgreesWithFairWheelsSpunOneByOne) {
    // A second way to the count block: spin fair wheels one spin at a time, take each one's
    // least count-test p with countP, and count those at or below the observed least p.
    WheelDraw draw(31);
    WheelStats stats;
    for (int i = 0; i < 300; ++i) stats.add(draw.next());
    const WheelTests tests = testedWithReplicates(stats, 20'000, 32);
    const FamilySetup setup = familySetup(stats, SECTOR_WIDTH_DEFAULT, 1, 0);
    const double observed = *std::min_element(setup.countP.begin(), setup.countP.end());
    constexpr int WHEELS = 4000;
    int asExtreme = 0;
    WheelDraw spin(33);
    for (int w = 0; w < WHEELS; ++w) {
        WheelStats fair;
        for (int i = 0; i < 300; ++i) fair.add(spin.next());
        const FamilySetup one = familySetup(fair, SECTOR_WIDTH_DEFAULT, 1, 0);
        asExtreme += *std::min_element(one.countP.begin(), one.countP.end()) <= observed;
    }
    const double share = static_cast<double>(asExtreme) / WHEELS;
    EXPECT_NEAR(*tests.familyWise.simulated, share,
                4 * std::sqrt(share * (1 - share) / WHEELS) + 0.005);
}

}  // namespace
}  // namespace veltrix::analysis

namespace veltrix::analysis {
namespace {

TEST(WheelVerdict, WordsThatReadRight) {
    // One spin: the hottest came 1 time, not "1 times".
    const std::vector<std::int32_t> one{5};
    const WheelStats stats(one);
    const std::string said = joined(wheelVerdict(stats, wheelTests(stats, SECTOR_WIDTH_DEFAULT)));
    EXPECT_NE(said.find("The hottest number, 5, came 1 time against"), std::string::npos) << said;
    // The 37 numbers together are plural when they alone carry the verdict: 740 spins, all 17.
    const std::vector<std::int32_t> seventeens(740, 17);
    const WheelStats hot(seventeens);
    const WheelTests tests = wheelTests(hot, SECTOR_WIDTH_DEFAULT);
    const std::string verdict = wheelVerdict(hot, tests).front();
    EXPECT_EQ(verdict.rfind("Verdict: at the 5 % level, the 37 numbers together (p = ", 0), 0u)
        << verdict;
    EXPECT_NE(verdict.find(" are unusual for a fair wheel"), std::string::npos) << verdict;
}

TEST(WheelVerdict, NoSpinsLeaveTheZCellsEmpty) {
    const WheelStats none;
    for (const std::size_t group : {std::size_t{0}, FIRST_DOZEN, FIRST_SIDE}) {
        const std::vector<std::string> cells = statsGroupCells(none, group);
        EXPECT_EQ(cells[4], "") << cells[1];  // z: no value without a spin
        EXPECT_EQ(cells[2], "0");
    }
}

}  // namespace
}  // namespace veltrix::analysis
