/*
 * Checks the martingale step on a bare MART record and through MartingaleLadder's accessors. A
 * reduction is set first, then the init call puts the stake at 1 and the score at 0, and each
 * later win or loss call settles the current stake. A step moves the score by that stake, raises
 * the step count and doubles the stake when the count is a multiple of the reduction, up to the
 * table maximum.
 */
#include "martingale_ladder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "amounts.h"

#include "named_cases.h"

namespace veltrix {
namespace {

enum Result { LOSS, WIN };

// One settled bet. Within a case the rows chain: each stake equals the jtAfter of the row before
// it, and the first is 1, the stake after init.
struct StepRow {
    Result result;
    std::int32_t stake;  // the stake of the bet being settled: JT before the step
    std::int32_t cnAfter;
    std::int32_t scAfter;
    std::int32_t jtAfter;
};

struct LadderCase {
    const char* name;
    std::int32_t rid;
    std::vector<StepRow> steps;
};

VELTRIX_NAMED_CASES(LadderTableTest, LadderCase);

// The stake is read before the step because the step replaces it with the next one. The record
// carries over from row to row, so an early mismatch can make later rows fail too; the trace names
// the step.
TEST_P(LadderTableTest, StepsColumnByColumn) {
    MART record;
    record.RID.SETVLINT(GetParam().rid);
    record.SETINITMART();
    int step = 1;
    for (const StepRow& row : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        EXPECT_EQ(record.JT.GETVLINT(), row.stake);
        row.result == WIN ? record.SETPLUSMART() : record.SETMINUSMART();
        EXPECT_EQ(record.CN.GETCN(), row.cnAfter);
        EXPECT_EQ(record.SC.GETVLINT(), row.scAfter);
        EXPECT_EQ(record.JT.GETVLINT(), row.jtAfter);
    }
}

// With RID 3 only steps 3 and 6 double, so the stakes run 1, 1, 1, 2, 2, 2, 4. The six losses add
// up to -9, and the win at stake 4 brings the score to -5.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LadderTableTest,
    ::testing::Values(
        LadderCase{
            "Rid1ThreeLossesAndAWin",
            1,
            {{LOSS, 1, 1, -1, 2}, {LOSS, 2, 2, -3, 4}, {LOSS, 4, 3, -7, 8}, {WIN, 8, 4, 1, 16}}},
        LadderCase{
            "Rid2TwoLossesAndTwoWins",
            2,
            {{LOSS, 1, 1, -1, 1}, {LOSS, 1, 2, -2, 2}, {WIN, 2, 3, 0, 2}, {WIN, 2, 4, 2, 4}}},
        LadderCase{"Rid3SixLossesAndAWin",
                   3,
                   {{LOSS, 1, 1, -1, 1},
                    {LOSS, 1, 2, -2, 1},
                    {LOSS, 1, 3, -3, 2},
                    {LOSS, 2, 4, -5, 2},
                    {LOSS, 2, 5, -7, 2},
                    {LOSS, 2, 6, -9, 4},
                    {WIN, 4, 7, -5, 4}}},
        LadderCase{"Rid2LossesGiveStakesInPairs",
                   2,
                   {{LOSS, 1, 1, -1, 1},
                    {LOSS, 1, 2, -2, 2},
                    {LOSS, 2, 3, -4, 2},
                    {LOSS, 2, 4, -6, 4},
                    {LOSS, 4, 5, -10, 4},
                    {LOSS, 4, 6, -14, 8}}},
        LadderCase{"WinAsFirstBet", 1, {{WIN, 1, 1, 1, 2}}}),
    test::caseName);

// A record never given a reduction in 1..13 still steps soundly: below 1 it doubles at every
// step, and past the step count (even past 32 bits) it never doubles.
TEST(LadderTest, AReductionOutsideTheTrackBarStillStepsSoundly) {
    struct Case {
        std::int64_t rid;
        std::int64_t stakeAfterThreeLosses;
    };
    // The values around 2^32 catch a reduction narrowed to 32 bits: 2^32 + 1 would turn into 1,
    // double at every step and end at 8 instead of 1.
    for (const Case& c : {Case{0, 8}, Case{-5, 8}, Case{4, 1}, Case{std::int64_t{1} << 32, 1},
                          Case{(std::int64_t{1} << 32) + 1, 1}, Case{INT64_MAX, 1}}) {
        MART record;
        record.RID.SETVLINT(c.rid);
        record.SETINITMART();
        for (int i = 0; i < 3; ++i) record.SETMINUSMART();
        EXPECT_EQ(record.JT.GETVLINT(), c.stakeAfterThreeLosses) << "rid " << c.rid;
        // Three doubling losses cost 1 + 2 + 4 = 7, three flat ones 1 + 1 + 1 = 3.
        EXPECT_EQ(record.SC.GETVLINT(), c.stakeAfterThreeLosses == 8 ? -7 : -3) << "rid " << c.rid;
    }
}

TEST(LadderTest, InitKeepsTheReductionAndRestartsTheCycle) {
    MartingaleLadder ladder;
    ladder.MRRID().SETVLINT(1);
    ladder.SETINMART();
    ladder.SETMNMART();
    ladder.SETMNMART();
    EXPECT_EQ(ladder.MRJT().GETVLINT(), 4);
    EXPECT_EQ(ladder.MRSC().GETVLINT(), -3);
    ladder.SETINMART();
    EXPECT_EQ(ladder.MRJT().GETVLINT(), 1);
    EXPECT_EQ(ladder.MRSC().GETVLINT(), 0);
    EXPECT_EQ(ladder.MRTG().GETVLINT(), 0) << "the operations never touch the banked total";
}

TEST(LadderTest, ReductionMovedMidCycleAppliesFromTheNextStep) {
    MartingaleLadder ladder;
    ladder.MRRID().SETVLINT(2);
    ladder.SETINMART();
    ladder.SETMNMART();
    ladder.SETMNMART();  // CN 2: doubled under RID 2
    EXPECT_EQ(ladder.MRJT().GETVLINT(), 2);
    ladder.MRRID().SETVLINT(3);
    ladder.SETMNMART();  // CN 3: 3 mod 3 = 0 doubles
    EXPECT_EQ(ladder.MRJT().GETVLINT(), 4);
    ladder.SETMNMART();  // CN 4: RID 2 would have doubled, RID 3 does not
    EXPECT_EQ(ladder.MRJT().GETVLINT(), 4);
    // Each loss is charged at the stake in force before its step, so the doubling at CN 3 first
    // costs 4 at CN 4.
    EXPECT_EQ(ladder.MRSC().GETVLINT(), -1 - 1 - 2 - 4);
}

// The step count decides the doubling, not the result. The loss at 1 and the win at 1 cancel out,
// yet the win is step 2 and raises the stake to 2.
TEST(LadderTest, WinOnAMultipleOfTheReductionStillDoubles) {
    MartingaleLadder ladder;
    ladder.MRRID().SETVLINT(2);
    ladder.SETINMART();
    ladder.SETMNMART();
    ladder.SETPLMART();
    EXPECT_EQ(ladder.MRSC().GETVLINT(), 0);
    EXPECT_EQ(ladder.MRJT().GETVLINT(), 2);
}

TEST(LadderTest, StakeStopsDoublingAtTheLargestTableMaximumAndTheScoreStaysExact) {
    MartingaleLadder ladder;
    ladder.MRRID().SETVLINT(1);
    ladder.SETINMART();
    // No maximum is set here, so the ladder's initial one applies. The 31 stakes from 1 to 2^30
    // sum to 2^31 - 1, and the nine capped ones take the loss well past 32 bits.
    for (int i = 0; i < 40; ++i) ladder.SETMNMART();
    // Stakes 1, 2, ..., 2^30, then nine more at 2^30: no saturation, no wrap.
    constexpr std::int64_t LOST = (std::int64_t{1} << 31) - 1 + 9 * TABLE_MAX_LIMIT;
    EXPECT_EQ(ladder.MRJT().GETVLINT(), TABLE_MAX_LIMIT);
    EXPECT_EQ(ladder.MRSC().GETVLINT(), -LOST);
    ladder.SETPLMART();
    EXPECT_EQ(ladder.MRSC().GETVLINT(), -LOST + TABLE_MAX_LIMIT);
    EXPECT_EQ(ladder.MRJT().GETVLINT(), TABLE_MAX_LIMIT);
}

TEST(LadderTest, StakeDoublesUpToTheTableMaximumAndNoFurther) {
    MartingaleLadder ladder;
    ladder.MRRID().SETVLINT(1);
    ladder.MRMAX().SETVLINT(100);
    ladder.SETINMART();
    std::vector<std::int64_t> stakes;
    for (int i = 0; i < 9; ++i) {
        // Each recorded stake is the one for the next bet. The nine losses therefore settle the
        // opening 1 and the first eight recorded values, not the last 100. Doubling 64 gives 128,
        // which is cut to 100.
        ladder.SETMNMART();
        stakes.push_back(ladder.MRJT().GETVLINT());
    }
    EXPECT_EQ(stakes, (std::vector<std::int64_t>{2, 4, 8, 16, 32, 64, 100, 100, 100}));
    EXPECT_EQ(ladder.MRSC().GETVLINT(), -(1 + 2 + 4 + 8 + 16 + 32 + 64 + 100 + 100));
}

TEST(LadderTest, ALoweredTableMaximumTakesHoldAtTheNextStepEvenWithoutDoubling) {
    MartingaleLadder ladder;
    ladder.MRRID().SETVLINT(3);
    ladder.SETINMART();
    for (int i = 0; i < 6; ++i) ladder.SETMNMART();  // doubles at steps 3 and 6: stake 4
    ASSERT_EQ(ladder.MRJT().GETVLINT(), 4);
    ladder.MRMAX().SETVLINT(3);
    EXPECT_EQ(ladder.MRJT().GETVLINT(), 4);  // nothing changes before the ladder steps
    ladder.SETPLMART();                      // step 7: no doubling, yet capped
    EXPECT_EQ(ladder.MRJT().GETVLINT(), 3);
    // The win is paid at 4, the stake shown before the step, and the cap of 3 counts only for the
    // next bet: -9 + 4 = -5.
    EXPECT_EQ(ladder.MRSC().GETVLINT(), -(1 + 1 + 1 + 2 + 2 + 2) + 4);
}

TEST(LadderTest, ThreeLaddersKeepSeparateState) {
    MartingaleLadder red, passe;
    for (MartingaleLadder* ladder : {&red, &passe}) {
        ladder->MRRID().SETVLINT(1);
        ladder->SETINMART();
    }
    // Only one ladder steps, so any state shared between the two would show up in the other's
    // stake or score.
    red.SETMNMART();
    EXPECT_EQ(red.MRJT().GETVLINT(), 2);
    EXPECT_EQ(passe.MRJT().GETVLINT(), 1);
    EXPECT_EQ(passe.MRSC().GETVLINT(), 0);
}

}  // namespace
}  // namespace veltrix
