// The ledger of play: which spins and bets are the player's, and how undo, redo and Open move
// it. Its figures are held to a second count, a player who bets what the lit boxes show.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "play_ledger.h"
#include "table.h"

namespace veltrix {
namespace {

constexpr std::array<bool, CHANCE_PAIRS> ALL{true, true, true};
constexpr std::array<bool, CHANCE_PAIRS> RED_BLACK_ONLY{true, false, false};
constexpr std::array<bool, CHANCE_PAIRS> NONE{false, false, false};

// A session and its ledger, played as the window plays them.
struct Evening {
    Table table;
    PlayLedger ledger;
    std::int64_t clock = 1'766'000'000;

    void spin(std::int32_t n, SpinSource source = SpinSource::ENTERED) {
        ASSERT_EQ(table.spin(n), SpinOutcome::ACCEPTED);
        ledger.played(table, source, ++clock);
    }
    void undo() {
        ASSERT_TRUE(table.undo());
        ledger.undone(table);
    }
    void redo() {
        ASSERT_TRUE(table.redo());
        ledger.redone(table);
    }
};

// Reds until the pair is advised a side and a stake.
void playUntilAdvised(Evening& evening, std::size_t pair) {
    evening.spin(1);
    for (int i = 0; i < 40 && evening.table.spins().back().row.pairs[pair].advised == 0; ++i)
        evening.spin(i % 2 == 0 ? 1 : 3);
    ASSERT_NE(evening.table.spins().back().row.pairs[pair].advised, 0);
}

TEST(PlayLedger, EnteredSpinsKeepTheirTimeAndDrawnOrOpenedOnesNone) {
    Evening evening;
    evening.spin(17);
    evening.spin(5, SpinSource::DRAWN);
    ASSERT_EQ(evening.ledger.size(), 2U);
    EXPECT_EQ(evening.ledger.entries()[0].source, SpinSource::ENTERED);
    EXPECT_EQ(evening.ledger.entries()[0].time, 1'766'000'001);
    EXPECT_EQ(evening.ledger.entries()[1].source, SpinSource::DRAWN);
    EXPECT_EQ(evening.ledger.entries()[1].time, 0);
    EXPECT_EQ(evening.ledger.enteredSpins(), 1);
    EXPECT_EQ(evening.ledger.firstEntered(), 1'766'000'001);
    EXPECT_EQ(evening.ledger.lastEntered(), 1'766'000'001);

    evening.ledger.opened(evening.table);
    EXPECT_EQ(evening.ledger.size(), 2U);
    EXPECT_EQ(evening.ledger.enteredSpins(), 0);
    EXPECT_EQ(evening.ledger.bets(), 0);
}

TEST(PlayLedger, OnlyBetsOfPairsLitWhenTheAdviceWasShownCount) {
    Evening evening;
    evening.table.setChances(ALL);
    playUntilAdvised(evening, RED_BLACK);
    const CarnetRow advised = evening.table.spins().back().row;
    ASSERT_NE(advised.pairs[RED_BLACK].advised, 0);

    // Switched off after the advice was shown: the box was lit, the bet counts.
    evening.table.setChances(NONE);
    evening.spin(2);
    const PlayEntry& settled = evening.ledger.entries().back();
    EXPECT_TRUE(settled.counted(RED_BLACK));
    EXPECT_EQ(settled.stake[RED_BLACK], advised.pairs[RED_BLACK].stake);
    EXPECT_EQ(settled.side[RED_BLACK], advised.pairs[RED_BLACK].advised);

    // Switched on after the advice was shown with every pair off: nothing was lit.
    evening.table.setChances(ALL);
    evening.spin(4);
    EXPECT_EQ(evening.ledger.entries().back().bets(), 0);
}

TEST(PlayLedger, AZeroTakingAPendingBetIsABetSettledAndLost) {
    Evening evening;
    evening.table.setChances(RED_BLACK_ONLY);
    playUntilAdvised(evening, RED_BLACK);
    const Amount stake = evening.table.spins().back().row.pairs[RED_BLACK].stake;
    const Amount before = evening.ledger.net();
    evening.spin(0);
    const PlayEntry& zero = evening.ledger.entries().back();
    EXPECT_EQ(zero.bets(), 1);
    EXPECT_EQ(zero.net(), -stake);
    EXPECT_EQ(evening.ledger.net(), before - stake);
}

// The guard held the advice back: no box was lit, so the next spin settles nothing that
// counts, however the engine's progression went on; undo and redo show it lit again until the
// front end withholds it anew.
TEST(PlayLedger, AdviceWithheldAfterASpinMakesTheNextSpinCountNothing) {
    Evening evening;
    evening.table.setChances(RED_BLACK_ONLY);
    playUntilAdvised(evening, RED_BLACK);
    const Amount turnover = evening.ledger.turnover();
    evening.ledger.takeChangedFrom();
    evening.ledger.adviceWithheld();
    EXPECT_EQ(evening.ledger.entries().back().adviceShown, 0);
    EXPECT_EQ(evening.ledger.takeChangedFrom(), evening.ledger.size() - 1);
    evening.spin(2);
    EXPECT_EQ(evening.ledger.entries().back().bets(), 0);
    EXPECT_EQ(evening.ledger.turnover(), turnover);

    evening.undo();
    EXPECT_NE(evening.ledger.entries().back().adviceShown, 0);
    evening.ledger.adviceWithheld();
    evening.redo();
    EXPECT_EQ(evening.ledger.entries().back().bets(), 0);
}

TEST(PlayLedger, DrawnSpinsAndTheSpinAfterAResetSettleNothingThatCounts) {
    Evening drawn;
    playUntilAdvised(drawn, RED_BLACK);
    drawn.spin(2, SpinSource::DRAWN);
    EXPECT_EQ(drawn.ledger.entries().back().bets(), 0);

    Evening reset;
    playUntilAdvised(reset, RED_BLACK);
    reset.table.RESET();
    reset.spin(0);
    reset.spin(2);
    EXPECT_EQ(reset.ledger.bets(), 0);
}

TEST(PlayLedger, UndoTakesASpinOutOfPlayAndRedoPutsItBackAsItWas) {
    Evening evening;
    playUntilAdvised(evening, RED_BLACK);
    evening.spin(2);
    const std::vector<PlayEntry> played = evening.ledger.entries();
    const Amount net = evening.ledger.net();

    evening.undo();
    EXPECT_EQ(evening.ledger.size(), played.size() - 1);
    EXPECT_NE(evening.ledger.net(), net);
    evening.redo();
    EXPECT_EQ(evening.ledger.entries(), played);
    EXPECT_EQ(evening.ledger.net(), net);

    // An undone RESET moves no spin.
    evening.table.RESET();
    evening.undo();
    EXPECT_EQ(evening.ledger.entries(), played);

    // A new spin ends what redo could give back.
    evening.undo();
    evening.spin(4);
    EXPECT_FALSE(evening.table.canRedo());
    EXPECT_EQ(evening.ledger.size(), played.size());
    EXPECT_EQ(evening.ledger.entries().back().n, 4);
}

// A second count: the player bets the side and stake of each box lit after the spin before,
// and counts the outcome letter of the spin that settles it.
TEST(PlayLedger, AgreesWithAPlayerWhoBetsTheLitBoxesOverLongRandomEvenings) {
    for (const std::uint32_t seed : {1U, 2U, 3U}) {
        std::minstd_rand draw(seed);
        Evening evening;
        Amount turnover = 0;
        Amount net = 0;
        std::array<bool, CHANCE_PAIRS> lit{};
        for (int i = 0; i < 3000; ++i) {
            if (draw() % 7 == 0) {
                evening.table.setChances({draw() % 2 == 0, draw() % 2 == 0, draw() % 2 == 0});
            }
            if (draw() % 97 == 0) {
                evening.table.RESET();
                lit = {};
            }
            const auto n = static_cast<std::int32_t>(draw() % 37);
            const bool entered = draw() % 5 != 0;
            const CarnetRow before =
                evening.table.spins().empty() ? CarnetRow{} : evening.table.spins().back().row;
            evening.spin(n, entered ? SpinSource::ENTERED : SpinSource::DRAWN);
            const CarnetRow after = evening.table.spins().back().row;
            for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
                const CarnetPairCells& bet = before.pairs[pair];
                if (!entered || !lit[pair] || bet.advised == 0) continue;
                turnover += bet.stake;
                net += after.pairs[pair].outcome == bet.advised ? bet.stake : -bet.stake;
            }
            lit = evening.table.settings().chances;
        }
        EXPECT_EQ(evening.ledger.turnover(), turnover) << "seed " << seed;
        EXPECT_EQ(evening.ledger.net(), net) << "seed " << seed;
        EXPECT_GT(turnover, 0);
    }
}

// What the player played starts at the first entered spin, wherever undo and redo leave it.
TEST(PlayLedger, TheFirstEnteredSpinFollowsUndoAndRedo) {
    Evening evening;
    evening.spin(5, SpinSource::DRAWN);
    EXPECT_EQ(evening.ledger.firstEnteredIndex(), 1U);  // none: size()
    EXPECT_EQ(evening.ledger.firstEntered(), 0);
    evening.spin(17);
    evening.spin(3);
    EXPECT_EQ(evening.ledger.firstEnteredIndex(), 1U);
    const std::int64_t first = evening.ledger.firstEntered();
    evening.undo();
    evening.undo();
    EXPECT_EQ(evening.ledger.firstEnteredIndex(), 1U);
    EXPECT_EQ(evening.ledger.firstEntered(), 0);
    evening.redo();
    EXPECT_EQ(evening.ledger.firstEntered(), first);
    evening.ledger.opened(evening.table);
    EXPECT_EQ(evening.ledger.firstEnteredIndex(), evening.ledger.size());
    std::vector<PlayEntry> restored = evening.ledger.entries();
    restored[1].source = SpinSource::ENTERED;
    restored[1].time = 42;
    evening.ledger.restore(evening.table, restored);
    EXPECT_EQ(evening.ledger.firstEnteredIndex(), 1U);
    EXPECT_EQ(evening.ledger.firstEntered(), 42);
}

TEST(PlayLedger, RestoreRefusesEntriesThatDoNotMatchTheSession) {
    Evening evening;
    evening.spin(3);
    EXPECT_THROW(evening.ledger.restore(evening.table, {}), std::invalid_argument);
    std::vector<PlayEntry> one(1);
    one[0].n = 3;
    evening.ledger.restore(evening.table, one);
    EXPECT_EQ(evening.ledger.entries(), one);
}

}  // namespace
}  // namespace veltrix
