/*
 * Runs one spin through the shared wheel, the three chance systems and their ladders, and counts
 * it as a carnet row. The public entry checks its arguments and hands over to the unchecked path,
 * which does the work. Systems keep references to the wheel and ladders beside them, so copying an
 * engine means rewiring them.
 */
#include "engine.h"

#include <stdexcept>
#include <string>

namespace veltrix {

Engine::Engine() {
    rout.SETTBNN();
    rout.SETTBRR();
    selectProgression(Progression::MARTINGALA);
}

// systems_ and the public reference members are left out of the list on purpose: their default
// initialisers run here too and bind to this copy's members, not to those of `other`.
Engine::Engine(const Engine& other)
    : rout(other.rout),
      martrn(other.martrn),
      martpm(other.martpm),
      marteo(other.marteo),
      mysysxx(other.mysysxx, rout, martrn),
      syspm(other.syspm, rout, martpm),
      syseo(other.syseo, rout, marteo),
      YT(other.YT),
      ridInForce_(other.ridInForce_),
      tableMaxInForce_(other.tableMaxInForce_) {}

SpinOutcome Engine::spin(std::int32_t n, std::int32_t rid, Amount tableMax) {
    if (n < 0 || n > WHEEL_MAX) {
        throw std::out_of_range("spin " + std::to_string(n) +
                                " is not a number of the wheel (0..36)");
    }
    if (rid < RID_MIN || rid > RID_MAX) {
        throw std::out_of_range("Rid. Progressione " + std::to_string(rid) + " is outside 1..13");
    }
    if (tableMax < TABLE_MAX_MIN || tableMax > TABLE_MAX_LIMIT) {
        throw std::out_of_range("table maximum " + std::to_string(tableMax) + " is outside 1.." +
                                std::to_string(TABLE_MAX_LIMIT));
    }
    return spinInRange(n, rid, tableMax);
}

// Flattened: the three systems' steps and the martingale step are inlined here instead of
// called, which saves their calls, register saving and argument moves (21 instructions a spin
// of the engine's 351, bench/instructions.sh).
[[gnu::flatten]] SpinOutcome Engine::spinInRange(std::int32_t n, std::int32_t rid,
                                                 Amount tableMax) {
    // Tested before SETINIT, so a refused spin leaves even the rid and table maximum unchanged.
    // Spin 9998 is accepted; the next is refused until RESET.
    if (YT.GETCN() >= CARNET_CAPACITY) return SpinOutcome::CARNET_FULL;

    SETINIT(rid, tableMax);
    // The wheel records first because the systems read their latest letter from its history.
    rout.SETALL(n);
    if (n >= 1) {
        SETSYSXX(n);
        SETSYSPM(n);
        SETSYSEO(n);
    } else {
        ZEROS(n);
        ZEROSPM(n);
        ZEROSEO(n);
    }
    YT.SETCN_BOUNDED();  // below CARNET_CAPACITY, tested above
    return SpinOutcome::ACCEPTED;
}

// Both remembered values start at 0, below the valid minimum of 1, so the first valid spin always
// stores its inputs.
void Engine::SETINIT(std::int32_t P, Amount tableMax) {
    // Stored before every spin, nearly always the same values: twelve stores a spin saved.
    if (P == ridInForce_ && tableMax == tableMaxInForce_) return;
    ridInForce_ = P;
    tableMaxInForce_ = tableMax;
    for (ChanceSystem* system : systems_) {
        system->TB.SETPNX(P);
        system->TB.SETTMAX(tableMax);
    }
    for (MartingaleLadder* ladder : {&martrn, &martpm, &marteo}) {
        ladder->MRRID().SETVLINT(P);
        ladder->MRMAX().SETVLINT(tableMax);
    }
}

void Engine::RESET() {
    YT.SETCNCL();
    for (ChanceSystem* system : systems_) system->RESET();
    for (MartingaleLadder* ladder : {&martrn, &martpm, &marteo}) ladder->MRTG().SETVLINT(0);
}

// The returned position is not stored: the caller has to pass it as rid to the next spin, 5 for
// IMBATTIBILE.
std::int32_t Engine::selectProgression(Progression progression) {
    for (ChanceSystem* system : systems_)
        system->TB.SELPR.SETVLINT(static_cast<std::int32_t>(progression));
    return ridOf(progression);
}

}  // namespace veltrix
