#include "spin_cycle.h"

namespace veltrix {

SpinOutcome runSpin(Engine& engine, std::int32_t n, const TableSettings& settings, SpinView& view) {
    const SpinOutcome outcome = engine.spin(n, settings.rid);
    if (outcome != SpinOutcome::ACCEPTED) return outcome;
    view.spinEntered(n);
    if (n != 0) view.historyExtended(historyLines(engine));
    view.carnetRowAdded(carnetRow(engine));
    view.stakesShown(stakeAdvice(engine, settings.chances));
    for (const StopAlert& alert : stopAlerts(engine, settings)) view.stopAlert(alert);
    return outcome;
}

}  // namespace veltrix
