#pragma once
// The settings a spin reads from the table: the "Rid. Progressione" track bar, the chance
// switches of the options tab, the two stop limits and the table maximum. Defaults are the
// window's start state.

#include <array>
#include <cstdint>

#include "chance_family.h"
#include "engine.h"

namespace veltrix {

struct TableSettings {
    static constexpr std::int32_t LIMIT_MAX = 100;  // both stop limits run 0..100

    std::int32_t rid = Engine::START_RID;
    std::array<bool, CHANCE_PAIRS> chances{true, false, false};  // red/black only
    std::int32_t stopLoss = 0;                                   // 0 switches the test off
    std::int32_t stopWin = 0;
    Amount tableMax = TABLE_MAX_LIMIT;  // the largest stake advised, 1..2^30
    // A limit alerts when a pair first reaches it, and again only once it was left; off, every
    // spin at or past a limit alerts.
    bool alertOnce = false;
};

}  // namespace veltrix
