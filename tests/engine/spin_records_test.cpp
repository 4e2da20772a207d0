// The compact store of a session's spins: every value must read back exactly as it was added,
// by index and in order, whatever its size, around the anchors, across the rows kept whole and
// after the store is cut back.
#include "spin_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "named_cases.h"
#include "table.h"

namespace veltrix {
namespace {

constexpr Amount INT32_TOP = std::numeric_limits<std::int32_t>::max();
constexpr Amount INT32_BOTTOM = std::numeric_limits<std::int32_t>::min();
constexpr Amount BANKROLL_2_40 = 1'099'511'627'776;

// Every field of a spin, net and turnover included, so that a difference names itself.
std::string described(const SpinRecord& record) {
    std::string text = std::to_string(record.n) + " #" + std::to_string(record.row.rowNumber) +
                       " perm " + std::to_string(record.row.perm);
    for (const CarnetPairCells& cells : record.row.pairs) {
        text += " | " + std::to_string(int{cells.outcome}) + " " +
                std::to_string(int{cells.advised}) + " " + std::to_string(cells.stake) + " " +
                std::to_string(cells.balance) + " " + std::to_string(cells.gain) + " " +
                std::to_string(cells.net) + " " + std::to_string(cells.turnover);
    }
    return text;
}

// The store must give back `expected`, by index and by iterating from every anchor and the end.
void expectHolds(const SpinRecords& records, const std::vector<SpinRecord>& expected) {
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(described(records[i]), described(expected[i])) << "spin " << i;
        ASSERT_EQ(records.number(i), expected[i].n) << "spin " << i;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
            ASSERT_EQ(records.outcome(i, pair), expected[i].row.pairs[pair].outcome) << i;
    }
    for (std::size_t start = 0; start <= expected.size(); start += SpinRecords::ANCHOR_EVERY / 2) {
        std::size_t i = start;
        for (auto it = records.from(start); it != records.end(); ++it, ++i)
            ASSERT_EQ(described(*it), described(expected[i])) << "from " << start << ", spin " << i;
        ASSERT_EQ(i, expected.size());
    }
}

// Rows as a session makes them: each pair's net and turnover move by the stake the row before
// advised, won or lost, or stay; small amounts, letters of the pair, now and then a zero.
class RowMaker {
  public:
    explicit RowMaker(unsigned seed) : random_(seed) {}

    SpinRecord next() {
        SpinRecord record;
        record.n = static_cast<std::int32_t>(random_() % 37);
        record.row.rowNumber = ++rowNumber_;
        record.row.perm = record.n != 0 ? record.n : last_.row.perm;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            const CarnetPairCells& before = last_.row.pairs[pair];
            CarnetPairCells& cells = record.row.pairs[pair];
            const char first = CHANCE_FAMILY[pair].first.letter.front();
            const char second = CHANCE_FAMILY[pair].second.letter.front();
            cells.outcome = random_() % 2 == 0 ? first : second;
            cells.advised = random_() % 3 == 0 ? char{0} : cells.outcome == first ? second : first;
            cells.stake = cells.advised != 0 ? static_cast<Amount>(1 + random_() % 64) : 0;
            cells.balance = -static_cast<Amount>(random_() % 500);
            cells.gain = static_cast<Amount>(random_() % 900);
            const unsigned settled = before.advised != 0 ? random_() % 3 : 0;
            cells.net = wrapped(before.net, settled == 1   ? before.stake
                                            : settled == 2 ? wrapped(0, ~before.stake, 1)
                                                           : 0);
            cells.turnover = wrapped(before.turnover, settled != 0 ? before.stake : 0);
        }
        last_ = record;
        return record;
    }
    // The next row, as the test changed it.
    template <typename Change>
    SpinRecord next(const Change& change) {
        SpinRecord record = next();
        change(record);
        last_ = record;
        return record;
    }

  private:
    // a + b (+ c) as two's complement wraps it: a test row may sit at the edge of 64 bits.
    static Amount wrapped(Amount a, Amount b, Amount c = 0) {
        return static_cast<Amount>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b) +
                                   static_cast<std::uint64_t>(c));
    }

    std::mt19937 random_;
    std::int32_t rowNumber_ = 0;
    SpinRecord last_;
};

TEST(SpinRecords, AnOrdinarySessionReadsBackExactly) {
    RowMaker maker(7);
    SpinRecords records;
    std::vector<SpinRecord> expected;
    for (int i = 0; i < 1000; ++i) {
        expected.push_back(maker.next());
        records.push_back(expected.back().n, expected.back().row);
    }
    expectHolds(records, expected);
    EXPECT_EQ(described(records.back()), described(expected.back()));
}

// One row with a value the compact form does not hold, amid ordinary rows; the rows after it
// settle against its stake and move on from its net and turnover.
struct Oversized {
    std::string name;
    void (*change)(SpinRecord&);
};

CarnetPairCells& evenOdd(SpinRecord& record) {
    return record.row.pairs[EVEN_ODD];
}

const std::vector<Oversized> OVERSIZED{
    {"StakeAtTheTopOf32Bits", [](SpinRecord& r) { evenOdd(r).stake = INT32_TOP; }},
    {"StakeJustPast32Bits", [](SpinRecord& r) { evenOdd(r).stake = INT32_TOP + 1; }},
    {"BalanceAtTheBottomOf32Bits", [](SpinRecord& r) { evenOdd(r).balance = INT32_BOTTOM; }},
    {"BalanceJustBelow32Bits", [](SpinRecord& r) { evenOdd(r).balance = INT32_BOTTOM - 1; }},
    {"BalanceOfA2To40Bankroll", [](SpinRecord& r) { evenOdd(r).balance = -BANKROLL_2_40; }},
    {"GainPast32Bits", [](SpinRecord& r) { evenOdd(r).gain = BANKROLL_2_40 + 3; }},
    {"StakeAndNetOfA2To40Martingale",
     [](SpinRecord& r) {
         evenOdd(r).advised = CHANCE_FAMILY[EVEN_ODD].first.letter.front();
         evenOdd(r).stake = BANKROLL_2_40;
         evenOdd(r).net = -2 * BANKROLL_2_40;
         evenOdd(r).turnover = 3 * BANKROLL_2_40;
     }},
    {"NetThatMovedBySomethingElse", [](SpinRecord& r) { evenOdd(r).net += 1000; }},
    {"TurnoverThatMovedBySomethingElse", [](SpinRecord& r) { evenOdd(r).turnover += 5; }},
    // The next row's won or lost bet passes the 64-bit range: it must be kept whole too.
    {"NetAtTheEdgeOf64Bits",
     [](SpinRecord& r) {
         evenOdd(r).advised = CHANCE_FAMILY[EVEN_ODD].first.letter.front();
         evenOdd(r).stake = 64;
         evenOdd(r).net = std::numeric_limits<Amount>::max() - 1;
         evenOdd(r).turnover = std::numeric_limits<Amount>::max() - 1;
     }},
    {"LetterOfAnotherPair", [](SpinRecord& r) { evenOdd(r).outcome = 'R'; }},
    {"RowNumberPast16Bits", [](SpinRecord& r) { r.row.rowNumber = 70000; }},
    {"NegativeRowNumber", [](SpinRecord& r) { r.row.rowNumber = -1; }},
    {"PermPast8Bits", [](SpinRecord& r) { r.row.perm = 300; }},
    {"NumberOffTheWheel", [](SpinRecord& r) { r.n = -5; }},
};

class SpinRecordsOversized : public ::testing::TestWithParam<Oversized> {};

TEST_P(SpinRecordsOversized, ReadsBackExactlyAndSoDoTheRowsAfterIt) {
    // At the first row, at an anchored row, just before and after one, and between two.
    for (const std::size_t at :
         {std::size_t{0}, SpinRecords::ANCHOR_EVERY - 1, SpinRecords::ANCHOR_EVERY,
          SpinRecords::ANCHOR_EVERY + 1, SpinRecords::ANCHOR_EVERY + 30}) {
        SCOPED_TRACE("at row " + std::to_string(at));
        RowMaker maker(11);
        SpinRecords records;
        std::vector<SpinRecord> expected;
        for (std::size_t i = 0; i < 3 * SpinRecords::ANCHOR_EVERY; ++i) {
            expected.push_back(i == at ? maker.next(GetParam().change) : maker.next());
            records.push_back(expected.back().n, expected.back().row);
        }
        expectHolds(records, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SpinRecordsOversized, ::testing::ValuesIn(OVERSIZED),
                         test::caseName);

TEST(SpinRecords, CutBackThenGrownAgainReadsLikeTheSameRowsAddedAfresh) {
    RowMaker maker(3);
    std::vector<SpinRecord> rows;
    for (std::size_t i = 0; i < 4 * SpinRecords::ANCHOR_EVERY; ++i) {
        // Now and then a row kept whole.
        rows.push_back(i % 37 == 5
                           ? maker.next([](SpinRecord& r) { evenOdd(r).balance = -BANKROLL_2_40; })
                           : maker.next());
    }
    for (const std::size_t keep :
         {std::size_t{0}, std::size_t{1}, SpinRecords::ANCHOR_EVERY - 1, SpinRecords::ANCHOR_EVERY,
          SpinRecords::ANCHOR_EVERY + 1, std::size_t{5 + 37}, 2 * SpinRecords::ANCHOR_EVERY + 9}) {
        SCOPED_TRACE("keeping " + std::to_string(keep));
        SpinRecords records;
        for (const SpinRecord& row : rows) records.push_back(row.n, row.row);
        records.truncate(keep);
        std::vector<SpinRecord> expected(rows.begin(),
                                         rows.begin() + static_cast<std::ptrdiff_t>(keep));
        expectHolds(records, expected);
        // Grown again from there: the new rows settle against the last one kept.
        RowMaker other(keep + 100);
        for (std::size_t i = 0; i < SpinRecords::ANCHOR_EVERY + 3; ++i) {
            SpinRecord next = other.next();
            if (!expected.empty()) {
                for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
                    const CarnetPairCells& before = expected.back().row.pairs[pair];
                    next.row.pairs[pair].net = before.net - before.stake;
                    next.row.pairs[pair].turnover = before.turnover + before.stake;
                }
            }
            expected.push_back(next);
            records.push_back(next.n, next.row);
        }
        expectHolds(records, expected);
    }
    SpinRecords records;
    records.push_back(rows[0].n, rows[0].row);
    records.clear();
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(records.begin(), records.end());
}

// What the carnet showed while the session ran, row by row.
class ShownRows : public SpinView {
  public:
    ShownRows() : SpinView(ROW_ONLY) {}
    void spinEntered(std::int32_t n) override { n_ = n; }
    void carnetRowAdded(const CarnetRow& row) override { rows.push_back({n_, row}); }
    std::vector<SpinRecord> rows;

  private:
    std::int32_t n_ = 0;
};

// Forty zeros and more on a pending martingale bet at the largest table maximum take the
// balance past 32 bits and the net result past 2^40: the session's spins must still read back
// what the carnet showed, as must the ordinary spins around them, a RESET and a change of
// progression included.
TEST(SpinRecords, ASessionPastTwoToTheFortyReadsBackWhatItShowed) {
    Table table(Table::Memory::SESSION, 1);
    table.setChances({true, true, true});
    ShownRows shown;
    for (const std::int32_t n : {2, 4}) table.spin(n, shown);
    for (int i = 0; i < 1100; ++i) table.spin(0, shown);
    for (const std::int32_t n : {19, 1, 2, 20, 21, 3, 4, 0, 17}) table.spin(n, shown);
    table.selectProgression(Progression::IMBATTIBILE);
    for (int i = 0; i < 150; ++i) table.spin(static_cast<std::int32_t>((i * 7 + 3) % 37), shown);
    table.RESET();
    for (int i = 0; i < 150; ++i) table.spin(static_cast<std::int32_t>((i * 5 + 1) % 37), shown);

    ASSERT_LT(shown.rows[1101].row.pairs[RED_BLACK].balance, -BANKROLL_2_40);
    ASSERT_LT(shown.rows[1101].row.pairs[RED_BLACK].net, -BANKROLL_2_40);
    expectHolds(table.spins(), shown.rows);
}

}  // namespace
}  // namespace veltrix
