#pragma once
// One chance system: mysysxx (red/black), syspm (passe/manque) and syseo (even/odd) are three
// instances of this class, told apart only by their row of the family table. It bets against
// runs: after each non-zero spin it settles the bet it had advised, then advises the opposite
// of a letter that has just repeated, staking by IMBATTIBILE or by its martingale ladder.
//
// Per spin:  SETSYS(n) -> record letter -> SET01 (first spin of a cycle)
//                                        or WRANGLER -> SET02 (settle) -> SET03 (advise)
//            ZEROS(0)  -> the pending bet loses its stake and stays advised

#include <array>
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
          current_(state.current_),
          lastSettlement_(state.lastSettlement_),
          net_(state.net_),
          turnover_(state.turnover_) {}
    ChanceSystem(const ChanceSystem&) = delete;
    ChanceSystem& operator=(const ChanceSystem&) = delete;

    BASE TB;      // the ledger: TBRN / TBPM / TBEO
    DIVERS FGIN;  // VLINT: pattern reader state, FGIN / FGINPM / FGINEO

    void SETSYS(std::int32_t V);      // SETSYSXX / SETSYSPM / SETSYSEO: a spin 1..36
    void ZEROS(std::int32_t V);       // ZEROS / ZEROSPM / ZEROSEO: a zero
    void RESET();                     // new books: the ledger count starts again
    std::string_view GETCHX() const;  // GETCHXRN / GETCHXPM / GETCHXEO

    // The ledger's current row (PRM, CHX, MMP and MMT at the count MCN), built during the spin
    // and written to the ledger whole: the next spin settles its advice and the carnet shows it
    // without reading the ledger back. Zeros everywhere before the first row of the books.
    using CurrentRow = LedgerRow;
    const CurrentRow& currentRow() const { return current_; }
    // What the carnet shows as MS and MG, and the stop limits test: the open cycle's balance
    // (SIT) and the banked gain (SITG).
    Amount balance() const { return TB.SIT.GETVLINT(); }
    Amount gain() const { return TB.SITG.GETVLINT(); }

    const ChanceFamilyMember& member() const { return member_; }
    Settlement lastSettlement() const { return lastSettlement_; }
    // The player's real result: every settled bet since the system was built, +stake won,
    // -stake lost or taken by a zero. Unlike SIT and SITG, these never jump when the
    // progression changes or a RESET starts new books.
    Amount net() const { return net_; }
    Amount turnover() const { return turnover_; }

  private:
    std::int32_t CN() const { return TB.MCN.GETCN(); }
    // This pair's letter of the latest spin of the wheel history, 0 before the first. The wheel
    // records only this pair's letters under its label, so every letter the system handles
    // (outcome, verdict, advised side) is 0 or one of the two, and "a letter" is simply "not 0".
    char latestLetter() const { return wheel_.latest(history_); }
    // The text of a letter of this pair; the empty text for anything else.
    std::string_view textOf(char letter) const;

    // Each step gets the spin's row, outcome letter and verdict from SETSYS instead of reading
    // them back from the ledger. The pattern reader returns the verdict it writes to COMMS.
    char WRANGLER(std::int32_t row, char outcome);
    char giveUpReading();
    char verdict(char letter);
    // The pair's letter that is not `letter`, one of the two. Looked up rather than tested: the
    // verdict it answers changes at random from spin to spin.
    char otherLetter(char letter) const { return letters_[letter == letters_[0] ? 1 : 0]; }

    void SET01();
    void SET02(char outcome);
    void SET03(char verdict);
    char SETMMP(char verdict);
    void SETMMT();
    void copyLadderToLedger();
    void recordSide(char side) { current_.advised = side; }
    void recordStake(Amount stake) { current_.stake = stake; }
    void settle(Settlement settlement, Amount stake);

    const ChanceFamilyMember& member_;
    const Rout& wheel_;
    MartingaleLadder& ladder_;
    // The member's letters and history, kept at hand: they are read several times a spin.
    std::array<char, 2> letters_{member_.first.letter.front(), member_.second.letter.front()};
    Label history_ = member_.history;
    CurrentRow current_;
    Settlement lastSettlement_ = Settlement::NONE;
    Amount net_ = 0;
    Amount turnover_ = 0;
};

}  // namespace veltrix
