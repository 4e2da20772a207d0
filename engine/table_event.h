#pragma once
// One thing a player does at the table: a spin, a menu command, or a change of a setting. A
// session is the list of these in order, and each has a word of veltrix-replay's input, so a
// session saved as text replays exactly.

#include <array>
#include <cstdint>
#include <vector>

#include "chance_family.h"
#include "obibase.h"
#include "table_settings.h"

namespace veltrix {

struct TableEvent {
    enum class Kind : std::uint8_t {
        SPIN,         // value: the number, 0..36
        RESET,        // the menu command RESET
        IMBATTIBILE,  // the progression menu, with its track-bar position 5
        MARTINGALA,   // the same, track bar 1
        RID,          // value: the "Rid. Progressione" track bar, 1..13
        CHANCES,      // value: the chance switches, bit p for pair p
        STOP_LOSS,    // value: 0..100, 0 is off
        STOP_WIN,     // value: 0..100, 0 is off
        TABLE_MAX,    // value: 1..2^30
        ALERT_ONCE,   // value: 1 on, 0 off
    };
    Kind kind = Kind::SPIN;
    std::int32_t value = 0;

    friend bool operator==(const TableEvent&, const TableEvent&) = default;
};

// Spins and RESETs make the carnet; the other events change settings.
inline bool changesSetting(TableEvent::Kind kind) {
    return kind != TableEvent::Kind::SPIN && kind != TableEvent::Kind::RESET &&
           kind != TableEvent::Kind::IMBATTIBILE && kind != TableEvent::Kind::MARTINGALA;
}

std::int32_t chanceMask(const std::array<bool, CHANCE_PAIRS>& chances);
std::array<bool, CHANCE_PAIRS> chancesOf(std::int32_t mask);

// The events that set any table to `progression` and `settings`, whatever it was set to
// before: the progression first, since it moves the track bar, then every setting.
std::vector<TableEvent> settingEvents(Progression progression, const TableSettings& settings);

}  // namespace veltrix
