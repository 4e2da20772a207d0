#pragma once
// _MART: one martingale ladder's record. The stake JT doubles after every RID-th step of the
// cycle, win or loss; SC is the cycle's net score. Amounts saturate, and the stake stops
// doubling at 2^30, the last power of two that a signed 32-bit stake can hold.

#include <cstdint>

#include "divobj.h"

namespace veltrix {

inline constexpr std::int32_t STAKE_CEILING = std::int32_t{1} << 30;

struct _MART {
    DIVERS CN;   // counter: steps taken in the current cycle
    DIVERS JT;   // VLINT: stake of the next bet
    DIVERS SC;   // VLINT: net score of the cycle
    DIVERS RID;  // VLINT: reduction, 1..13

    void SETINITMART();
    void SETPLUSMART();   // the bet just settled was won
    void SETMINUSMART();  // the bet just settled was lost

  private:
    void step(std::int32_t scoreChange);
};

}  // namespace veltrix
