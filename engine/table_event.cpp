#include "table_event.h"

namespace veltrix {

namespace {

constexpr std::array<const char*, CHANCE_PAIRS> CHANCE_NAMES{"rn", "pm", "eo"};

}  // namespace

std::int32_t chanceMask(const std::array<bool, CHANCE_PAIRS>& chances) {
    std::int32_t mask = 0;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (chances[pair]) mask |= 1 << pair;
    }
    return mask;
}

std::array<bool, CHANCE_PAIRS> chancesOf(std::int32_t mask) {
    std::array<bool, CHANCE_PAIRS> chances{};
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) chances[pair] = (mask >> pair & 1) != 0;
    return chances;
}

std::string eventWord(const TableEvent& event) {
    using Kind = TableEvent::Kind;
    const std::string value = std::to_string(event.value);
    switch (event.kind) {
        case Kind::SPIN:
            return value;
        case Kind::RESET:
            return "reset";
        case Kind::IMBATTIBILE:
            return "imbattibile";
        case Kind::MARTINGALA:
            return "martingala";
        case Kind::RID:
            return "rid=" + value;
        case Kind::CHANCES: {
            // Commas separate tokens, so the pairs are joined with '+'.
            std::string list;
            for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
                if ((event.value >> pair & 1) == 0) continue;
                if (!list.empty()) list += '+';
                list += CHANCE_NAMES[pair];
            }
            return "chances=" + (list.empty() ? std::string("none") : list);
        }
        case Kind::STOP_LOSS:
            return "stop-loss=" + value;
        case Kind::STOP_WIN:
            return "stop-win=" + value;
        case Kind::TABLE_MAX:
            return "table-max=" + value;
        case Kind::ALERT_ONCE:
            return event.value != 0 ? "alert-once=on" : "alert-once=off";
    }
    return {};
}

std::vector<TableEvent> settingEvents(Progression progression, const TableSettings& settings) {
    using Kind = TableEvent::Kind;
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
