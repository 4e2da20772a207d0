// The player's real result and the table maximum: what a player who bets exactly what the
// carnet shows wins and loses, whatever the progression's books say.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "amounts.h"
#include "carnet.h"
#include "engine.h"

#include "named_cases.h"

namespace veltrix {
namespace {

// Spins that are the same with every standard library: minstd_rand's raw output is fixed.
std::vector<std::int32_t> spinSequence(std::size_t count, std::uint32_t seed) {
    std::minstd_rand draw(seed);
    std::vector<std::int32_t> numbers(count);
    for (std::int32_t& n : numbers) n = static_cast<std::int32_t>(draw() % 37);
    return numbers;
}

// The player at the table: bets the stake and side the latest carnet row shows, and counts
// what each spin did to that bet. Nothing here reads the engine's own net figures.
class Player {
  public:
    void spinDone(const CarnetRow& row) {
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            const CarnetPairCells& bet = previous_.pairs[pair];
            if (hasPrevious_ && bet.advised != 0) {
                turnover[pair] += bet.stake;
                net[pair] += row.pairs[pair].outcome == bet.advised ? bet.stake : -bet.stake;
            }
        }
        previous_ = row;
        hasPrevious_ = true;
    }
    // After RESET the new books owe nothing on the bet shown before it.
    void reset() { hasPrevious_ = false; }

    std::array<Amount, CHANCE_PAIRS> net{}, turnover{};

  private:
    CarnetRow previous_;
    bool hasPrevious_ = false;
};

struct Setting {
    const char* name;
    Progression progression;
    std::int32_t rid;
    Amount tableMax;
};

VELTRIX_NAMED_CASES(NetResultTest, Setting);

TEST_P(NetResultTest, IsWhatThePlayerWonAndEqualsTheBooksUnderOneProgression) {
    const Setting& setting = GetParam();
    Engine engine;
    engine.selectProgression(setting.progression);
    Player player;
    Amount largestStake = 0;
    std::int32_t spin = 0;
    for (std::int32_t n : spinSequence(Engine::CARNET_CAPACITY, 2024)) {
        ++spin;
        ASSERT_EQ(engine.spin(n, setting.rid, setting.tableMax), SpinOutcome::ACCEPTED);
        const CarnetRow row = carnetRow(engine);
        player.spinDone(row);
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            const CarnetPairCells& cells = row.pairs[pair];
            ASSERT_EQ(cells.net, player.net[pair]) << "spin " << spin << ", pair " << pair;
            ASSERT_EQ(cells.turnover, player.turnover[pair]) << "spin " << spin;
            ASSERT_EQ(cells.net, cells.balance + cells.gain) << "spin " << spin;
            ASSERT_LE(cells.stake, setting.tableMax) << "spin " << spin;
            largestStake = std::max(largestStake, cells.stake);
        }
    }
    if (setting.tableMax < 8) {
        EXPECT_EQ(largestStake, setting.tableMax);  // the cap was reached
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NetResultTest,
    ::testing::Values(Setting{"MartingalaRid1", Progression::MARTINGALA, 1, TABLE_MAX_LIMIT},
                      Setting{"MartingalaRid4", Progression::MARTINGALA, 4, TABLE_MAX_LIMIT},
                      Setting{"MartingalaRid13", Progression::MARTINGALA, 13, TABLE_MAX_LIMIT},
                      Setting{"ImbattibileRid1", Progression::IMBATTIBILE, 1, TABLE_MAX_LIMIT},
                      Setting{"ImbattibileRid5", Progression::IMBATTIBILE, 5, TABLE_MAX_LIMIT},
                      Setting{"MartingalaTableMax1", Progression::MARTINGALA, 1, 1},
                      Setting{"MartingalaTableMax5", Progression::MARTINGALA, 1, 5},
                      Setting{"ImbattibileTableMax1", Progression::IMBATTIBILE, 1, 1},
                      Setting{"ImbattibileTableMax3", Progression::IMBATTIBILE, 1, 3}),
    test::caseName);

TEST(NetResultTest, FortyZerosBankNoGainUntilTheLossIsWonBack) {
    // 1 2 3, forty zeros on a pending passe/manque bet, then seven spins of which three win.
    std::vector<std::int32_t> numbers{1, 2, 3};
    numbers.insert(numbers.end(), 40, 0);
    numbers.insert(numbers.end(), {19, 1, 2, 20, 21, 3, 4});
    Engine engine;
    for (std::int32_t n : numbers) {
        ASSERT_EQ(engine.spin(n, 1), SpinOutcome::ACCEPTED);
        const CarnetPairCells pm = carnetRow(engine).pairs[PASSE_MANQUE];
        EXPECT_EQ(pm.net, pm.balance + pm.gain) << "after " << n;
        if (pm.gain > 0) {
            EXPECT_GT(pm.net, 0) << "a gain banked while still behind";
        }
    }
    const CarnetPairCells pm = carnetRow(engine).pairs[PASSE_MANQUE];
    EXPECT_EQ(pm.gain, 0);
    EXPECT_LT(pm.net, -8 * TABLE_MAX_LIMIT);
    EXPECT_GT(pm.net, -10 * TABLE_MAX_LIMIT);
}

TEST(NetResultTest, SwitchingProgressionOrResettingMovesTheBooksButNotTheNet) {
    Engine engine;
    Player player;
    std::array<Amount, CHANCE_PAIRS> before{};
    const auto spin = [&](std::int32_t n, std::int32_t rid) {
        ASSERT_EQ(engine.spin(n, rid), SpinOutcome::ACCEPTED);
        player.spinDone(carnetRow(engine));
    };
    std::int32_t rid = engine.selectProgression(Progression::IMBATTIBILE);
    for (std::int32_t n : {11, 5, 23}) spin(n, rid);
    const CarnetRow imbattibile = carnetRow(engine);

    rid = engine.selectProgression(Progression::MARTINGALA);
    spin(21, rid);
    const CarnetRow switched = carnetRow(engine);
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        EXPECT_EQ(switched.pairs[pair].net, player.net[pair]);
        before[pair] = switched.pairs[pair].net;
    }
    // The books moved to the ladder's for at least one pair, the net did not jump with them.
    bool booksMoved = false;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const CarnetPairCells& was = imbattibile.pairs[pair];
        const CarnetPairCells& is = switched.pairs[pair];
        booksMoved |= is.balance + is.gain != was.balance + was.gain + (is.net - was.net);
    }
    EXPECT_TRUE(booksMoved);

    engine.RESET();
    player.reset();
    spin(7, rid);
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const CarnetPairCells cells = carnetRow(engine).pairs[pair];
        EXPECT_EQ(cells.balance, 0);
        EXPECT_EQ(cells.net, before[pair]) << "the first spin after RESET settles nothing";
    }
}

TEST(NetResultTest, ALoweredTableMaximumTakesHoldAtTheNextStake) {
    for (Progression progression : {Progression::IMBATTIBILE, Progression::MARTINGALA}) {
        SCOPED_TRACE(progression == Progression::IMBATTIBILE ? "IMBATTIBILE" : "MARTINGALA");
        Engine engine;
        engine.selectProgression(progression);
        const std::vector<std::int32_t> numbers = spinSequence(Engine::CARNET_CAPACITY, 7);
        std::size_t next = 0;
        const auto largestStake = [&] {
            Amount largest = 0;
            for (const CarnetPairCells& cells : carnetRow(engine).pairs)
                largest = std::max(largest, cells.stake);
            return largest;
        };
        while (next < numbers.size() && largestStake() < 4) engine.spin(numbers[next++], 1);
        ASSERT_GE(largestStake(), 4) << "the sequence never raised a stake to 4";
        // From the next spin on, the table takes at most 2.
        for (std::size_t i = 0; i < 50 && next < numbers.size(); ++i) {
            engine.spin(numbers[next++], 1, 2);
            ASSERT_LE(largestStake(), 2) << "spin " << next;
        }
    }
}

}  // namespace
}  // namespace veltrix
