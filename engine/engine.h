#pragma once
// Engine: everything the betting core keeps from one spin to the next, in one object. A Table
// (table.h) owns the engine of a session and drives it through the spin cycle (spin_cycle.h);
// the window and veltrix-replay only ever reach it through a Table. A test builds a fresh one.
//
//   spin(n, rid, tableMax) -> SETINIT (rid and table maximum into the ledgers and ladders)
//                -> rout.SETALL(n)
//                -> SETSYSXX, SETSYSPM, SETSYSEO   for n in 1..36
//                -> ZEROS, ZEROSPM, ZEROSEO         for n = 0
//                -> one more carnet row
//
// After a spin the ledgers TBRN, TBPM, TBEO hold, at their count MCN: the outcome letter CHX,
// the advised side MMP and stake MMT; SIT is the open balance and SITG the banked gain.

#include <cstdint>

#include "chance_system.h"
#include "martingale_ladder.h"
#include "obibase.h"
#include "rout.h"

namespace veltrix {

enum class SpinOutcome {
    ACCEPTED,
    // The carnet holds CARNET_CAPACITY spins since start or RESET; nothing was changed.
    CARNET_FULL,
};

class Engine {
  public:
    static constexpr std::int32_t CARNET_CAPACITY = 9998;
    static constexpr std::int32_t RID_MIN = 1;
    static constexpr std::int32_t RID_MAX = 13;
    static constexpr std::int32_t START_RID = 1;  // the track bar's position at start-up

    // The start state of the window: wheel tables filled, MARTINGALA in all three ledgers.
    Engine();
    // A checkpoint: the whole state of `other`, its systems wired to the copy's own wheel and
    // ladders. A running engine is never assigned over: the systems hold references into it.
    Engine(const Engine& other);
    Engine& operator=(const Engine&) = delete;

    // One spin n (0..36) with the track bar at rid (1..13) and stakes capped at tableMax
    // (1..2^30). Throws std::out_of_range, before changing anything, when n, rid or tableMax
    // is outside its range.
    SpinOutcome spin(std::int32_t n, std::int32_t rid, Amount tableMax = TABLE_MAX_LIMIT);
    // spin() for a caller that has already checked n, rid and tableMax: a Table, whose settings
    // and spins are checked as they come. Values out of range give meaningless advice, never a
    // read or write out of bounds. Eight instructions a spin fewer.
    SpinOutcome spinInRange(std::int32_t n, std::int32_t rid, Amount tableMax);

    // The engine's part of the menu command RESET: ledger counts, banked totals, carnet rows.
    void RESET();
    // The engine's part of IMBATTIBILE / MARTINGALA: SELPR in all three ledgers. Returns the
    // track-bar position that goes with the progression (5 or 1); it applies from the next spin.
    std::int32_t selectProgression(Progression progression);
    // The track-bar position that goes with a progression.
    static constexpr std::int32_t ridOf(Progression progression) {
        return progression == Progression::IMBATTIBILE ? 5 : 1;
    }

    Progression progression() const { return static_cast<Progression>(TBRN.SELPR.GETVLINT()); }
    std::int32_t carnetRows() const { return YT.GETCN(); }
    const Rout& wheel() const { return rout; }
    const ChanceSystem& system(ChancePair pair) const { return *systems_[pair]; }

    std::string_view GETCHXRN() const { return mysysxx.GETCHX(); }
    std::string_view GETCHXPM() const { return syspm.GETCHX(); }
    std::string_view GETCHXEO() const { return syseo.GETCHX(); }

  private:
    Rout rout;
    MartingaleLadder martrn, martpm, marteo;
    ChanceSystem mysysxx{CHANCE_FAMILY[RED_BLACK], rout, martrn};
    ChanceSystem syspm{CHANCE_FAMILY[PASSE_MANQUE], rout, martpm};
    ChanceSystem syseo{CHANCE_FAMILY[EVEN_ODD], rout, marteo};
    std::array<ChanceSystem*, CHANCE_PAIRS> systems_{&mysysxx, &syspm, &syseo};
    DIVERS YT;  // counter: carnet rows written since start or RESET
    // What SETINIT last stored in the ledgers and ladders; 0 before the first spin.
    std::int32_t ridInForce_ = 0;
    Amount tableMaxInForce_ = 0;

    // The steps of spin(): only a whole spin may change the systems.
    void SETINIT(std::int32_t P, Amount tableMax);
    void SETSYSXX(std::int32_t V) { mysysxx.SETSYS(V); }
    void SETSYSPM(std::int32_t V) { syspm.SETSYS(V); }
    void SETSYSEO(std::int32_t V) { syseo.SETSYS(V); }
    void ZEROS(std::int32_t V) { mysysxx.ZEROS(V); }
    void ZEROSPM(std::int32_t V) { syspm.ZEROS(V); }
    void ZEROSEO(std::int32_t V) { syseo.ZEROS(V); }

  public:
    // The published names of the family tables, for reading: every change goes through the
    // engine's commands.
    const BASE& TBRN = mysysxx.TB;
    const BASE& TBPM = syspm.TB;
    const BASE& TBEO = syseo.TB;
    const DIVERS& FGIN = mysysxx.FGIN;
    const DIVERS& FGINPM = syspm.FGIN;
    const DIVERS& FGINEO = syseo.FGIN;
    const DIVERS& RNMRJT = martrn.MRJT();
    const DIVERS& RNMRSC = martrn.MRSC();
    const DIVERS& RNMRRID = martrn.MRRID();
    const DIVERS& RNMRTG = martrn.MRTG();
    const DIVERS& PMMRJT = martpm.MRJT();
    const DIVERS& PMMRSC = martpm.MRSC();
    const DIVERS& PMMRRID = martpm.MRRID();
    const DIVERS& PMMRTG = martpm.MRTG();
    const DIVERS& EOMRJT = marteo.MRJT();
    const DIVERS& EOMRSC = marteo.MRSC();
    const DIVERS& EOMRRID = marteo.MRRID();
    const DIVERS& EOMRTG = marteo.MRTG();
};

}  // namespace veltrix
