// The tests of the wheel, the replicates of their family-wise p, and the power of the numbers'
// test. Every distribution comes from Boost.Math: none is evaluated here by hand.

#include <algorithm>
#include <atomic>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "session_study.h"
#include "wheel_tests.h"

namespace veltrix::analysis {

namespace {

using boost::math::cdf;
using boost::math::complement;

constexpr std::array<std::string_view, WHEEL_TESTS> TEST_NAMES{
    "numbers",      "dozens",         "columns",        "red-black",      "passe-manque",
    "even-odd",     "hottest-number", "hottest-sector", "runs-red-black", "runs-passe-manque",
    "runs-even-odd"};
constexpr std::array<std::string_view, CHANCE_PAIRS> PAIR_NAMES{"red-black", "passe-manque",
                                                                "even-odd"};

// Replicates per block: a block is one random stream, and the unit of work of a thread.
constexpr std::uint64_t BLOCK_REPLICATES = 1000;
constexpr std::size_t HOTTEST_NUMBER_STATISTIC =
    static_cast<std::size_t>(WheelTest::HOTTEST_NUMBER);
constexpr std::size_t HOTTEST_SECTOR_STATISTIC =
    static_cast<std::size_t>(WheelTest::HOTTEST_SECTOR);

// The exact P(X² >= statistic) of `total` spins shared among `cells` equally likely cells: the
// sum over every table of counts, each weighed by its multinomial probability. Only for few
// spins (expected counts under 5), where the tables are few.
double exactChiSquareP(std::size_t cells, std::uint64_t total, double statistic) {
    const double expected = static_cast<double>(total) / static_cast<double>(cells);
    const double reach = statistic * (1 - 1e-9);
    // ln(total! / prod(count!) / cells^total), summed cell by cell.
    double p = 0;
    const auto walk = [&](auto& self, std::size_t cell, std::uint64_t left, double sum,
                          double logWeight) -> void {
        if (cell + 1 == cells) {
            const double off = static_cast<double>(left) - expected;
            if (sum + off * off / expected >= reach)
                p += std::exp(logWeight - std::lgamma(static_cast<double>(left) + 1));
            return;
        }
        for (std::uint64_t count = 0; count <= left; ++count) {
            const double off = static_cast<double>(count) - expected;
            self(self, cell + 1, left - count, sum + off * off / expected,
                 logWeight - std::lgamma(static_cast<double>(count) + 1));
        }
    };
    walk(walk, 0, total, 0.0,
         std::lgamma(static_cast<double>(total) + 1) -
             static_cast<double>(total) * std::log(static_cast<double>(cells)));
    return std::min(1.0, p);
}

// Pearson's sum over `counts`, each expected `total / counts.size()`; its p from the
// chi-square law, or exact while an expected count is under 5 and the groups are few (the
// numbers' p is then simulated, by wheelTests).
TestRow chiSquareRow(WheelTest test, std::span<const std::uint64_t> counts) {
    std::uint64_t total = 0;
    for (const std::uint64_t count : counts) total += count;
    TestRow row{test, total, {}, {}, {}, {}, {}, PMethod::ASYMPTOTIC};
    if (total == 0) return row;
    const double sum = pearsonSum(counts, total);
    const auto df = static_cast<std::uint32_t>(counts.size() - 1);
    row.statistic = sum;
    row.df = df;
    const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
    if (expected < CHI_SQUARE_EXPECTED_MIN && counts.size() <= 3) {
        row.p = exactChiSquareP(counts.size(), total, sum);
        row.method = PMethod::EXACT;
    } else {
        row.p = upperChiSquare(sum, df);
    }
    return row;
}

// The hits of `count` groups from `first` on.
template <std::size_t COUNT>
std::array<std::uint64_t, COUNT> hitsFrom(const WheelStats& stats, std::size_t first) {
    std::array<std::uint64_t, COUNT> hits{};
    for (std::size_t i = 0; i < COUNT; ++i) hits[i] = stats.hits(first + i);
    return hits;
}

// Wald and Wolfowitz: R runs of two letters, n1 and n2 of them, against their number under
// independence, mu = 1 + 2·n1·n2/N with variance 2·n1·n2·(2·n1·n2 - N) / (N^2·(N - 1)).
TestRow runsRow(WheelTest test, const PairRuns& runs) {
    TestRow row{test, runs.letters, {}, {}, {}, {}, {}, PMethod::ASYMPTOTIC};
    if (runs.letters < 2) return row;
    const double n = static_cast<double>(runs.letters);
    const double n1 = static_cast<double>(runs.firstLetters);
    const double n2 = n - n1;
    const double twice = 2 * n1 * n2;
    const double mean = 1 + twice / n;
    const double variance = twice * (twice - n) / (n * n * (n - 1));
    if (!(variance > 0)) return row;  // one letter only, or two letters once each
    const double z = (static_cast<double>(runs.runs) - mean) / std::sqrt(variance);
    row.statistic = z;
    row.p = 2 * cdf(complement(boost::math::normal(), std::abs(z)));
    return row;
}

// The hottest count of a number or sector: its binomial tail, and that tail for the hottest
// of 37, bounded by Bonferroni and, when replicated, counted among fair wheels.
TestRow hottestRow(WheelTest test, std::uint64_t spins, std::uint32_t pockets, std::uint64_t hits,
                   std::optional<double> pFamily) {
    TestRow row{test, spins, {}, {}, {}, {}, {}, PMethod::ASYMPTOTIC};
    if (spins == 0) return row;
    const double p = static_cast<double>(pockets) / static_cast<double>(POCKETS);
    row.statistic = static_cast<double>(hits);
    row.p = binomialAtLeast(spins, p, hits);
    row.pBonferroni = std::min(1.0, static_cast<double>(POCKETS) * *row.p);
    row.pFamily = pFamily;
    return row;
}

struct Sector {
    std::size_t start = 0;
    std::uint64_t hits = 0;
};

// The W-pocket window with most hits, over counts in wheel order; the first of equals.
Sector hottestWindow(const std::array<std::uint64_t, POCKETS>& inWheelOrder, std::uint32_t width) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < width; ++i) sum += inWheelOrder[i];
    Sector best{0, sum};
    for (std::size_t start = 1; start < POCKETS; ++start) {
        sum += inWheelOrder[(start + width - 1) % POCKETS];
        sum -= inWheelOrder[start - 1];
        if (sum > best.hits) best = {start, sum};
    }
    return best;
}

void checkWidth(std::uint32_t width) {
    if (width < SECTOR_WIDTH_MIN || width > SECTOR_WIDTH_MAX) {
        throw std::invalid_argument("sector width " + std::to_string(width) + " is outside 1..18");
    }
}

void checkOdds(std::uint32_t pocketOdds) {
    if (pocketOdds < POCKET_ODDS_MIN || pocketOdds > POCKET_ODDS_MAX || pocketOdds == POCKETS) {
        throw std::invalid_argument("pocket odds 1 in " + std::to_string(pocketOdds) +
                                    ": not a bias of a single-zero wheel in 2..1000 (37 is fair)");
    }
}

// The replicates of runFamily, shared by its threads.
class FamilyRun {
  public:
    FamilyRun(const FamilySetup& setup, StudyControl* control)
        : setup_(setup),
          control_(control),
          blocks_((setup.replicates + BLOCK_REPLICATES - 1) / BLOCK_REPLICATES),
          thresholds_(countThresholds(setup.countP, setup.spins, setup.sectorWidth)),
          numbersReach_(setup.numbersStatistic * (1 - 1e-9)) {}

    // What each thread runs: blocks until none is left or the run is cancelled.
    void work() {
        for (std::uint64_t block = next_++; block < blocks_; block = next_++) {
            UnitDraw draw(sessionSeed(setup_.seed, block));
            const std::uint64_t first = block * BLOCK_REPLICATES;
            const std::uint64_t end = std::min(setup_.replicates, first + BLOCK_REPLICATES);
            std::uint64_t numbers = 0, sectors = 0, chiSquares = 0;
            std::array<std::uint64_t, COUNT_TESTS> minP{};
            for (std::uint64_t r = first; r < end; ++r) {
                if (cancelled()) return;
                const CountStatistics statistics =
                    countStatistics(fairWheelCounts(draw, setup_.spins), setup_.sectorWidth);
                numbers +=
                    statistics[HOTTEST_NUMBER_STATISTIC] >= static_cast<double>(setup_.numberHits);
                sectors +=
                    statistics[HOTTEST_SECTOR_STATISTIC] >= static_cast<double>(setup_.sectorHits);
                chiSquares += statistics[0] >= numbersReach_;
                for (std::size_t level = 0; level < COUNT_TESTS; ++level)
                    minP[level] += thresholds_.reached(statistics, level);
                if (control_ != nullptr) control_->done.fetch_add(1, std::memory_order_relaxed);
            }
            const std::lock_guard lock(mutex_);
            result_.numberAtLeast += numbers;
            result_.sectorAtLeast += sectors;
            result_.numbersAtLeast += chiSquares;
            for (std::size_t level = 0; level < COUNT_TESTS; ++level)
                result_.minPAtLeast[level] += minP[level];
        }
    }

    std::optional<FamilyResult> result() const {
        if (cancelled()) return std::nullopt;
        FamilyResult result = result_;
        result.setup = setup_;
        return result;
    }

  private:
    bool cancelled() const {
        return control_ != nullptr && control_->cancel.load(std::memory_order_relaxed);
    }

    const FamilySetup& setup_;
    StudyControl* control_;
    std::uint64_t blocks_;
    CountThresholds thresholds_;
    double numbersReach_;
    std::atomic<std::uint64_t> next_{0};
    std::mutex mutex_;  // a block's counts are added once, at its end
    FamilyResult result_;
};

// Holm's step-down over the tests that apply: the k-th smallest p times (m - k + 1), never
// below the one before, at most 1.
void holmAdjust(const std::vector<std::pair<std::size_t, double>>& tested,
                std::array<std::optional<double>, WHEEL_TESTS>& adjusted) {
    std::vector<std::pair<std::size_t, double>> sorted = tested;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    double floor = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        floor = std::max(floor,
                         std::min(1.0, static_cast<double>(sorted.size() - k) * sorted[k].second));
        adjusted[sorted[k].first] = floor;
    }
}

// The p each test enters the family with: the hottest of 37 by its Bonferroni bound.
std::optional<double> familyEntry(const TestRow& row) {
    if (row.test == WheelTest::HOTTEST_NUMBER || row.test == WheelTest::HOTTEST_SECTOR)
        return row.pBonferroni;
    return row.p;
}

FamilyWise familyWise(const std::array<TestRow, WHEEL_TESTS>& rows,
                      const std::optional<FamilyResult>& family) {
    FamilyWise wise;
    std::vector<std::pair<std::size_t, double>> tested;
    for (std::size_t t = 0; t < WHEEL_TESTS; ++t)
        if (const std::optional<double> p = familyEntry(rows[t])) tested.emplace_back(t, *p);
    if (tested.empty()) return wise;
    std::array<std::optional<double>, WHEEL_TESTS> holm{};
    holmAdjust(tested, holm);
    for (const auto& entry : tested)
        wise.holm = std::min(wise.holm.value_or(1.0), *holm[entry.first]);
    if (!family) {
        wise.adjusted = holm;
        wise.p = wise.holm;
        return wise;
    }
    // The count tests are one block, judged together by the replicates; each runs test that
    // applies is a block of its own.
    wise.blocks = 1;
    for (std::size_t t = COUNT_TESTS; t < WHEEL_TESTS; ++t) wise.blocks += rows[t].p.has_value();
    const double blocks = static_cast<double>(wise.blocks);
    for (std::size_t t = 0; t < COUNT_TESTS; ++t) {
        const double adjusted = family->pCountAdjusted(t);
        wise.simulated = std::min(wise.simulated.value_or(1.0), adjusted);
        if (rows[t].p) wise.adjusted[t] = std::min(1.0, blocks * adjusted);
    }
    for (std::size_t t = COUNT_TESTS; t < WHEEL_TESTS; ++t)
        if (rows[t].p) wise.adjusted[t] = std::min(1.0, blocks * *rows[t].p);
    wise.p = std::min(1.0, blocks * *wise.simulated);
    for (const std::optional<double>& adjusted : wise.adjusted)
        if (adjusted) wise.p = std::min(*wise.p, *adjusted);
    return wise;
}

}  // namespace

std::string_view testName(WheelTest test) {
    return TEST_NAMES.at(static_cast<std::size_t>(test));
}

std::string_view pairName(ChancePair pair) {
    return PAIR_NAMES.at(pair);
}

std::vector<std::int32_t> HottestSector::pockets() const {
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < width; ++i) numbers.push_back(WHEEL_ORDER[(start + i) % POCKETS]);
    return numbers;
}

HottestNumber hottestNumber(const WheelStats& stats) {
    HottestNumber hottest;
    for (std::int32_t n = 0; n <= WHEEL_MAX; ++n) {
        const std::uint64_t hits = stats.hits(static_cast<std::size_t>(n));
        if (hits > hottest.hits) hottest = {n, hits};
    }
    return hottest;
}

HottestSector hottestSector(const WheelStats& stats, std::uint32_t width) {
    checkWidth(width);
    std::array<std::uint64_t, POCKETS> inWheelOrder{};
    for (std::size_t i = 0; i < POCKETS; ++i)
        inWheelOrder[i] = stats.hits(static_cast<std::size_t>(WHEEL_ORDER[i]));
    const Sector best = hottestWindow(inWheelOrder, width);
    return {width, best.start, best.hits};
}

FamilySetup familySetup(const WheelStats& stats, std::uint32_t sectorWidth,
                        std::uint64_t replicates, std::uint64_t seed) {
    checkWidth(sectorWidth);
    std::array<std::uint64_t, POCKETS> inWheelOrder{};
    for (std::size_t i = 0; i < POCKETS; ++i)
        inWheelOrder[i] = stats.hits(static_cast<std::size_t>(WHEEL_ORDER[i]));
    const CountStatistics statistics = countStatistics(inWheelOrder, sectorWidth);
    return {stats.spins(),
            sectorWidth,
            hottestNumber(stats).hits,
            hottestSector(stats, sectorWidth).hits,
            replicates,
            seed,
            countP(statistics, stats.spins(), sectorWidth),
            statistics[0]};
}

double FamilyResult::pNumber() const {
    return static_cast<double>(numberAtLeast + 1) / static_cast<double>(setup.replicates + 1);
}

double FamilyResult::pSector() const {
    return static_cast<double>(sectorAtLeast + 1) / static_cast<double>(setup.replicates + 1);
}

double FamilyResult::pNumbersSimulated() const {
    return static_cast<double>(numbersAtLeast + 1) / static_cast<double>(setup.replicates + 1);
}

double FamilyResult::pCountAdjusted(std::size_t t) const {
    return static_cast<double>(minPAtLeast.at(t) + 1) / static_cast<double>(setup.replicates + 1);
}

std::array<std::uint64_t, POCKETS> fairWheelCounts(UnitDraw& draw, std::uint64_t spins) {
    // Pocket i takes its share of the spins the pockets before it left, each of those spins
    // being one of the 37 - i pockets still to come.
    std::array<std::uint64_t, POCKETS> counts{};
    std::uint64_t left = spins;
    for (std::size_t i = 0; i + 1 < POCKETS && left > 0; ++i) {
        counts[i] = drawBinomial(draw, left, 1.0 / static_cast<double>(POCKETS - i));
        left -= counts[i];
    }
    counts[POCKETS - 1] += left;
    return counts;
}

std::optional<FamilyResult> runFamily(const FamilySetup& setup, unsigned jobs,
                                      StudyControl* control) {
    checkWidth(setup.sectorWidth);
    if (setup.replicates < REPLICATES_MIN || setup.replicates > REPLICATES_MAX) {
        throw std::invalid_argument("replicates " + std::to_string(setup.replicates) +
                                    " is outside 100..10000000");
    }
    if (setup.spins > BINOMIAL_N_MAX) throw std::invalid_argument("replicates: too many spins");
    FamilyRun run(setup, control);
    {
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < std::max(jobs, 1U); ++t) {
            try {
                helpers.emplace_back([&run] { run.work(); });
            } catch (const std::system_error&) {
                break;  // the threads there are take the work
            }
        }
        run.work();
    }
    return run.result();
}

WheelTests wheelTests(const WheelStats& stats, std::uint32_t sectorWidth,
                      const std::optional<FamilyResult>& family) {
    WheelTests tests;
    tests.hottest = hottestNumber(stats);
    tests.sector = hottestSector(stats, sectorWidth);
    if (family) {
        const FamilySetup expected =
            familySetup(stats, sectorWidth, family->setup.replicates, family->setup.seed);
        const FamilySetup& had = family->setup;
        if (had != expected) {
            throw std::invalid_argument(
                "the replicates were run for other statistics: " + std::to_string(had.spins) +
                " spins, sectors of " + std::to_string(had.sectorWidth) + "; these hold " +
                std::to_string(expected.spins) + " spins, sectors of " +
                std::to_string(sectorWidth));
        }
        tests.family = family;
    }
    const std::uint64_t n = stats.spins();
    const auto row = [&tests](WheelTest test) -> TestRow& {
        return tests.rows[static_cast<std::size_t>(test)];
    };
    row(WheelTest::NUMBERS) = chiSquareRow(WheelTest::NUMBERS, stats.numberCounts());
    // The other chi-squares are over the non-zero spins: zero belongs to no dozen, column or
    // side, so counting it would test the zero's share, not the groups'.
    row(WheelTest::DOZENS) = chiSquareRow(WheelTest::DOZENS, hitsFrom<3>(stats, FIRST_DOZEN));
    row(WheelTest::COLUMNS) = chiSquareRow(WheelTest::COLUMNS, hitsFrom<3>(stats, FIRST_COLUMN));
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const auto test =
            static_cast<WheelTest>(static_cast<std::size_t>(WheelTest::RED_BLACK) + pair);
        row(test) = chiSquareRow(test, hitsFrom<2>(stats, FIRST_SIDE + 2 * pair));
        const auto runs =
            static_cast<WheelTest>(static_cast<std::size_t>(WheelTest::RUNS_RED_BLACK) + pair);
        row(runs) = runsRow(runs, stats.runs(static_cast<ChancePair>(pair)));
    }
    row(WheelTest::HOTTEST_NUMBER) =
        hottestRow(WheelTest::HOTTEST_NUMBER, n, 1, tests.hottest.hits,
                   family ? std::optional(family->pNumber()) : std::nullopt);
    row(WheelTest::HOTTEST_SECTOR) =
        hottestRow(WheelTest::HOTTEST_SECTOR, n, sectorWidth, tests.sector.hits,
                   family ? std::optional(family->pSector()) : std::nullopt);
    TestRow& numbers = row(WheelTest::NUMBERS);
    if (family && numbers.p && static_cast<double>(n) / POCKETS < CHI_SQUARE_EXPECTED_MIN) {
        numbers.p = family->pNumbersSimulated();
        numbers.method = PMethod::SIMULATED;
    }
    tests.familyWise = familyWise(tests.rows, family);
    return tests;
}

double numbersTestPower(std::uint64_t spins, std::uint32_t pocketOdds, double alpha) {
    checkOdds(pocketOdds);
    if (!(alpha > 0 && alpha < 1)) throw std::invalid_argument("alpha is not in (0, 1)");
    const double fair = 1.0 / static_cast<double>(POCKETS);
    const double biased = 1.0 / static_cast<double>(pocketOdds);
    const double others = (1 - biased) / static_cast<double>(POCKETS - 1);
    const double perSpin = ((biased - fair) * (biased - fair) +
                            static_cast<double>(POCKETS - 1) * (others - fair) * (others - fair)) /
                           fair;
    const double df = static_cast<double>(POCKETS - 1);
    const double critical = boost::math::quantile(complement(boost::math::chi_squared(df), alpha));
    const double lambda = static_cast<double>(spins) * perSpin;
    if (lambda == 0) return alpha;  // no spins: the test rejects as often as for a fair wheel
    return cdf(complement(boost::math::non_central_chi_squared(df, lambda), critical));
}

std::uint64_t spinsNeeded(std::uint32_t pocketOdds, double alpha, double power) {
    if (!(power > alpha && power < 1)) throw std::invalid_argument("power is not in (alpha, 1)");
    // The power grows with the spins: double until it is enough, then halve the gap.
    constexpr std::uint64_t FAR_ENOUGH = std::uint64_t{1} << 50;
    std::uint64_t low = 0, high = 1;
    while (numbersTestPower(high, pocketOdds, alpha) < power) {
        if (high >= FAR_ENOUGH) throw std::invalid_argument("no number of spins has that power");
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        (numbersTestPower(middle, pocketOdds, alpha) >= power ? high : low) = middle;
    }
    return high;
}

PowerRow powerRow(std::uint32_t pocketOdds) {
    return {pocketOdds, POWER_ALPHA, POWER_WANTED, spinsNeeded(pocketOdds)};
}

}  // namespace veltrix::analysis
