// The betting systems on the worked examples: pattern reader, both progressions, zeros.
#include "chance_system.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine.h"
#include "ledger_view.h"

#include "named_cases.h"

namespace veltrix {
namespace {

struct SpinRow {
    std::int32_t number;
    // The ledger once this spin is settled: side and stake are the advice for the next spin, so
    // the row below shows what became of that bet. An empty side with stake 0 means no bet is
    // pending.
    LedgerView after;
};

// The rows are one continuous session on a single engine, so each expected ledger depends on every
// spin above it. Inserting or removing a row changes the balances and stakes of the rows that
// follow.
struct ExampleCase {
    const char* name;
    Progression progression;
    // Passed unchanged to every spin of the case. Under IMBATTIBILE it divides the deficit that
    // sets the stake after a win: with 2, a balance of -3 gives 1.5, rounded to 2, plus 1, hence
    // the stake of 3 in the first case.
    std::int32_t rid;
    std::vector<SpinRow> rows;
};

VELTRIX_NAMED_CASES(WorkedExampleTest, ExampleCase);

TEST_P(WorkedExampleTest, RedBlackLedgerAfterEachSpin) {
    Engine engine;
    engine.selectProgression(GetParam().progression);
    int spin = 1;
    for (const SpinRow& row : GetParam().rows) {
        // A refused spin ends the case here, because later rows would be compared with a ledger
        // that is one spin behind. A wrong ledger below does not end it, so one run reports all
        // the rows that differ.
        ASSERT_EQ(engine.spin(row.number, GetParam().rid), SpinOutcome::ACCEPTED);
        EXPECT_EQ(viewOf(engine.TBRN), row.after)
            << "spin " << spin << " (number " << row.number << ")";
        ++spin;
    }
}

// In MartingalaReduction1, 2 and 4 make a black pair, so R is advised at 1. 6, 8 and 10 lose
// stakes 1, 2 and 4, which brings SIT to -7, and the fifth black in a row withdraws the advice.
// The ladder waits through the spins without a bet: the red pair 1, 3 advises N at 8, and 15 wins
// it. -7 + 8 = +1 closes the cycle, so SIT returns to 0 and SITG takes the 1. A zero loses a
// pending bet but leaves the advice standing, and changes nothing when no bet is pending.
INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExampleTest,
    ::testing::Values(ExampleCase{"ImbattibileReduction2",
                                  Progression::IMBATTIBILE,
                                  2,
                                  {{4, {0, 0, "", 0}},
                                   {4, {0, 0, "R", 1}},
                                   {7, {0, 1, "", 0}},
                                   {1, {0, 1, "N", 1}},
                                   {5, {-1, 1, "N", 1}},
                                   {1, {-2, 1, "N", 1}},
                                   {7, {-3, 1, "", 0}},
                                   {8, {-3, 1, "", 0}},
                                   {2, {-3, 1, "R", 1}},
                                   {2, {-4, 1, "R", 1}},
                                   {3, {-3, 1, "", 0}},
                                   {5, {-3, 1, "N", 3}},
                                   {2, {0, 1, "", 0}}}},
                      ExampleCase{"MartingalaReduction1",
                                  Progression::MARTINGALA,
                                  1,
                                  {{2, {0, 0, "", 0}},
                                   {4, {0, 0, "R", 1}},
                                   {6, {-1, 0, "R", 2}},
                                   {8, {-3, 0, "R", 4}},
                                   {10, {-7, 0, "", 0}},
                                   {11, {-7, 0, "", 0}},
                                   {13, {-7, 0, "", 0}},
                                   {1, {-7, 0, "", 0}},
                                   {3, {-7, 0, "N", 8}},
                                   {15, {0, 1, "", 0}},
                                   {17, {0, 1, "R", 1}}}},
                      ExampleCase{"ZerosUnderImbattibile",
                                  Progression::IMBATTIBILE,
                                  2,
                                  {{2, {0, 0, "", 0}},
                                   {4, {0, 0, "R", 1}},
                                   {6, {-1, 0, "R", 1}},
                                   {0, {-2, 0, "R", 1}},
                                   {3, {-1, 0, "", 0}},
                                   {0, {-1, 0, "", 0}},
                                   {0, {-1, 0, "", 0}},
                                   {5, {-1, 0, "N", 1}}}},
                      ExampleCase{"ZerosUnderMartingala",
                                  Progression::MARTINGALA,
                                  1,
                                  {{2, {0, 0, "", 0}},
                                   {4, {0, 0, "R", 1}},
                                   {6, {-1, 0, "R", 2}},
                                   {0, {-3, 0, "R", 4}},
                                   {3, {0, 1, "", 0}},
                                   {0, {0, 1, "", 0}},
                                   {0, {0, 1, "", 0}},
                                   {5, {0, 1, "N", 1}}}},
                      ExampleCase{"TwoZerosCostTheStakeTwiceThenSettleOnce",
                                  Progression::IMBATTIBILE,
                                  2,
                                  {{2, {0, 0, "", 0}},
                                   {4, {0, 0, "R", 1}},
                                   {0, {-1, 0, "R", 1}},
                                   {0, {-2, 0, "R", 1}},
                                   {1, {-1, 0, "", 0}}}},
                      ExampleCase{"ImbattibileStakeAfterAWinComesFromTheDeficit",
                                  Progression::IMBATTIBILE,
                                  2,
                                  // Six zeros cost R six times; R then wins (-5) and a pair of R
                                  // advises N at GETPN(-5): 2.5 rounds to the even 2, plus 1.
                                  {{2, {0, 0, "", 0}},
                                   {4, {0, 0, "R", 1}},
                                   {0, {-1, 0, "R", 1}},
                                   {0, {-2, 0, "R", 1}},
                                   {0, {-3, 0, "R", 1}},
                                   {0, {-4, 0, "R", 1}},
                                   {0, {-5, 0, "R", 1}},
                                   {0, {-6, 0, "R", 1}},
                                   {1, {-5, 0, "", 0}},
                                   {3, {-5, 0, "N", 3}},
                                   {2, {-2, 0, "", 0}}}}),
    test::caseName);

// The pattern reader's example: its state and verdict, the bet settled, and the advice.
struct ReaderRow {
    std::int32_t number;
    const char* verdict;  // COMMS after the spin
    // Goes up by one with each lost bet of the run, from 1 at the first advice to 4 after 10 has
    // lost the third, and is back at 1 on the next spin.
    std::int32_t stateAfter;
    // Result of the bet advised by the row above, not of the advice in this row. NONE means the
    // row above advised nothing.
    Settlement settled;
    // Advice for the next spin, the opposite letter of the verdict. It can be empty beside a
    // verdict: 10 and 13 both read "N", but each ends a run of at least five blacks, so no bet
    // follows.
    const char* side;
};

// The same numbers as the first ten spins of MartingalaReduction1, seen here from the reader's
// side instead of the ledger's.
const std::vector<ReaderRow> READER_EXAMPLE{
    {2, "", 1, Settlement::NONE, ""},   {4, "N", 1, Settlement::NONE, "R"},
    {6, "N", 2, Settlement::LOST, "R"}, {8, "N", 3, Settlement::LOST, "R"},
    {10, "N", 4, Settlement::LOST, ""}, {11, "", 1, Settlement::NONE, ""},
    {13, "N", 1, Settlement::NONE, ""}, {1, "", 1, Settlement::NONE, ""},
    {3, "R", 1, Settlement::NONE, "N"}, {15, "", 1, Settlement::WON, ""},
};

// One table serves both ways of playing because it holds no stakes or balances: an extra zero on a
// pending bet costs money, while the verdict, state and side must stay the same. The settlement is
// read after the numbered spin, so it is that spin's result and not the zero's: 15 still reads WON
// although the zero before it lost.
void expectReaderExample(bool zerosBetweenSpins) {
    Engine engine;
    int spin = 1;
    for (const ReaderRow& row : READER_EXAMPLE) {
        // A zero between spins must not break a run for the reader or the five-in-a-row test.
        if (zerosBetweenSpins && spin > 1) engine.spin(0, 1);
        engine.spin(row.number, 1);
        const ChanceSystem& red = engine.system(RED_BLACK);
        // The increment here is the loop's own count, and the test for inserting a zero relies on
        // it: without it spin would stay at 1 and no zero would be played. The trace holds until
        // the end of the row, so it labels each check below.
        SCOPED_TRACE("spin " + std::to_string(spin++));
        EXPECT_EQ(red.TB.COMMS.GETVLSTR(), row.verdict);
        EXPECT_EQ(engine.FGIN.GETVLINT(), row.stateAfter);
        EXPECT_EQ(red.lastSettlement(), row.settled);
        // The count is also the index of the current ledger row. Zeros do not raise it, so this
        // reads the row of the last non-zero spin in both ways of playing.
        EXPECT_EQ(red.TB.MMP.GETVLASTR(red.TB.MCN.GETCN()), row.side);
    }
}

TEST(PatternReaderTest, FollowsTheWorkedExample) {
    expectReaderExample(false);
}

TEST(PatternReaderTest, ZerosDoNotBreakTheFiveInARow) {
    Engine engine;
    // Four zeros separate the five blacks. R is advised from 4 onwards, so these zeros also fall
    // on a pending bet; the fifth black must still withdraw the advice.
    for (std::int32_t n : {2, 0, 4, 0, 6, 0, 8, 0, 10}) engine.spin(n, 1);
    EXPECT_EQ(engine.TBRN.MMP.GETVLASTR(engine.TBRN.MCN.GETCN()), "") << "five black in a row";
}

TEST(PatternReaderTest, ReaderStateWithZerosBetweenSpins) {
    expectReaderExample(true);
}

// GETCHX gives the pair's letter of the latest non-zero spin.
struct LetterCase {
    std::int32_t number;
    const char* redBlack;
    const char* passeManque;
    const char* evenOdd;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LetterCase. Without it a failure would print the raw bytes of the struct, which are mostly
// pointers.
void PrintTo(const LetterCase& c, std::ostream* out) {
    *out << "n" << c.number;
}

class OutcomeLetterTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(OutcomeLetterTest, LetterOfEachPair) {
    Engine engine;
    engine.spin(GetParam().number, 1);
    EXPECT_EQ(engine.GETCHXRN(), GetParam().redBlack);
    EXPECT_EQ(engine.GETCHXPM(), GetParam().passeManque);
    EXPECT_EQ(engine.GETCHXEO(), GetParam().evenOdd);
}

// 18 and 19 stand on either side of the manque/passe border, and 1 and 36 are the ends of the
// wheel. The six numbers cover all four mixes of colour and parity, so swapping those two letters
// would show. The name is built from the number, so a number may appear once here: test names must
// be unique.
INSTANTIATE_TEST_SUITE_P(
    Numbers, OutcomeLetterTest,
    ::testing::Values(LetterCase{1, "R", "M", "O"}, LetterCase{2, "N", "M", "E"},
                      LetterCase{18, "R", "M", "E"}, LetterCase{19, "R", "P", "O"},
                      LetterCase{29, "N", "P", "O"}, LetterCase{36, "R", "P", "E"}),
    [](const auto& info) { return "n" + std::to_string(info.param.number); });

// Each stake box's side, with its letter and the names the band and a screen reader give it.
struct StakeBoxCase {
    const char* name;
    std::int32_t selector;
    // The two names differ just for manque and passe, where the band's "1/18" is spoken as "1 to
    // 18". The views point at string literals, which outlive the test.
    std::string_view letter, bandName, spokenName;
};
VELTRIX_NAMED_CASES(StakeBoxSide, StakeBoxCase);

TEST_P(StakeBoxSide, IsTheSideOfItsLetterWithItsNames) {
    const ChanceSide& side = sideOfBox(GetParam().selector);
    EXPECT_EQ(side.stakeBox, GetParam().selector);
    EXPECT_EQ(side.letter, GetParam().letter);
    EXPECT_EQ(side.bandName, GetParam().bandName);
    EXPECT_EQ(side.spokenName, GetParam().spokenName);
}

INSTANTIATE_TEST_SUITE_P(ChanceFamily, StakeBoxSide,
                         ::testing::Values(StakeBoxCase{"Red", XR, "R", "red", "red"},
                                           StakeBoxCase{"Black", XN, "N", "black", "black"},
                                           StakeBoxCase{"Odd", XO, "O", "odd", "odd"},
                                           StakeBoxCase{"Even", XE, "E", "even", "even"},
                                           StakeBoxCase{"Manque", XM, "M", "1/18", "1 to 18"},
                                           StakeBoxCase{"Passe", XP, "P", "19/36", "19 to 36"}),
                         test::caseName);

// Takes XR as the lowest selector and XP as the highest. If the selectors are reordered or
// extended, these two bounds have to move with them.
TEST(StakeBoxSideOutside, IsRefused) {
    EXPECT_THROW(sideOfBox(XR - 1), std::out_of_range);
    EXPECT_THROW(sideOfBox(XP + 1), std::out_of_range);
}

// The three members are one system with other letters: a sequence whose passe/manque (or
// even/odd) letters follow the red/black letters of another gives the same ledger.
TEST(ChanceFamilyTest, MembersBehaveAlikeUnderTheirOwnLetters) {
    // Black/red numbers of the reader example, and numbers with the same pattern in the other
    // pairs: first letter (N, P, E) and second letter (R, M, O).
    const std::vector<std::int32_t> redBlack{2, 4,  6, 8, 10, 11, 13, 1,  3, 15,
                                             0, 17, 0, 0, 21, 23, 0,  20, 2};
    // Rewrites the red/black sequence with two numbers of another pair, black becoming first and
    // red second: with 20 and 1, the spins 10, 11, 13, 1 become 20, 20, 20, 1. A fresh probe
    // engine tells the colour, so the engines under comparison are not touched. Zero is tested
    // first because it has no colour and must remain a zero in every sequence.
    const auto mapped = [&](std::int32_t first, std::int32_t second) {
        std::vector<std::int32_t> out;
        for (std::int32_t n : redBlack) {
            Engine probe;
            probe.spin(n, 1);
            out.push_back(n == 0 ? 0 : probe.GETCHXRN() == "N" ? first : second);
        }
        return out;
    };
    for (Progression progression : {Progression::IMBATTIBILE, Progression::MARTINGALA}) {
        Engine reference, passeManque, evenOdd;
        // Chosen before the first spin, so that all three engines follow the same progression from
        // their first stake. The engines are new for each progression and carry no balance over.
        for (Engine* e : {&reference, &passeManque, &evenOdd}) e->selectProgression(progression);
        const auto pm = mapped(20, 1);  // 20 passe, 1 manque
        const auto eo = mapped(2, 1);   // 2 even, 1 odd
        // The spins after 15 bring zeros in both situations: one with no bet pending, then, once
        // 17 has paired with 15 to advise R, two that cost that bet before 21 wins it.
        for (std::size_t i = 0; i < redBlack.size(); ++i) {
            reference.spin(redBlack[i], 2);
            passeManque.spin(pm[i], 2);
            evenOdd.spin(eo[i], 2);
            const LedgerView expected = viewOf(reference.TBRN);
            // Works on its own copy of the view and changes the side alone, so balances and stakes
            // are compared as they are. An empty side matches neither letter and stays empty. The
            // second letter must not be "N", or a side rewritten by the first test would be
            // rewritten again by the second.
            const auto translate = [](LedgerView v, const char* first, const char* second) {
                if (v.side == first) v.side = "N";
                if (v.side == second) v.side = "R";
                return v;
            };
            EXPECT_EQ(translate(viewOf(passeManque.TBPM), "P", "M"), expected) << "spin " << i + 1;
            EXPECT_EQ(translate(viewOf(evenOdd.TBEO), "E", "O"), expected) << "spin " << i + 1;
        }
    }
}

}  // namespace
}  // namespace veltrix
