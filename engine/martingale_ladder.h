#pragma once
// One martingale ladder unit (martrn, martpm, marteo are three instances of this). The unit
// works on its private record and publishes what others need in single-value cells: the stake
// MRJT and score MRSC after every operation; the reduction MRRID and the table maximum MRMAX
// are its inputs, and the banked total MRTG belongs to the stake progression, which grows it
// when a cycle closes.

#include "obimartingala.h"

namespace veltrix {

class MartingaleLadder {
  public:
    DIVERS MRJT;   // published stake
    DIVERS MRSC;   // published cycle score
    DIVERS MRRID;  // reduction input, written before every spin
    DIVERS MRMAX;  // table-maximum input, written before every spin
    DIVERS MRTG;   // banked total since start or RESET

    void SETINMART() { run(&MART::SETINITMART); }
    void SETPLMART() { run(&MART::SETPLUSMART); }
    void SETMNMART() { run(&MART::SETMINUSMART); }

  private:
    void run(void (MART::*operation)()) {
        TBMR.RID.SETVLINT(MRRID.GETVLINT());
        TBMR.MAX.SETVLINT(MRMAX.GETVLINT());
        (TBMR.*operation)();
        MRJT.SETVLINT(TBMR.JT.GETVLINT());
        MRSC.SETVLINT(TBMR.SC.GETVLINT());
    }

    MART TBMR;  // RNTBMR / PMTBMR / EOTBMR: read and written only through the operations
};

}  // namespace veltrix
