#include "obimartingala.h"

#include "amounts.h"

namespace veltrix {

void _MART::SETINITMART() {
    CN.SETCNCL();
    SC.SETVLINT(0);
    JT.SETVLINT(1);
}

void _MART::SETPLUSMART() {
    step(JT.GETVLINT());
}

void _MART::SETMINUSMART() {
    step(subSat(0, JT.GETVLINT()));
}

void _MART::step(std::int32_t scoreChange) {
    SC.SETVLINT(addSat(SC.GETVLINT(), scoreChange));
    CN.SETCN();
    // RID comes from a 1..13 track bar; a record never given one doubles at every step.
    const std::int32_t reduction = RID.GETVLINT() >= 1 ? RID.GETVLINT() : 1;
    const std::int32_t stake = JT.GETVLINT();
    if (CN.GETCN() % reduction == 0 && stake < STAKE_CEILING) JT.SETVLINT(stake * 2);
}

}  // namespace veltrix
