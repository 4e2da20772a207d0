// The wheel's counts counted by hand on short permanences with zeros in them: hits, absences
// and longest absences of numbers, dozens, columns and sides, and the runs of each pair; the
// expected run counts against every sequence of a few letters; rebuilding from a span.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "named_cases.h"
#include "wheel_stats.h"

namespace veltrix::analysis {
namespace {

// Spin:     1  2  3  4  5  6  7  8
// Number:   1  0  2  2  0  0  3  19
const std::vector<std::int32_t> WITH_ZEROS{1, 0, 2, 2, 0, 0, 3, 19};

std::size_t groupNamed(const std::string& table, const std::string& name) {
    for (std::size_t g = 0; g < GROUPS; ++g) {
        if (groupInfo(g).table == table && groupInfo(g).name == name) return g;
    }
    ADD_FAILURE() << "no group " << table << " " << name;
    return 0;
}

struct AbsenceCase {
    const char* name;
    const char* table;
    const char* group;
    std::uint64_t hits, absence, longestAbsence;
};
VELTRIX_NAMED_CASES(CountedByHand, AbsenceCase);

TEST_P(CountedByHand, HitsAndAbsencesOfEightSpinsWithThreeZeros) {
    const AbsenceCase& c = GetParam();
    const WheelStats stats(WITH_ZEROS);
    const GroupFigures figures = stats.group(groupNamed(c.table, c.group));
    EXPECT_EQ(figures.hits, c.hits);
    EXPECT_EQ(figures.absence, c.absence);
    EXPECT_EQ(figures.longestAbsence, c.longestAbsence);
}

INSTANTIATE_TEST_SUITE_P(
    WheelStats, CountedByHand,
    ::testing::Values(
        // Zero at 2, 5, 6: one spin before it, two between, none, and two since.
        AbsenceCase{"ZeroIsANumberLikeAnyOther", "number", "0", 3, 2, 2},
        // Only at the first spin: the current stretch is the longest.
        AbsenceCase{"FirstSpinOnly", "number", "1", 1, 7, 7},
        // At 3 and 4: two before, four since.
        AbsenceCase{"TwiceInARow", "number", "2", 2, 4, 4},
        // On the latest spin: absent 0, the stretch before its first hit counts.
        AbsenceCase{"OnTheLatestSpin", "number", "19", 1, 0, 7},
        AbsenceCase{"NeverCame", "number", "5", 0, 8, 8},
        // 1, 2, 2, 3 at 1, 3, 4, 7: the zeros at 5 and 6 make its longest gap.
        AbsenceCase{"ZerosLengthenADozensAbsence", "dozen", "D1", 4, 1, 2},
        AbsenceCase{"DozenOnTheLatestSpin", "dozen", "D2", 1, 0, 7},
        AbsenceCase{"DozenNeverCame", "dozen", "D3", 0, 8, 8},
        // 1 and 19 at 1 and 8: six spins between, three of them zeros.
        AbsenceCase{"ColumnAcrossZeros", "column", "C1", 2, 0, 6},
        AbsenceCase{"SecondColumn", "column", "C2", 2, 4, 4},
        AbsenceCase{"ThirdColumn", "column", "C3", 1, 1, 6},
        // Red at 1, 7, 8: the five spins between hold two blacks and three zeros.
        AbsenceCase{"RedAcrossZeros", "side", "R", 3, 0, 5},
        AbsenceCase{"Black", "side", "N", 2, 4, 4}, AbsenceCase{"Manque", "side", "M", 4, 1, 2},
        AbsenceCase{"Passe", "side", "P", 1, 0, 7}, AbsenceCase{"Odd", "side", "O", 3, 0, 5},
        AbsenceCase{"Even", "side", "E", 2, 4, 4}),
    test::caseName);

TEST(WheelStats, ExpectedAndZCountEveryZero) {
    const WheelStats stats(WITH_ZEROS);
    EXPECT_EQ(stats.spins(), 8u);
    EXPECT_EQ(stats.zeros(), 3u);
    EXPECT_EQ(stats.nonZeroSpins(), 5u);
    // n = 8 with the zeros: a number 8/37, a dozen 8·12/37, a side 8·18/37.
    EXPECT_NEAR(stats.group(0).expected, 0.216216, 1e-6);
    EXPECT_NEAR(stats.group(groupNamed("dozen", "D1")).expected, 2.594595, 1e-6);
    EXPECT_NEAR(stats.group(groupNamed("side", "R")).expected, 3.891892, 1e-6);
    // Zero's z: (3 - 0.216216) / sqrt(8 · 1/37 · 36/37).
    EXPECT_NEAR(stats.group(0).z, 6.069333, 1e-6);
    // Red: (3 - 3.891892) / sqrt(8 · 18/37 · 19/37).
    EXPECT_NEAR(stats.group(groupNamed("side", "R")).z, -0.630893, 1e-6);
}

TEST(WheelStats, NothingFedHasNoHitsNoAbsenceAndNoZ) {
    const WheelStats stats;
    for (std::size_t g = 0; g < GROUPS; ++g) {
        const GroupFigures figures = stats.group(g);
        EXPECT_EQ(figures.hits, 0u) << g;
        EXPECT_EQ(figures.expected, 0.0) << g;
        EXPECT_EQ(figures.z, 0.0) << g;
        EXPECT_EQ(figures.absence, 0u) << g;
        EXPECT_EQ(figures.longestAbsence, 0u) << g;
    }
    for (const ChancePair pair : {RED_BLACK, PASSE_MANQUE, EVEN_ODD}) {
        EXPECT_EQ(stats.runs(pair).letters, 0u);
        EXPECT_EQ(stats.runs(pair).observed(1), 0u);
    }
}

TEST(WheelStats, TheGroupsTableIsInItsOrder) {
    std::string order;
    for (std::size_t g = POCKETS; g < GROUPS; ++g) order += std::string(groupInfo(g).name) + " ";
    EXPECT_EQ(order, "D1 D2 D3 C1 C2 C3 R N M P O E ");
    for (std::size_t n = 0; n < POCKETS; ++n) {
        EXPECT_EQ(groupInfo(n).table, "number");
        EXPECT_EQ(groupInfo(n).name, std::to_string(n));
    }
    EXPECT_THROW(groupInfo(GROUPS), std::out_of_range);
}

// Each number counts once in its dozen, column and three sides; the groups of a kind share
// out the non-zero spins.
TEST(WheelStats, EveryNonZeroSpinIsInOneGroupOfEachKind) {
    std::vector<std::int32_t> spins;
    for (std::int32_t round = 0; round < 3; ++round) {
        for (std::int32_t n = 0; n <= WHEEL_MAX; ++n) spins.push_back((n * 7 + round) % 37);
    }
    const WheelStats stats(spins);
    const auto sum = [&](std::size_t first, std::size_t count) {
        std::uint64_t total = 0;
        for (std::size_t g = first; g < first + count; ++g) total += stats.hits(g);
        return total;
    };
    EXPECT_EQ(sum(0, POCKETS), stats.spins());
    EXPECT_EQ(sum(FIRST_DOZEN, 3), stats.nonZeroSpins());
    EXPECT_EQ(sum(FIRST_COLUMN, 3), stats.nonZeroSpins());
    for (std::size_t pair = 0; pair < 3; ++pair)
        EXPECT_EQ(sum(FIRST_SIDE + 2 * pair, 2), stats.nonZeroSpins()) << pair;
}

struct RunsCase {
    const char* name;
    ChancePair pair;
    std::uint64_t letters, firstLetters, runs;
    char currentLetter;
    std::uint64_t currentRun, longestRun;
    std::map<std::uint64_t, std::uint64_t> observed;  // length -> runs; others 0
};
VELTRIX_NAMED_CASES(RunsByHand, RunsCase);

// The letters of the permanence above: zero has none, so 1 0 2 2 0 0 3 19 reads
// red-black R N N R R, passe-manque M M M M P, even-odd O E E O O. The current run counts.
TEST_P(RunsByHand, ZerosNeitherBreakNorLengthenARun) {
    const RunsCase& c = GetParam();
    const WheelStats stats(WITH_ZEROS);
    const PairRuns& runs = stats.runs(c.pair);
    EXPECT_EQ(runs.letters, c.letters);
    EXPECT_EQ(runs.firstLetters, c.firstLetters);
    EXPECT_EQ(runs.runs, c.runs);
    EXPECT_EQ(runs.currentLetter, c.currentLetter);
    EXPECT_EQ(runs.currentRun, c.currentRun);
    EXPECT_EQ(runs.longestRun, c.longestRun);
    for (std::uint64_t length = 0; length <= 6; ++length) {
        const auto at = c.observed.find(length);
        EXPECT_EQ(runs.observed(length), at == c.observed.end() ? 0 : at->second) << length;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WheelStats, RunsByHand,
    ::testing::Values(
        // R | N N | R R: the red run across the zeros at 5 and 6 is one run of two.
        RunsCase{"RedBlack", RED_BLACK, 5, 2, 3, 'R', 2, 2, {{1, 1}, {2, 2}}},
        // M M M M | P: four manques across two zeros, then the current passe.
        RunsCase{"PasseManque", PASSE_MANQUE, 5, 1, 2, 'P', 1, 4, {{1, 1}, {4, 1}}},
        RunsCase{"EvenOdd", EVEN_ODD, 5, 2, 3, 'O', 2, 2, {{1, 1}, {2, 2}}}),
    test::caseName);

TEST(WheelStats, ARunLongerThanAnyBeforeIsCountedWhenItEnds) {
    WheelStats stats;
    // Red 1, 3, 5, 7, 9, 12 then black 2: a finished run of six and a current one of one.
    for (const std::int32_t n : {1, 3, 5, 0, 7, 9, 12, 2}) stats.add(n);
    const PairRuns& runs = stats.runs(RED_BLACK);
    EXPECT_EQ(runs.observed(6), 1u);
    EXPECT_EQ(runs.observed(1), 1u);
    EXPECT_EQ(runs.longestRun, 6u);
    EXPECT_EQ(runs.runs, 2u);
}

// Every sequence of N letters, equally likely, against the formula's expected counts.
TEST(WheelStats, ExpectedRunsAreTheAverageOverEverySequence) {
    for (std::uint64_t letters = 1; letters <= 12; ++letters) {
        std::vector<double> total(letters + 2, 0.0);
        const std::uint64_t sequences = std::uint64_t{1} << letters;
        for (std::uint64_t bits = 0; bits < sequences; ++bits) {
            std::uint64_t run = 1;
            for (std::uint64_t i = 1; i <= letters; ++i) {
                const bool ends = i == letters || ((bits >> i) & 1) != ((bits >> (i - 1)) & 1);
                if (!ends) {
                    ++run;
                    continue;
                }
                total[run] += 1;
                run = 1;
            }
        }
        for (std::uint64_t length = 1; length <= letters + 1; ++length) {
            EXPECT_NEAR(expectedRuns(letters, length),
                        total[length] / static_cast<double>(sequences), 1e-12)
                << letters << " letters, length " << length;
        }
    }
    EXPECT_EQ(expectedRuns(5, 0), 0.0);
    // Far past the range of a double, and a run as long as every letter, are 0, not NaN.
    EXPECT_EQ(expectedRuns(5000, 5000), 0.0);
    EXPECT_EQ(expectedRuns(std::uint64_t{1} << 40, 4000), 0.0);
}

TEST(WheelStats, RebuildingFromSpinsGivesWhatAddingOneByOneGave) {
    std::vector<std::int32_t> spins;
    SpinRecords records;
    for (std::int32_t i = 0; i < 500; ++i) {
        spins.push_back((i * i + 3 * i) % 37);
        records.push_back(spins.back(), {});
    }
    WheelStats one;
    for (const std::int32_t n : spins) one.add(n);
    const WheelStats fromNumbers(spins);
    const WheelStats fromRecords(records);
    // As the STATS tab counts a session: the spins it has not counted yet, from where it was.
    SpinRecords firstPart;
    for (std::size_t i = 0; i < 200; ++i) firstPart.push_back(spins[i], {});
    WheelStats inTwo(firstPart);
    inTwo.add(records, 200);
    const WheelStats& fromTwoParts = inTwo;
    for (std::size_t g = 0; g < GROUPS; ++g) {
        for (const WheelStats* rebuilt : {&fromNumbers, &fromRecords, &fromTwoParts}) {
            EXPECT_EQ(rebuilt->group(g).hits, one.group(g).hits) << g;
            EXPECT_EQ(rebuilt->group(g).absence, one.group(g).absence) << g;
            EXPECT_EQ(rebuilt->group(g).longestAbsence, one.group(g).longestAbsence) << g;
        }
    }
    for (const ChancePair pair : {RED_BLACK, PASSE_MANQUE, EVEN_ODD}) {
        EXPECT_EQ(fromRecords.runs(pair).runs, one.runs(pair).runs);
        EXPECT_EQ(fromRecords.runs(pair).finished, one.runs(pair).finished);
    }
}

TEST(WheelStats, ANumberOffTheWheelIsRefusedByNameAndPlace) {
    WheelStats stats;
    stats.add(5);
    try {
        stats.add(37);
        FAIL() << "37 was taken";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "wheel statistics: 37 is not a spin 0..36");
    }
    EXPECT_EQ(stats.spins(), 1u);
    const std::vector<std::int32_t> spins{4, 0, -1, 3};
    try {
        stats.add(spins);
        FAIL() << "-1 was taken";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "wheel statistics: spin 3 of 4 is -1, not a number 0..36");
    }
    EXPECT_EQ(stats.spins(), 3u);  // the two before it stay counted
}

}  // namespace
}  // namespace veltrix::analysis
