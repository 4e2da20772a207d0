#pragma once
// MART (the martingale record): one martingale ladder's record. The stake JT doubles after every
// RID-th step of the cycle, win or loss, but never past the table maximum MAX; SC is the cycle's
// net score.

#include <cstdint>

#include "amounts.h"
#include "divobj.h"

namespace veltrix {

struct MART {
    DIVERS CN;   // counter: steps taken in the current cycle
    DIVERS JT;   // VLINT: stake of the next bet
    DIVERS SC;   // VLINT: net score of the cycle
    DIVERS RID;  // VLINT: reduction, 1..13
    DIVERS MAX;  // VLINT: the table maximum, 1..2^30

    void SETINITMART();
    void SETPLUSMART();   // the bet just settled was won
    void SETMINUSMART();  // the bet just settled was lost

  private:
    void step(Amount scoreChange);
};

}  // namespace veltrix
