#include "obimartingala.h"

#include <algorithm>

namespace veltrix {

void MART::SETINITMART() {
    CN.SETCNCL();
    SC.SETVLINT(0);
    JT.SETVLINT(1);
}

void MART::SETPLUSMART() {
    step(JT.GETVLINT());
}

void MART::SETMINUSMART() {
    step(-JT.GETVLINT());
}

void MART::step(Amount scoreChange) {
    SC.SETVLINT(SC.GETVLINT() + scoreChange);
    CN.SETCN();
    // RID comes from a 1..13 track bar and MAX from the table settings; a record never given
    // them doubles at every step, up to the largest table maximum.
    const std::int64_t reduction = RID.GETVLINT() >= 1 ? RID.GETVLINT() : 1;
    const Amount ceiling = MAX.GETVLINT() >= TABLE_MAX_MIN ? MAX.GETVLINT() : TABLE_MAX_LIMIT;
    Amount stake = JT.GETVLINT();
    // The count is 1..INT32_MAX here, so a reduction past it never divides it, and one within it
    // fits 32 bits: a 32-bit division, where a 64-bit one takes up to three times as long.
    const auto steps = static_cast<std::uint32_t>(CN.GETCN());
    if (reduction <= steps && steps % static_cast<std::uint32_t>(reduction) == 0) {
        stake *= 2;  // stake <= 2^30: no overflow
    }
    // Also when not doubling, so that a lowered table maximum takes hold at this step.
    JT.SETVLINT(std::min(stake, ceiling));
}

}  // namespace veltrix
