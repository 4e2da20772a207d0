/*
 * Runs one spin through a plain SpinView&, so each call to the view is virtual; a refused spin
 * returns before the view hears of it.
 */
#include "spin_cycle.h"

namespace veltrix {

SpinOutcome runSpin(Engine& engine, std::int32_t n, const TableSettings& settings, SpinView& view) {
    const SpinOutcome outcome = engine.spin(n, settings.rid, settings.tableMax);
    if (outcome != SpinOutcome::ACCEPTED) return outcome;
    view.spinEntered(n);
    const SpinView::Extras& extras = view.extras();
    if (extras.carnetRow) {
        const CarnetRow row = carnetRow(engine);  // the ledgers' latest rows, read once
        view.carnetRowAdded(row);
        // Boxes are read off the row, so without carnetRow none are shown.
        if (extras.stakeBoxes) view.stakesShown(stakeAdvice(row, settings.chances));
    }
    raiseStopAlerts(engine, settings, [&view](const StopAlert& alert) { view.stopAlert(alert); });
    return outcome;
}

}  // namespace veltrix
