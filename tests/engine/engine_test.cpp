// The engine as a whole: start state, RESET, switching progression, capacity and bounds.
#include "engine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <stdexcept>

#include "amounts.h"
#include "carnet.h"
#include "ledger_view.h"
#include "wheel_draw.h"

#include "named_cases.h"

namespace veltrix {
namespace {

class EngineTest : public ::testing::Test {
  protected:
    void spins(std::initializer_list<std::int32_t> numbers, std::int32_t rid) {
        for (std::int32_t n : numbers) ASSERT_EQ(engine.spin(n, rid), SpinOutcome::ACCEPTED) << n;
    }
    std::string sideOf(const BASE& ledger) const {
        return ledger.MMP.GETVLASTR(ledger.MCN.GETCN());
    }

    Engine engine;
};

TEST_F(EngineTest, StartsUnderMartingalaWithNothingEntered) {
    EXPECT_EQ(engine.progression(), Progression::MARTINGALA);
    for (const BASE* ledger : {&engine.TBRN, &engine.TBPM, &engine.TBEO}) {
        EXPECT_EQ(ledger->SELPR.GETVLINT(), 2);
        EXPECT_EQ(ledger->MCN.GETCN(), 0);
        EXPECT_EQ(viewOf(*ledger), (LedgerView{}));
    }
    EXPECT_EQ(engine.carnetRows(), 0);
    EXPECT_EQ(engine.wheel().GETCN(), 0);
    EXPECT_EQ(Engine::START_RID, 1);
}

TEST_F(EngineTest, ZeroAsFirstSpinOnlyAddsACarnetRow) {
    spins({0}, 1);
    EXPECT_EQ(engine.carnetRows(), 1);
    EXPECT_EQ(engine.wheel().GETCN(), 0);
    for (const BASE* ledger : {&engine.TBRN, &engine.TBPM, &engine.TBEO}) {
        EXPECT_EQ(ledger->MCN.GETCN(), 0);
        EXPECT_EQ(viewOf(*ledger), (LedgerView{}));
    }
}

TEST_F(EngineTest, TrackBarValueReachesLedgersAndLaddersOnEverySpin) {
    spins({5}, 7);
    spins({0}, 3);
    for (const BASE* ledger : {&engine.TBRN, &engine.TBPM, &engine.TBEO})
        EXPECT_EQ(ledger->GETPNX(), 3);
    for (const DIVERS* rid : {&engine.RNMRRID, &engine.PMMRRID, &engine.EOMRRID})
        EXPECT_EQ(rid->GETVLINT(), 3);
}

TEST_F(EngineTest, ThreeLedgersAlwaysHoldTheSameCount) {
    spins({3, 0, 22, 17, 0, 36}, 1);
    engine.RESET();
    spins({0, 9}, 1);
    for (const BASE* ledger : {&engine.TBPM, &engine.TBEO})
        EXPECT_EQ(ledger->MCN.GETCN(), engine.TBRN.MCN.GETCN());
    EXPECT_EQ(engine.TBRN.MCN.GETCN(), 1);
}

struct BadSpin {
    const char* name;
    std::int32_t n;
    std::int32_t rid;
    Amount tableMax = TABLE_MAX_LIMIT;
};

VELTRIX_PRINTS_CASE_NAME(BadSpin)

class EngineRejects : public EngineTest, public ::testing::WithParamInterface<BadSpin> {};

TEST_P(EngineRejects, OutOfRangeInputBeforeChangingAnything) {
    spins({4}, 1);
    EXPECT_THROW(engine.spin(GetParam().n, GetParam().rid, GetParam().tableMax), std::out_of_range);
    EXPECT_EQ(engine.carnetRows(), 1);
    EXPECT_EQ(engine.wheel().GETCN(), 1);
    EXPECT_EQ(engine.TBRN.GETPNX(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EngineRejects,
    ::testing::Values(BadSpin{"NegativeNumber", -1, 1}, BadSpin{"ThirtySeven", 37, 1},
                      BadSpin{"RidZero", 5, 0}, BadSpin{"RidFourteen", 5, 14},
                      BadSpin{"TableMaxZero", 5, 1, 0},
                      BadSpin{"TableMaxPastTwoToThe30", 5, 1, TABLE_MAX_LIMIT + 1}),
    test::caseName);

// --- RESET ---

TEST_F(EngineTest, ResetKeepsBalancesUntilTheFirstNonZeroSpin) {
    engine.selectProgression(Progression::IMBATTIBILE);
    spins({2, 4, 6, 0}, 2);  // R lost, then the zero costs it again: SIT -2
    ASSERT_EQ(engine.TBRN.SIT.GETVLINT(), -2);
    engine.RESET();
    EXPECT_EQ(engine.carnetRows(), 0);
    EXPECT_EQ(engine.TBRN.MCN.GETCN(), 0);
    EXPECT_EQ(engine.TBRN.SIT.GETVLINT(), -2);

    spins({0}, 2);  // nothing is pending at count 0: the zero settles nothing
    EXPECT_EQ(engine.TBRN.SIT.GETVLINT(), -2);
    EXPECT_EQ(engine.carnetRows(), 1);

    spins({8}, 2);  // the first non-zero spin starts the new cycle
    EXPECT_EQ(viewOf(engine.TBRN), (LedgerView{0, 0, "", 0}));
    EXPECT_EQ(engine.TBRN.MCN.GETCN(), 1);
    EXPECT_EQ(engine.carnetRows(), 2);
}

TEST_F(EngineTest, LookBackAfterResetStillSeesEarlierSpins) {
    // Black 2, 4, 6, then RESET, then black 8, 10: a fresh cycle would advise red after the
    // pair, but the wheel's history holds five blacks in a row, which suppresses advice.
    spins({2, 4, 6}, 1);
    engine.RESET();
    spins({8, 10}, 1);
    EXPECT_EQ(engine.TBRN.COMMS.GETVLSTR(), "N");
    EXPECT_EQ(sideOf(engine.TBRN), "");

    Engine fresh;
    fresh.spin(8, 1);
    fresh.spin(10, 1);
    EXPECT_EQ(sideOf(fresh.TBRN), "R");
}

TEST_F(EngineTest, ResetClearsBankedTotalsButKeepsTheStakeUntilTheNextCycle) {
    // MARTINGALA, RID 1: R advised at 1, lost (stake 2), won (+2: score +1 closes the cycle,
    // total 1), then a loss (stake 2 again).
    spins({2, 4, 6, 1, 3, 5, 8}, 1);
    ASSERT_EQ(engine.RNMRTG.GETVLINT(), 1);
    const Amount stakeBefore = engine.RNMRJT.GETVLINT();
    ASSERT_GT(stakeBefore, 1);
    engine.RESET();
    for (const DIVERS* total : {&engine.RNMRTG, &engine.PMMRTG, &engine.EOMRTG})
        EXPECT_EQ(total->GETVLINT(), 0);
    EXPECT_EQ(engine.RNMRJT.GETVLINT(), stakeBefore);
    spins({0}, 1);
    EXPECT_EQ(engine.RNMRJT.GETVLINT(), stakeBefore);
    spins({9}, 1);
    EXPECT_EQ(engine.RNMRJT.GETVLINT(), 1);
}

// --- switching progression ---

TEST_F(EngineTest, ProgressionCommandsSetAllLedgersAndNameTheTrackBarPosition) {
    EXPECT_EQ(engine.selectProgression(Progression::IMBATTIBILE), 5);
    for (const BASE* ledger : {&engine.TBRN, &engine.TBPM, &engine.TBEO})
        EXPECT_EQ(ledger->SELPR.GETVLINT(), 1);
    EXPECT_EQ(engine.selectProgression(Progression::IMBATTIBILE), 5);
    EXPECT_EQ(engine.selectProgression(Progression::MARTINGALA), 1);
    EXPECT_EQ(engine.progression(), Progression::MARTINGALA);
}

TEST_F(EngineTest, FirstMartingalaStakeAfterImbattibileStartsTheLadderAfresh) {
    engine.selectProgression(Progression::IMBATTIBILE);
    spins({2, 4, 6}, 2);  // R lost: SIT -1, R advised again at 1
    ASSERT_EQ(viewOf(engine.TBRN), (LedgerView{-1, 0, "R", 1}));
    engine.selectProgression(Progression::MARTINGALA);
    spins({8}, 1);  // R lost (-2); the next stake is the ladder's first: 1, score 0, total 0
    EXPECT_EQ(viewOf(engine.TBRN), (LedgerView{0, 0, "R", 1}));
}

TEST_F(EngineTest, SwitchingBackToMartingalaResumesTheLadder) {
    // MARTINGALA, RID 1: 2 4 advise R at 1; 6 loses it: ladder at stake 2, score -1.
    spins({2, 4, 6}, 1);
    ASSERT_EQ(viewOf(engine.TBRN), (LedgerView{-1, 0, "R", 2}));
    // IMBATTIBILE: 8 loses R at 2 (SIT -3) and repeats the stake; the ladder is not stepped.
    engine.selectProgression(Progression::IMBATTIBILE);
    spins({8}, 1);
    ASSERT_EQ(viewOf(engine.TBRN), (LedgerView{-3, 0, "R", 2}));
    EXPECT_EQ(engine.RNMRJT.GETVLINT(), 2);
    EXPECT_EQ(engine.RNMRSC.GETVLINT(), -1);
    // Back to MARTINGALA: 1 wins R (+2, SIT -1); 3 makes a pair of red, advising N. The ladder
    // hears of the win: score -1 + 2 = +1 closes its cycle, banking 1, and restarts at 1.
    engine.selectProgression(Progression::MARTINGALA);
    spins({1, 3}, 1);
    EXPECT_EQ(viewOf(engine.TBRN), (LedgerView{0, 1, "N", 1}));
    EXPECT_EQ(engine.RNMRTG.GETVLINT(), 1);
}

TEST_F(EngineTest, ProgressionChosenBetweenSpinsAppliesFromTheNextStake) {
    spins({2, 4}, 1);
    ASSERT_EQ(viewOf(engine.TBRN), (LedgerView{0, 0, "R", 1}));
    engine.selectProgression(Progression::IMBATTIBILE);
    EXPECT_EQ(viewOf(engine.TBRN), (LedgerView{0, 0, "R", 1})) << "nothing changes at once";
}

// --- copies (the checkpoints of undo) ---

// What the next spins of an engine depend on, read from outside: the carnet row (every pair's
// letters, advice, stake, balance and gain), the real results, the ladders and the readers.
std::string stateOf(const Engine& engine) {
    char text[CARNET_ROW_MAX];
    std::string state(text, carnetRow(engine).writeRow(text, ','));
    for (ChancePair pair : {RED_BLACK, PASSE_MANQUE, EVEN_ODD}) {
        const ChanceSystem& system = engine.system(pair);
        state += "|" + std::to_string(system.net()) + "," + std::to_string(system.turnover()) +
                 "," + std::to_string(system.TB.MCN.GETCN()) + "," +
                 std::to_string(system.FGIN.GETVLINT()) + "," +
                 std::to_string(system.TB.FGMRT.GETVLBOOL());
    }
    for (const DIVERS* cell :
         {&engine.RNMRJT, &engine.RNMRSC, &engine.RNMRTG, &engine.PMMRJT, &engine.PMMRSC,
          &engine.PMMRTG, &engine.EOMRJT, &engine.EOMRSC, &engine.EOMRTG}) {
        state += "," + std::to_string(cell->GETVLINT());
    }
    return state + "|" + std::to_string(engine.carnetRows()) + "," +
           std::to_string(engine.wheel().GETCN());
}

// Mixed play: both progressions, every rid, zeros, a RESET, so that the ladders, the pattern
// readers and the wheel history are all somewhere in the middle.
void play(Engine& engine, WheelDraw& draw, int spins) {
    for (int i = 0; i < spins; ++i) {
        if (i % 97 == 96)
            engine.selectProgression(i % 2 ? Progression::IMBATTIBILE : Progression::MARTINGALA);
        if (i % 701 == 700) engine.RESET();
        ASSERT_EQ(engine.spin(draw.next(), 1 + i % Engine::RID_MAX), SpinOutcome::ACCEPTED);
    }
}

TEST_F(EngineTest, ACopyGoesOnExactlyAsTheOriginalDoes) {
    WheelDraw draw(11);
    play(engine, draw, 1500);
    Engine copy(engine);
    ASSERT_EQ(stateOf(copy), stateOf(engine));
    WheelDraw again = draw;
    play(engine, draw, 1500);
    play(copy, again, 1500);
    EXPECT_EQ(stateOf(copy), stateOf(engine));
}

TEST_F(EngineTest, ACopySharesNoStateWithTheOriginal) {
    WheelDraw draw(12);
    play(engine, draw, 800);
    const std::string before = stateOf(engine);
    {
        Engine copy(engine);
        play(copy, draw, 800);
        copy.RESET();
        copy.selectProgression(Progression::IMBATTIBILE);
    }
    EXPECT_EQ(stateOf(engine), before);
}

// --- capacity and bounds ---

TEST_F(EngineTest, FullCarnetRefusesTheNextSpinUntilReset) {
    std::int32_t nonZero = 0;
    for (std::int32_t i = 0; i < Engine::CARNET_CAPACITY; ++i) {
        ASSERT_EQ(engine.spin(i % 37, 1), SpinOutcome::ACCEPTED) << i;
        if (i % 37 != 0) ++nonZero;
    }
    const std::int64_t wheelCount = engine.wheel().GETCN();
    const LedgerView before = viewOf(engine.TBRN);
    const std::int32_t count = engine.TBRN.MCN.GETCN();
    // The ledgers count the carnet's non-zero spins, so they stay within its bound too.
    for (const BASE* ledger : {&engine.TBRN, &engine.TBPM, &engine.TBEO})
        EXPECT_EQ(ledger->MCN.GETCN(), nonZero);

    for (std::int32_t n : {0, 17}) {
        EXPECT_EQ(engine.spin(n, 1), SpinOutcome::CARNET_FULL);
        EXPECT_EQ(engine.carnetRows(), Engine::CARNET_CAPACITY);
        EXPECT_EQ(engine.wheel().GETCN(), wheelCount);
        EXPECT_EQ(engine.TBRN.MCN.GETCN(), count);
        EXPECT_EQ(viewOf(engine.TBRN), before);
    }
    engine.RESET();
    EXPECT_EQ(engine.spin(17, 1), SpinOutcome::ACCEPTED);
    EXPECT_EQ(engine.carnetRows(), 1);
    EXPECT_EQ(engine.wheel().GETCN(), wheelCount + 1);
    for (const BASE* ledger : {&engine.TBRN, &engine.TBPM, &engine.TBEO})
        EXPECT_EQ(ledger->MCN.GETCN(), 1) << "the ledgers start again with the carnet";
}

TEST_F(EngineTest, FortyZerosOnAPendingMartingaleBetAreCountedExactly) {
    spins({2, 4}, 1);  // R pending at 1
    for (int i = 0; i < 40; ++i) spins({0}, 1);
    // Stakes 1, 2, ..., 2^30, then nine more at the table maximum 2^30.
    constexpr Amount LOST = (Amount{1} << 31) - 1 + 9 * TABLE_MAX_LIMIT;
    EXPECT_EQ(viewOf(engine.TBRN), (LedgerView{-LOST, 0, "R", TABLE_MAX_LIMIT}));
    EXPECT_EQ(engine.RNMRSC.GETVLINT(), -LOST);
    spins({1}, 1);  // R finally wins its 2^30
    EXPECT_EQ(engine.TBRN.SIT.GETVLINT(), -LOST + TABLE_MAX_LIMIT);
}

TEST_F(EngineTest, FortyZerosUnderImbattibileAreCountedExactly) {
    engine.selectProgression(Progression::IMBATTIBILE);
    spins({2, 4}, 1);
    for (int i = 0; i < 40; ++i) spins({0}, 1);
    EXPECT_EQ(viewOf(engine.TBRN), (LedgerView{-40, 0, "R", 1}));

    // A ladder stake of 2^30 carried into IMBATTIBILE: each zero takes the whole stake.
    Engine deep;
    deep.spin(2, 1);
    deep.spin(4, 1);
    for (int i = 0; i < 31; ++i) deep.spin(0, 1);
    deep.selectProgression(Progression::IMBATTIBILE);
    for (int i = 0; i < 40; ++i) deep.spin(0, 1);
    constexpr Amount LOST = (Amount{1} << 31) - 1 + 40 * TABLE_MAX_LIMIT;
    EXPECT_EQ(viewOf(deep.TBRN), (LedgerView{-LOST, 0, "R", TABLE_MAX_LIMIT}));
    // A win at that stake, then a pair of red: the deficit asks for far more than the table
    // takes, so the stake is the table maximum.
    deep.spin(1, 1);
    deep.spin(3, 1);
    EXPECT_GT(deep.TBRN.GETPN(-LOST + TABLE_MAX_LIMIT), TABLE_MAX_LIMIT);
    EXPECT_EQ(deep.TBRN.MMT.GETVLAINT(deep.TBRN.MCN.GETCN()), TABLE_MAX_LIMIT);
    EXPECT_EQ(sideOf(deep.TBRN), "N");
}

}  // namespace
}  // namespace veltrix
