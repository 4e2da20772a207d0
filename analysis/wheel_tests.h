#pragma once
// Tests of the wheel on a WheelStats: is what came unusual for a fair single-zero wheel?
//
//   wheelTests(stats, width, family)  -> WheelTests: eleven rows, chi-square, binomial and
//                                        runs tests, p-values from Boost.Math (exact or
//                                        simulated where an expected count is under 5), and
//                                        the family-wise p of all eleven taken together
//   familySetup + runFamily           -> FamilyResult: fair-wheel replicates, on threads, with
//                                        progress and cancel: the hottest number's and sector's
//                                        p_family, the min-p of the count tests, the numbers'
//                                        simulated p
//   wheelVerdict(stats, tests)        -> the verdict as lines of text
//   spinsNeeded(B)                    -> how many spins the numbers' test needs to find a pocket
//                                        coming 1 time in B
//
// A figure that does not apply (no spins, no letters, no spread) is std::nullopt, never NaN.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "binomial_draw.h"
#include "count_tests.h"
#include "figure_text.h"
#include "study_control.h"
#include "wheel_stats.h"

namespace veltrix::analysis {

// A sector is this many adjacent pockets in wheel order.
inline constexpr std::uint32_t SECTOR_WIDTH_MIN = 1;
inline constexpr std::uint32_t SECTOR_WIDTH_MAX = 18;
inline constexpr std::uint32_t SECTOR_WIDTH_DEFAULT = 9;
// Fair-wheel replicates of the family-wise p-values.
inline constexpr std::uint64_t REPLICATES_MIN = 100;
inline constexpr std::uint64_t REPLICATES_MAX = 10'000'000;
inline constexpr std::uint64_t REPLICATES_DEFAULT = 10'000;
// Below this many spins no expected count of the numbers' chi-square reaches 5: the numbers'
// p is simulated, and the verdict makes no call.
inline constexpr std::uint64_t NUMBERS_TEST_SPINS = 5 * POCKETS;
// A chi-square whose expected count is below this takes an exact or simulated p.
inline constexpr double CHI_SQUARE_EXPECTED_MIN = 5;
// The level every verdict is said at.
inline constexpr double VERDICT_ALPHA = 0.05;

// The rows of the tests table, in its order.
enum class WheelTest : std::uint8_t {
    NUMBERS,
    DOZENS,
    COLUMNS,
    RED_BLACK,
    PASSE_MANQUE,
    EVEN_ODD,
    HOTTEST_NUMBER,
    HOTTEST_SECTOR,
    RUNS_RED_BLACK,
    RUNS_PASSE_MANQUE,
    RUNS_EVEN_ODD,
};
inline constexpr std::size_t WHEEL_TESTS = 11;
std::string_view testName(WheelTest test);  // "numbers", "hottest-sector", "runs-even-odd"
// The pairs as the runs and tests tables name them: red-black, passe-manque, even-odd.
std::string_view pairName(ChancePair pair);

// Where a row's p comes from: the chi-square or normal law (Boost.Math), the exact law of the
// counts (a sum over every table of counts), or the share of fair-wheel replicates as extreme.
enum class PMethod : std::uint8_t { ASYMPTOTIC, EXACT, SIMULATED };

struct TestRow {
    WheelTest test = WheelTest::NUMBERS;
    std::uint64_t spins = 0;  // what the test counts over: n, the non-zero m, or the letters N
    // The chi-square sum, the hottest count, or the runs test's z.
    std::optional<double> statistic;
    std::optional<std::uint32_t> df;  // chi-square tests only
    std::optional<double> p;
    // The hottest number and sector only: min(1, 37·p), and (1 + k) / (R + 1) from R replicates.
    std::optional<double> pBonferroni, pFamily;
    PMethod method = PMethod::ASYMPTOTIC;
};

// The number that came most often (the lowest of equals), and how often.
struct HottestNumber {
    std::int32_t number = 0;
    std::uint64_t hits = 0;
};
// The W adjacent pockets that came most often, among the 37 windows of the wheel, wrapping
// round; `start` is the place in WHEEL_ORDER of its first pocket (the first of equals).
struct HottestSector {
    std::uint32_t width = SECTOR_WIDTH_DEFAULT;
    std::size_t start = 0;
    std::uint64_t hits = 0;
    // The sector's pockets in wheel order.
    std::vector<std::int32_t> pockets() const;
};
HottestNumber hottestNumber(const WheelStats& stats);
// width in SECTOR_WIDTH_MIN..SECTOR_WIDTH_MAX; throws std::invalid_argument otherwise.
HottestSector hottestSector(const WheelStats& stats, std::uint32_t width);

// --- the family-wise p of the hottest number and sector ----------------------------------------

// What the replicates are drawn for: fair wheels of `spins` spins, each judged against the
// observed hottest counts.
struct FamilySetup {
    std::uint64_t spins = 0;
    std::uint32_t sectorWidth = SECTOR_WIDTH_DEFAULT;
    std::uint64_t numberHits = 0;  // the observed hottest number's count
    std::uint64_t sectorHits = 0;  // the observed hottest sector's count
    std::uint64_t replicates = REPLICATES_DEFAULT;
    std::uint64_t seed = 0;
    // The observed count tests' p (count_tests.h), the levels the min-p ranks replicates at,
    // and the observed numbers' chi-square sum.
    std::array<double, COUNT_TESTS> countP{};
    double numbersStatistic = 0;

    bool operator==(const FamilySetup&) const = default;
};
FamilySetup familySetup(const WheelStats& stats, std::uint32_t sectorWidth,
                        std::uint64_t replicates, std::uint64_t seed);

struct FamilyResult {
    FamilySetup setup;
    std::uint64_t numberAtLeast = 0;  // replicates whose hottest number came as often or more
    std::uint64_t sectorAtLeast = 0;  // the same for the hottest sector
    // Replicates whose numbers' chi-square came as large or larger.
    std::uint64_t numbersAtLeast = 0;
    // Replicates whose least count-test p came at or below the observed p of test t.
    std::array<std::uint64_t, COUNT_TESTS> minPAtLeast{};
    double pNumber() const;  // (1 + k) / (R + 1)
    double pSector() const;
    double pNumbersSimulated() const;
    // Test t's p adjusted for the eight count tests taken together (single-step min-p).
    double pCountAdjusted(std::size_t t) const;
};

// The replicates: each draws a fair wheel's 37 counts at once, a multinomial by binomials in
// turn, so its cost does not grow with the spins. Replicates come in blocks whose streams
// depend on (seed, block) alone, so the result never depends on `jobs` (1 or more; fewer when
// threads cannot be started). `control->done` counts replicates; nothing when cancelled.
// Throws std::invalid_argument for a width or replicate count out of range.
std::optional<FamilyResult> runFamily(const FamilySetup& setup, unsigned jobs = 1,
                                      StudyControl* control = nullptr);

// One replicate's 37 counts, in wheel order: for tests and benchmarks.
std::array<std::uint64_t, POCKETS> fairWheelCounts(UnitDraw& draw, std::uint64_t spins);

// --- the tests table -------------------------------------------------------------------------

// The eleven tests taken together. With the replicates: a min-p Monte Carlo over the eight
// count tests is one block, each runs test another, and the blocks are joined by Bonferroni
// (each p times the blocks that apply). Without them: Holm over every test that applies, the
// hottest number and sector by their p_bonferroni.
struct FamilyWise {
    std::optional<double> p;          // what the verdict reads; none without spins
    std::optional<double> holm;       // the Holm bound over every test, always given with p
    std::optional<double> simulated;  // the count tests' min-p block, with the replicates
    std::size_t blocks = 0;           // Bonferroni's factor, with the replicates
    // Each test's own family-wise p: the tests below 0.05 are those that carried the verdict.
    std::array<std::optional<double>, WHEEL_TESTS> adjusted{};
    bool fromReplicates() const { return simulated.has_value(); }
};

struct WheelTests {
    std::array<TestRow, WHEEL_TESTS> rows;
    FamilyWise familyWise;
    HottestNumber hottest;
    HottestSector sector;
    std::optional<FamilyResult> family;

    const TestRow& operator[](WheelTest test) const {
        return rows.at(static_cast<std::size_t>(test));
    }
};

// Every test on `stats`, with the hottest sector of `sectorWidth`. `family`, when given, must
// have been run for these statistics (familySetup of the same stats and width); otherwise
// std::invalid_argument. Without it p_family is not applicable.
WheelTests wheelTests(const WheelStats& stats, std::uint32_t sectorWidth,
                      const std::optional<FamilyResult>& family = std::nullopt);

// The verdict, a sentence a line: below NUMBERS_TEST_SPINS no call; else unusual only when
// the family-wise p is below 0.05, naming the tests that carried it with their own p; then how
// the family-wise p was found, and what the figures do not mean.
std::vector<std::string> wheelVerdict(const WheelStats& stats, const WheelTests& tests);

// --- power of the numbers' test --------------------------------------------------------------

// A pocket coming 1 time in B: 2..1000, but not 37, which is no bias.
inline constexpr std::uint32_t POCKET_ODDS_MIN = 2;
inline constexpr std::uint32_t POCKET_ODDS_MAX = 1000;
inline constexpr std::uint32_t POCKET_ODDS_DEFAULT = 30;
inline constexpr double POWER_ALPHA = 0.05;
inline constexpr double POWER_WANTED = 0.8;

// The chance that the numbers' chi-square (36 df) at level `alpha` finds a wheel whose one
// pocket comes 1 time in `pocketOdds`, the other 36 sharing the rest equally, in `spins`
// spins: from the noncentral chi-square with lambda = n·sum((p_i - 1/37)^2 / (1/37)). Throws
// std::invalid_argument for odds out of range or 37.
double numbersTestPower(std::uint64_t spins, std::uint32_t pocketOdds, double alpha = POWER_ALPHA);
// The fewest spins with at least `power`, found by bisection on whole spins.
std::uint64_t spinsNeeded(std::uint32_t pocketOdds, double alpha = POWER_ALPHA,
                          double power = POWER_WANTED);

// A row of the power table: how many spins `test` needs to find, at `alpha`, `power` of the
// time, a bias of odds B. For the numbers and the hottest number and sector the bias is one
// pocket coming 1 time in B; for the dozens, the 12 pockets of one dozen coming 1 time in B
// each (B above 12), the other 25 sharing the rest.
struct PowerRow {
    std::uint32_t pocketOdds = POCKET_ODDS_DEFAULT;
    double alpha = POWER_ALPHA;
    double power = POWER_WANTED;
    std::uint64_t spinsNeeded = 0;
    WheelTest test = WheelTest::NUMBERS;
};
// The numbers' test's row.
PowerRow powerRow(std::uint32_t pocketOdds);
// A row for each test the verdict uses that can find this bias: the numbers and the dozens by
// the noncentral chi-square; the hottest number and sector, judged by p_family, by simulation
// (hot pockets only: a cold pocket is never the hottest), the hottest sector's pockets being
// SECTOR_WIDTH_DEFAULT. The dozens' row for B above 12 only.
std::vector<PowerRow> powerRows(std::uint32_t pocketOdds);
// "noncentral chi-square" or "simulated".
std::string_view powerMethod(WheelTest test);

// --- the tables as text ----------------------------------------------------------------------

inline constexpr std::string_view STATS_GROUPS_HEADER =
    "table,name,hits,expected,z,absence,longest_absence\n";
inline constexpr std::string_view STATS_TESTS_HEADER =
    "test,spins,statistic,df,p,p_bonferroni,p_family\n";
// The tests table's last row: the family-wise p, the Holm bound, the min-p block.
inline constexpr std::string_view FAMILY_ROW_NAME = "family";
inline constexpr std::string_view STATS_RUNS_HEADER = "pair,length,observed,expected\n";
inline constexpr std::string_view STATS_POWER_HEADER =
    "pocket_odds,alpha,power,spins_needed,test,method\n";
// The runs table lists lengths 1 to at least this.
inline constexpr std::uint64_t RUN_LENGTHS_SHOWN = 10;

// A p-value with 6 significant digits, trailing zeros kept ("0.0500000", "1.23457e-07"), the
// same on every machine whatever the locale.
std::string pValueText(double p);

// The cells of one row of each table, as the CSV and the report write them, for a front end
// that shows the tables itself. An empty cell is a figure that does not apply.
std::vector<std::string> statsGroupCells(const WheelStats& stats, std::size_t group);
std::vector<std::string> statsTestCells(const TestRow& row);
std::vector<std::string> statsFamilyCells(const WheelStats& stats, const FamilyWise& family);
// How a row's p was found, said in a few words ("simulated from 10,000 fair wheels").
std::string pMethodText(const TestRow& row, const std::optional<FamilyResult>& family);
std::vector<std::string> statsRunCells(const WheelStats& stats, ChancePair pair,
                                       std::uint64_t length);
std::vector<std::string> statsPowerCells(const PowerRow& row);
// The lengths the runs table lists: 1 to the longest run, or to RUN_LENGTHS_SHOWN.
std::uint64_t runLengthsShown(const PairRuns& runs);

// Each table under its header, as CSV.
std::string statsGroupsCsv(const WheelStats& stats);
std::string statsTestsCsv(const WheelStats& stats, const WheelTests& tests);
std::string statsRunsCsv(const WheelStats& stats);
std::string statsPowerCsv(std::span<const PowerRow> rows);
// All four tables and the verdict, as one Markdown report.
std::string statsMarkdown(const WheelStats& stats, const WheelTests& tests,
                          std::span<const PowerRow> power);

}  // namespace veltrix::analysis
