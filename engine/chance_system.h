#pragma once
// One chance system: mysysxx (red/black), syspm (passe/manque) and syseo (even/odd) are three
// instances of this class, told apart only by their row of the family table. It bets against
// runs: after each non-zero spin it settles the bet it had advised, then advises the opposite
// of a letter that has just repeated, staking by IMBATTIBILE or by its martingale ladder.
//
// Per spin:  SETSYS(n) -> record letter -> SET01 (first spin of a cycle)
//                                        or WRANGLER -> SET02 (settle) -> SET03 (advise)
//            ZEROS(0)  -> the pending bet loses its stake and stays advised

#include <cstdint>
#include <string_view>

#include "chance_family.h"
#include "martingale_ladder.h"
#include "obibase.h"
#include "rout.h"

namespace veltrix {

// What the latest spin did to the bet this system had pending.
enum class Settlement { NONE, WON, LOST, ZERO_LOSS };

class ChanceSystem {
  public:
    ChanceSystem(const ChanceFamilyMember& member, const Rout& wheel, MartingaleLadder& ladder)
        : member_(member), wheel_(wheel), ladder_(ladder) {}
    // A copy of `state`'s books, wired to the wheel and ladder of the engine that holds it: a
    // checkpoint of a whole engine for undo.
    ChanceSystem(const ChanceSystem& state, const Rout& wheel, MartingaleLadder& ladder)
        : TB(state.TB),
          FGIN(state.FGIN),
          member_(state.member_),
          wheel_(wheel),
          ladder_(ladder),
          lastSettlement_(state.lastSettlement_),
          net_(state.net_),
          turnover_(state.turnover_) {}
    ChanceSystem(const ChanceSystem&) = delete;
    ChanceSystem& operator=(const ChanceSystem&) = delete;

    BASE TB;      // the ledger: TBRN / TBPM / TBEO
    DIVERS FGIN;  // VLINT: pattern reader state, FGIN / FGINPM / FGINEO

    void SETSYS(std::int32_t V);      // SETSYSXX / SETSYSPM / SETSYSEO: a spin 1..36
    void ZEROS(std::int32_t V);       // ZEROS / ZEROSPM / ZEROSEO: a zero
    std::string_view GETCHX() const;  // GETCHXRN / GETCHXPM / GETCHXEO

    const ChanceFamilyMember& member() const { return member_; }
    Settlement lastSettlement() const { return lastSettlement_; }
    // The player's real result: every settled bet since the system was built, +stake won,
    // -stake lost or taken by a zero. Unlike SIT and SITG, these never jump when the
    // progression changes or a RESET starts new books.
    Amount net() const { return net_; }
    Amount turnover() const { return turnover_; }

  private:
    std::int32_t CN() const { return TB.MCN.GETCN(); }
    char first() const { return member_.first.letter.front(); }
    char second() const { return member_.second.letter.front(); }
    // No side's letter is 0, so 0 (none) is no pair letter. Bitwise on purpose: branch-free.
    bool isPairLetter(char letter) const {
        return static_cast<int>(letter == first()) | static_cast<int>(letter == second());
    }
    // This pair's letter of the IX-th spin of the wheel history, 0 for none.
    char historyLetter(std::int64_t IX) const { return wheel_.code(member_.history, IX); }
    char ledgerLetter(const DIVERS& cell, std::int32_t row) const { return cell.VLASTR_CHAR(row); }
    // The letter itself when it is one of this pair's, else 0.
    char pairLetter(char letter) const { return letterIf(isPairLetter(letter), letter); }
    // The text of a letter of this pair; the empty text for anything else.
    std::string_view textOf(char letter) const;

    void WRANGLER();
    void SETINIT();
    void GETRN3();
    void GETRN4();
    void GETRN5();
    // COMMS := the letter whose run the ledger's latest outcome rows spell, else empty.
    template <std::size_t RUN_LENGTH>
    void readRunInLedger(std::string_view ChanceSide::*run);

    void SET01();
    void SET02();
    void SET03();
    void SETMMP();
    void SETMMT();
    void copyLadderToLedger();
    void settle(Settlement settlement, Amount stake);

    const ChanceFamilyMember& member_;
    const Rout& wheel_;
    MartingaleLadder& ladder_;
    Settlement lastSettlement_ = Settlement::NONE;
    Amount net_ = 0;
    Amount turnover_ = 0;
};

}  // namespace veltrix
