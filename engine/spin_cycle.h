#pragma once
// The spin cycle: the one road every spin takes, from a number key, "RND" or a permanence
// file. It runs the engine, then tells the caller's view, in the window's order: the spin, the
// carnet row, the stake boxes, the stop alerts. Table runs it for every front end; the window's
// lists and chart are not told here, they read Table::spins() afterwards.

#include <concepts>
#include <cstdint>
#include <string_view>

#include "advice.h"
#include "carnet.h"
#include "engine.h"
#include "table_settings.h"

namespace veltrix {

class SpinView {
  public:
    // What a view shows besides the number and the alerts. The cycle makes the carnet row, and
    // the stake boxes read off it, only for a view that shows them: the quiet replays of undo
    // take the row alone, and veltrix-replay, which writes its CSV line off the engine, and
    // --sweep, which reads its figures off it, not even that.
    struct Extras {
        bool stakeBoxes = true;
        bool carnetRow = true;
    };
    static constexpr Extras ROW_ONLY{false, true};
    static constexpr Extras NO_ROW{false, false};

    SpinView() = default;
    explicit SpinView(Extras extras) : extras_(extras) {}
    virtual ~SpinView() = default;
    const Extras& extras() const { return extras_; }

    // After the engine has run the spin: a view without the row reads the engine here.
    virtual void spinEntered(std::int32_t /*n*/) {}
    virtual void carnetRowAdded(const CarnetRow& /*row*/) {}
    virtual void stakesShown(const StakeBoxes& /*boxes*/) {}
    // Called once per alert, in order; the window waits here on a modal box.
    virtual void stopAlert(const StopAlert& /*alert*/) {}
    // A table set to reset a full carnet has just applied that RESET; the spin follows.
    virtual void carnetResetWhenFull() {}

  private:
    Extras extras_;
};

// One spin through the whole cycle. A refused spin (CARNET_FULL) reaches no view. A template
// so that Table's own view, a final class, is called directly and inlined: two virtual calls a
// spin fewer than through SpinView& (BM_SpinCycleWithCsvRow, bench/instructions.sh).
// Precondition: n is 0..36 and the settings are in range, as a Table checks them.
template <std::derived_from<SpinView> View>
SpinOutcome runSpin(Engine& engine, std::int32_t n, const TableSettings& settings, View& view) {
    const SpinOutcome outcome = engine.spinInRange(n, settings.rid, settings.tableMax);
    if (outcome != SpinOutcome::ACCEPTED) return outcome;
    view.spinEntered(n);
    const SpinView::Extras& extras = view.extras();
    if (extras.carnetRow) {
        const CarnetRow row = carnetRow(engine);  // the ledgers' latest rows, read once
        view.carnetRowAdded(row);
        if (extras.stakeBoxes) view.stakesShown(stakeAdvice(row, settings.chances));
    }
    raiseStopAlerts(engine, settings, [&view](const StopAlert& alert) { view.stopAlert(alert); });
    return outcome;
}

}  // namespace veltrix
