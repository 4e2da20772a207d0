#pragma once
// BASE: the ledger of one chance pair. Each scalar cell is a DIVERS of which one slot is used;
// the per-spin cells are the columns of the ledger's rows (ledger_column.h), indexed by the
// ledger's spin count (the counter of MCN), so row i holds what was recorded while the count
// was i. Only the cells the systems use are kept.

#include <cstdint>

#include "amounts.h"
#include "divobj.h"
#include "ledger_column.h"

namespace veltrix {

// SELPR values: the stake progression in force.
enum class Progression : std::int32_t { IMBATTIBILE = 1, MARTINGALA = 2 };

// The scalar cells of a ledger.
struct LedgerCells {
    DIVERS MCN;        // counter: non-zero spins since start or RESET; the current row
    LetterCell COMMS;  // VLSTR: the pattern reader's verdict for the current spin
    DIVERS SIT;        // VLINT: balance of the open cycle, 0 or below once settled
    DIVERS SITG;       // VLINT: banked gain
    DIVERS FG;         // VLBOOL: the last settled bet was won
    DIVERS PNX;        // VLINT: "Rid. Progressione", 1..13, stored before every spin
    DIVERS TMAX;       // VLINT: the table maximum, 1..2^30, stored before every spin
    DIVERS SELPR;      // VLINT: the Progression in force
    DIVERS FGMRT;      // VLBOOL: start the martingale ladder afresh at the next stake
};

struct BASE : LedgerCells {
    BASE() = default;
    // A copy, as part of an engine's checkpoint: its columns read its own rows.
    BASE(const BASE& other) : LedgerCells(other), ROWS(other.ROWS) {}
    BASE& operator=(const BASE&) = delete;

    LedgerRows ROWS;                              // written by the systems, a whole row a spin
    AmountColumn<&LedgerRow::perm> PRM{ROWS};     // VLAINT[row]: the number of that spin
    LetterColumn<&LedgerRow::outcome> CHX{ROWS};  // VLASTR[row]: its outcome letter in this pair
    LetterColumn<&LedgerRow::advised> MMP{ROWS};  // VLASTR[row]: side advised, empty for none
    AmountColumn<&LedgerRow::stake> MMT{ROWS};    // VLAINT[row]: stake of that advice, 0 for none

    void SETPNX(std::int32_t V) { PNX.SETVLINT(V); }
    std::int64_t GETPNX() const { return PNX.GETVLINT(); }
    void SETTMAX(Amount V) { TMAX.SETVLINT(V); }
    // A ledger never given a table maximum allows the largest one.
    Amount GETTMAX() const {
        return TMAX.GETVLINT() >= TABLE_MAX_MIN ? TMAX.GETVLINT() : TABLE_MAX_LIMIT;
    }
    // The IMBATTIBILE stake for balance V: 1 when not in deficit, else the deficit divided by
    // PNX, rounded half to even, plus 1. Exact at any 64-bit deficit; the table maximum is
    // applied by the caller.
    Amount GETPN(Amount V) const;
};

}  // namespace veltrix
