#include "chance_system.h"

#include <algorithm>

namespace veltrix {

namespace {

const std::string_view NO_SIDE{};

}  // namespace

std::string_view ChanceSystem::textOf(char letter) const {
    const ChanceSide* side = sideOf(member_, letter);
    return side != nullptr ? side->letter : NO_SIDE;
}

std::string_view ChanceSystem::GETCHX() const {
    return textOf(latestLetter());
}

void ChanceSystem::SETSYS(std::int32_t V) {
    lastSettlement_ = Settlement::NONE;
    TB.MCN.SETCN_BOUNDED();  // at most the carnet's rows: one a spin, cleared with them
    const std::int32_t row = CN();
    const char outcome = latestLetter();
    current_.perm = V;
    current_.outcome = outcome;
    if (row == 1) SET01();
    if (row > 1) {
        const char verdict = WRANGLER(row, outcome);
        SET02(outcome);
        SET03(verdict);
    }
    TB.ROWS.write(row, current_);
}

void ChanceSystem::RESET() {
    TB.MCN.SETCNCL();
    current_ = {};
}

// --- pattern reader ---

// State 1 wants the latest two letters alike, state 2 the latest three and state 3 the latest
// four: one step reads the run each state wants; any other state gives up. Every non-zero
// spin since the books began wrote one ledger row and one wheel entry, so the ledger's latest
// rows hold the wheel's latest letters: their run is the wheel's, cut at the first row.
char ChanceSystem::WRANGLER(std::int32_t row, char outcome) {
    const std::int64_t state = FGIN.GETVLINT();
    if (state < 1 || state > 3) return giveUpReading();
    const std::int64_t wanted = state + 1;
    const bool run = row >= wanted && wheel_.run(history_) >= wanted;
    return verdict(run ? outcome : char{0});
}

// After three lost bets in a row the reader starts again from a pair.
char ChanceSystem::giveUpReading() {
    FGIN.SETVLINT(1);
    return verdict(0);
}

char ChanceSystem::verdict(char letter) {
    TB.COMMS.SETVLSTR_CHAR(letter);
    return letter;
}

// --- stake progression ---

void ChanceSystem::SET01() {
    TB.SIT.SETVLINT(0);
    TB.SITG.SETVLINT(0);
    recordSide(0);
    recordStake(0);
    ladder_.SETINMART();
    TB.FGMRT.SETVLBOOL(true);
    FGIN.SETVLINT(1);
}

// Settles the advice of the row before, which current_ still holds.
void ChanceSystem::SET02(char outcome) {
    const char advised = current_.advised;
    if (advised != 0) {
        // One path for a win and a loss: which it is changes at random from spin to spin.
        const Amount stake = current_.stake;
        const bool won = advised == outcome;
        TB.SIT.SETVLINT(TB.SIT.GETVLINT() + (won ? stake : -stake));
        TB.FG.SETVLBOOL(won);
        FGIN.SETVLINT(won ? 1 : FGIN.GETVLINT() + 1);
        settle(won ? Settlement::WON : Settlement::LOST, stake);
    }
    if (TB.SIT.GETVLINT() > 0) {
        TB.SITG.SETVLINT(TB.SITG.GETVLINT() + TB.SIT.GETVLINT());
        TB.SIT.SETVLINT(0);
    }
}

void ChanceSystem::SET03(char verdict) {
    if (SETMMP(verdict) != 0) {
        SETMMT();
    } else {
        recordStake(0);
    }
}

// Bets against the run the reader has seen: no verdict, no bet, and a run of five on the wheel
// suppresses any advice. Returns the side advised, 0 for none.
char ChanceSystem::SETMMP(char verdict) {
    const bool advise = verdict != 0 && wheel_.run(history_) < 5;
    const char against = advise ? otherLetter(verdict) : char{0};
    recordSide(against);
    return against;
}

void ChanceSystem::SETMMT() {
    switch (static_cast<Progression>(TB.SELPR.GETVLINT())) {
        case Progression::IMBATTIBILE: {
            Amount stake = 0;
            if (!TB.FG.GETVLBOOL()) {
                const Amount previous = current_.stake;  // still the row before's
                stake = previous == 0 ? 1 : previous;
            } else {
                stake = TB.GETPN(TB.SIT.GETVLINT());
            }
            recordStake(std::min(stake, TB.GETTMAX()));
            break;
        }
        case Progression::MARTINGALA:
            if (TB.FGMRT.GETVLBOOL()) {
                ladder_.SETINMART();
                TB.FGMRT.SETVLBOOL(false);
            } else if (TB.FG.GETVLBOOL()) {
                ladder_.SETPLMART();
                if (ladder_.MRSC().GETVLINT() > 0) {  // the cycle closes: bank and start again
                    ladder_.MRTG().SETVLINT(ladder_.MRTG().GETVLINT() + ladder_.MRSC().GETVLINT());
                    ladder_.SETINMART();
                }
            } else {
                ladder_.SETMNMART();
            }
            copyLadderToLedger();
            break;
    }
}

void ChanceSystem::copyLadderToLedger() {
    recordStake(ladder_.MRJT().GETVLINT());
    TB.SIT.SETVLINT(ladder_.MRSC().GETVLINT());
    TB.SITG.SETVLINT(ladder_.MRTG().GETVLINT());
}

// --- zero ---

void ChanceSystem::ZEROS(std::int32_t /*V: always 0*/) {
    lastSettlement_ = Settlement::NONE;
    if (current_.advised == 0) return;
    const Amount stake = current_.stake;
    settle(Settlement::ZERO_LOSS, stake);
    if (static_cast<Progression>(TB.SELPR.GETVLINT()) == Progression::MARTINGALA) {
        ladder_.SETMNMART();
        copyLadderToLedger();
        TB.ROWS.write(CN(), current_);  // the stake of the row's advice has changed
    } else {
        TB.SIT.SETVLINT(TB.SIT.GETVLINT() - stake);
    }
}

void ChanceSystem::settle(Settlement settlement, Amount stake) {
    lastSettlement_ = settlement;
    net_ = addAmount(net_, settlement == Settlement::WON ? stake : -stake);
    turnover_ = addAmount(turnover_, stake);
}

}  // namespace veltrix
