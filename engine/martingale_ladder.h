#pragma once
// One martingale ladder unit (martrn, martpm, marteo are three instances of this). The unit
// works on its private record and publishes what others need: the stake MRJT and score MRSC
// after every operation; the reduction MRRID and the table maximum MRMAX are its inputs, and
// the banked total MRTG belongs to the stake progression, which grows it when a cycle closes.
//
// The published stake and score, and the inputs, are the record's own cells, not copies made
// around every operation: nothing but the operations writes the record's stake and score, and
// nothing but the operations reads its inputs, so a copy would always hold the same values
// (about 10 instructions a spin saved).

#include "obimartingala.h"

namespace veltrix {

class MartingaleLadder {
  public:
    const DIVERS& MRJT() const { return TBMR.JT; }  // published stake
    const DIVERS& MRSC() const { return TBMR.SC; }  // published cycle score
    DIVERS& MRRID() { return TBMR.RID; }            // reduction input, 1..13
    const DIVERS& MRRID() const { return TBMR.RID; }
    DIVERS& MRMAX() { return TBMR.MAX; }  // table-maximum input, 1..2^30
    const DIVERS& MRMAX() const { return TBMR.MAX; }
    DIVERS& MRTG() { return MRTG_; }  // banked total since start or RESET
    const DIVERS& MRTG() const { return MRTG_; }

    void SETINMART() { TBMR.SETINITMART(); }
    void SETPLMART() { TBMR.SETPLUSMART(); }
    void SETMNMART() { TBMR.SETMINUSMART(); }

  private:
    MART TBMR;  // RNTBMR / PMTBMR / EOTBMR: written only through the operations and inputs
    DIVERS MRTG_;
};

}  // namespace veltrix
