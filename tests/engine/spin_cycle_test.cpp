/*
 * Runs whole spins through runSpin and checks which view callbacks fire and in what order. A
 * recording view turns each callback into a short text, so a test can compare the full sequence:
 * the number, the carnet row, the stakes, then a stop alert if a limit is reached. The engine
 * keeps its state between spins, which is why alerts depend on the earlier numbers.
 */
#include "spin_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrix {
namespace {

// Records what the front end is told, in order, as short texts.
class RecordingView : public SpinView {
  public:
    using SpinView::SpinView;
    std::vector<std::string> events;

    void spinEntered(std::int32_t n) override { events.push_back("spin " + std::to_string(n)); }
    void carnetRowAdded(const CarnetRow& row) override { events.push_back("row " + row.cell(0)); }
    void stakesShown(const StakeBoxes& boxes) override {
        std::string lit;
        // Only boxes with a bet advised are listed, in rising selector order, so a spin without
        // advice leaves the bare text "stakes".
        for (std::int32_t selector = XR; selector <= XP; ++selector) {
            if (boxes.at(selector).advised) lit += " Edit" + std::to_string(selector);
        }
        events.push_back("stakes" + lit);
    }
    void stopAlert(const StopAlert& alert) override {
        // The message is copied into a string of its own, so the event doesn't depend on the alert
        // after the call.
        events.push_back((alert.kind == StopAlert::Kind::STOP_LOSE ? "lose: " : "win: ") +
                         std::string(alert.message));
    }
};

TEST(SpinCycleTest, NonZeroSpinReachesEveryStepInOrder) {
    Engine engine;
    RecordingView view;
    TableSettings settings;
    settings.stopWin = 1;
    settings.stopLoss = 1;
    // The first spin advises nothing and the second lights Edit7. The third loses that bet, which
    // reaches the stop loss of 1.
    runSpin(engine, 2, settings, view);
    runSpin(engine, 4, settings, view);
    runSpin(engine, 6, settings, view);  // R lost: SIT -1
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"spin 2", "row 1", "stakes", "spin 4", "row 2",
                                        "stakes Edit7", "spin 6", "row 3", "stakes Edit7",
                                        "lose: STOP LOSE ROUGE/NOIR !!!!"}));
}

// A view is told only what it shows; the alerts reach every view, row or no row.
TEST(SpinCycleTest, EachViewIsToldWhatItShowsAndEveryAlert) {
    struct Case {
        SpinView::Extras extras;
        std::vector<std::string> events;
    };
    const std::string lose = "lose: STOP LOSE ROUGE/NOIR !!!!";
    // NO_ROW drops the stakes as well as the row, and ROW_ONLY drops just the stakes.
    const std::vector<Case> cases{
        {SpinView::ROW_ONLY, {"spin 2", "row 1", "spin 4", "row 2", "spin 6", "row 3", lose}},
        {SpinView::NO_ROW, {"spin 2", "spin 4", "spin 6", lose}},
        {{true, true},
         {"spin 2", "row 1", "stakes", "spin 4", "row 2", "stakes Edit7", "spin 6", "row 3",
          "stakes Edit7", lose}},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, since bets left from the previous one would change the
        // rows and alerts.
        Engine engine;
        RecordingView view(c.extras);
        TableSettings settings;
        settings.stopLoss = 1;
        for (std::int32_t n : {2, 4, 6}) runSpin(engine, n, settings, view);
        EXPECT_EQ(view.events, c.events);
    }
}

TEST(SpinCycleTest, ZeroShowsItsRowAndStakes) {
    Engine engine;
    RecordingView view;
    runSpin(engine, 0, TableSettings{}, view);
    EXPECT_EQ(view.events, (std::vector<std::string>{"spin 0", "row 1", "stakes"}));
}

TEST(SpinCycleTest, RefusedSpinReachesNoView) {
    Engine engine;
    RecordingView quiet;
    // Fills the carnet through a separate view, so that the second view can only hold events from
    // the refused spin.
    for (std::int32_t i = 0; i < Engine::CARNET_CAPACITY; ++i)
        runSpin(engine, 5, TableSettings{}, quiet);
    RecordingView view;
    EXPECT_EQ(runSpin(engine, 5, TableSettings{}, view), SpinOutcome::CARNET_FULL);
    EXPECT_TRUE(view.events.empty());
}

TEST(SpinCycleTest, TheTrackBarOfEachSpinIsTheOneThatCounts) {
    Engine engine;
    RecordingView view;
    TableSettings settings;
    settings.rid = 4;
    runSpin(engine, 1, settings, view);
    settings.rid = 9;
    runSpin(engine, 0, settings, view);
    // The spin with 9 was a zero, so the new setting must reach both the TBEO ledger and the
    // ladder's reduction on a zero too.
    EXPECT_EQ(engine.TBEO.GETPNX(), 9);
    EXPECT_EQ(engine.EOMRRID.GETVLINT(), 9);
}

}  // namespace
}  // namespace veltrix
