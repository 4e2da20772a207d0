/*
 * Turns a progression and settings into log events, with the chance switches packed into one
 * integer and unpacked again.
 */
#include "table_event.h"

namespace veltrix {

std::int32_t chanceMask(const std::array<bool, CHANCE_PAIRS>& chances) {
    std::int32_t mask = 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        // Switches {true, false, true} give 1 | 4 = 5.
        if (chances[pair]) mask |= 1 << pair;
    }
    return mask;
}

std::array<bool, CHANCE_PAIRS> chancesOf(std::int32_t mask) {
    std::array<bool, CHANCE_PAIRS> chances{};
    // Shifts before masking, so 5 gives back pairs 0 and 2; bits beyond the last pair are ignored.
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) chances[pair] = (mask >> pair & 1) != 0;
    return chances;
}

std::vector<TableEvent> settingEvents(Progression progression, const TableSettings& settings) {
    using Kind = TableEvent::Kind;
    // The cast loses nothing while tableMax stays within 2^30.
    return {
        {progression == Progression::IMBATTIBILE ? Kind::IMBATTIBILE : Kind::MARTINGALA, 0},
        {Kind::RID, settings.rid},
        {Kind::CHANCES, chanceMask(settings.chances)},
        {Kind::STOP_LOSS, settings.stopLoss},
        {Kind::STOP_WIN, settings.stopWin},
        {Kind::TABLE_MAX, static_cast<std::int32_t>(settings.tableMax)},
        {Kind::ALERT_ONCE, settings.alertOnce ? 1 : 0},
    };
}

}  // namespace veltrix
