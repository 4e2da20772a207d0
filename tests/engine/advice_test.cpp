/*
 * Plays short lists of spins into a fresh Engine and checks what a player is told afterwards:
 * which stake boxes light and at what stake, the history line texts, and the stop alerts. Boxes
 * and history lines are worked out from the carnet row of the last spin, while the alerts are
 * raised from the engine and the table settings. The case tables hold spins whose outcome can be
 * followed by hand.
 */
#include "advice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine.h"

#include "named_cases.h"

namespace veltrix {
namespace {

struct Lit {
    std::int32_t selector;
    std::int32_t stake;
};

struct AdviceCase {
    const char* name;
    std::vector<std::int32_t> spins;
    std::array<bool, CHANCE_PAIRS> chances;
    std::vector<Lit> lit;  // every other box idle
};

VELTRIX_NAMED_CASES(StakeAdviceTest, AdviceCase);

TEST_P(StakeAdviceTest, LightsTheAdvisedSideOfSwitchedOnPairs) {
    Engine engine;
    for (std::int32_t n : GetParam().spins) engine.spin(n, 1);
    // The advice is taken once, after the last spin, so a case describes the final state and not
    // the boxes lit on the way.
    const StakeBoxes boxes = stakeAdvice(carnetRow(engine), GetParam().chances);
    for (std::int32_t selector = XR; selector <= XP; ++selector) {
        // A box missing from the case's list keeps the default StakeBox as its expectation, so a
        // box lit by mistake fails too.
        StakeBox expected;
        for (const Lit& lit : GetParam().lit) {
            if (lit.selector == selector) expected = {lit.stake, true};
        }
        EXPECT_EQ(boxes.at(selector).advised, expected.advised) << "Edit" << selector;
        // The stake is compared for lit boxes; what an idle box holds is left open.
        if (expected.advised) {
            EXPECT_EQ(boxes.at(selector).stake, expected.stake) << "Edit" << selector;
        }
    }
}

// In NoAdviceNoBox, 21 changes side in all three pairs after 2 (black to red, manque to passe,
// even to odd). No side has come twice running, so nothing is advised.
INSTANTIATE_TEST_SUITE_P(
    Cases, StakeAdviceTest,
    ::testing::Values(
        // 2, 4: black, manque, even twice: R, P and O advised at 1.
        AdviceCase{"OnlyRedBlackAtStart", {2, 4}, {true, false, false}, {{XR, 1}}},
        AdviceCase{"AllPairs", {2, 4}, {true, true, true}, {{XR, 1}, {XP, 1}, {XO, 1}}},
        AdviceCase{"SwitchedOffPairsStayIdle", {2, 4}, {false, true, false}, {{XP, 1}}},
        AdviceCase{"NoAdviceNoBox", {2, 21}, {true, true, true}, {}},
        AdviceCase{"ZeroFirstLightsNothing", {0}, {true, true, true}, {}},
        // 1, 3: red, manque, odd twice: N, P and E advised; a zero steps the ladders to 2.
        AdviceCase{"ZeroLaterShowsTheSteppedStake",
                   {1, 3, 0},
                   {true, true, true},
                   {{XN, 2}, {XP, 2}, {XE, 2}}}),
    test::caseName);

TEST(StakeBoxesTest, SelectorsOutsideTheBoxesAreRejected) {
    StakeBoxes boxes;
    EXPECT_THROW(boxes.at(6), std::out_of_range);
    EXPECT_THROW(boxes.at(13), std::out_of_range);
    EXPECT_FALSE(StakeBoxes::isSelector(0));
    EXPECT_TRUE(StakeBoxes::isSelector(XP));
}

// 32 is red, passe and even; 15 is black, manque and odd. R, M and O are indented by three spaces
// while N, P and E start at the margin, and the second call gives the sides of 15 alone.
TEST(HistoryLinesTest, ThirtyTwoThenFifteen) {
    Engine engine;
    engine.spin(32, 1);
    EXPECT_EQ(historyLines(carnetRow(engine)), (HistoryLines{"   R", "P", "E"}));
    engine.spin(15, 1);
    EXPECT_EQ(historyLines(carnetRow(engine)), (HistoryLines{"N", "   M", "   O"}));
}

struct AlertCase {
    const char* name;
    std::vector<std::int32_t> spins;
    TableSettings settings;
    std::vector<std::string_view> messages;
};

VELTRIX_NAMED_CASES(StopAlertTest, AlertCase);

TEST_P(StopAlertTest, MessagesInOrder) {
    Engine engine;
    engine.selectProgression(Progression::IMBATTIBILE);
    for (std::int32_t n : GetParam().spins) engine.spin(n, GetParam().settings.rid);
    std::vector<std::string_view> messages;
    // Called once after all the spins, so the messages reflect the final balances and not each
    // spin that passed a limit.
    raiseStopAlerts(engine, GetParam().settings, [&](const StopAlert& alert) {
        // Each alert names its limit and its pair, and carries that pair's own message.
        const ChanceFamilyMember& member = CHANCE_FAMILY[alert.pair];
        EXPECT_EQ(alert.message, alert.kind == StopAlert::Kind::STOP_LOSE ? member.stopLoseMessage
                                                                          : member.stopWinMessage);
        messages.push_back(alert.message);
    });
    EXPECT_EQ(messages, GetParam().messages);
}

// Sets RID 2, which the worked spins below rely on. A limit of 0 is off: five units down with both
// limits at 0 raises nothing.
TableSettings limits(std::array<bool, CHANCE_PAIRS> chances, std::int32_t loss, std::int32_t win) {
    TableSettings settings;
    settings.rid = 2;
    settings.chances = chances;
    settings.stopLoss = loss;
    settings.stopWin = win;
    return settings;
}

// Under IMBATTIBILE (RID 2), 2 4 advise R, P and O at 1, and each zero then costs all three a
// unit. 19 (red, passe, odd) wins all three (banked: SITG 1); a second 19 advises N, M, E,
// which a third 19 loses: SIT -1 and SITG 1 in every pair.
const std::vector<std::int32_t> FIVE_DOWN{2, 4, 0, 0, 0, 0, 0};
// One zero fewer leaves the balance at -4, just short of the limit of 5.
const std::vector<std::int32_t> FOUR_DOWN{2, 4, 0, 0, 0, 0};
const std::vector<std::int32_t> ONE_UP_ONE_DOWN{2, 4, 19, 19, 19};

// Limits are inclusive: -5 meets a loss limit of 5 and -4 does not; a gain of 1 meets a win limit
// of 1 but not 2. With both limits at 1, a pair at SIT -1 and SITG 1 raises both alerts, and the
// losses of all pairs come before the first win.
INSTANTIATE_TEST_SUITE_P(
    Cases, StopAlertTest,
    ::testing::Values(
        AlertCase{"LimitsOffByDefault", FIVE_DOWN, limits({true, true, true}, 0, 0), {}},
        AlertCase{"LossEqualToTheLimit",
                  FIVE_DOWN,
                  limits({true, false, false}, 5, 0),
                  {"STOP LOSE ROUGE/NOIR !!!!"}},
        AlertCase{"LossBelowTheLimit", FOUR_DOWN, limits({true, false, false}, 5, 0), {}},
        AlertCase{"SwitchedOffPairsAreNotTested",
                  FIVE_DOWN,
                  limits({false, false, true}, 5, 0),
                  {"STOP LOSE EVEN/ODD!!!!"}},
        AlertCase{
            "AllLossesInPairOrder",
            FIVE_DOWN,
            limits({true, true, true}, 1, 0),
            {"STOP LOSE ROUGE/NOIR !!!!", "STOP LOSE PASSE/MANQUE !!!!", "STOP LOSE EVEN/ODD!!!!"}},
        AlertCase{
            "AllSixLossesFirstThenWins",
            ONE_UP_ONE_DOWN,
            limits({true, true, true}, 1, 1),
            {"STOP LOSE ROUGE/NOIR !!!!", "STOP LOSE PASSE/MANQUE !!!!", "STOP LOSE EVEN/ODD!!!!",
             "STOP WIN ROUGE/NOIR !!!!", "STOP WIN PASSE/MANQUE !!!!", "STOP WIN EVEN/ODD!!!!"}},
        AlertCase{
            "WinAboveTheLimitIsSilent", ONE_UP_ONE_DOWN, limits({true, true, true}, 0, 2), {}}),
    test::caseName);

}  // namespace
}  // namespace veltrix
