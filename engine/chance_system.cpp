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
    return textOf(historyLetter(wheel_.GETCN()));
}

void ChanceSystem::SETSYS(std::int32_t V) {
    lastSettlement_ = Settlement::NONE;
    TB.MCN.SETCN();
    const std::int32_t row = CN();
    const char outcome = historyLetter(wheel_.GETCN());
    TB.PRM.SETVLAINT(V, row);
    TB.CHX.SETVLASTR_CHAR(outcome, row);
    current_.perm = V;
    current_.outcome = outcome;
    if (row == 1) SET01();
    if (row > 1) {
        const char verdict = WRANGLER(row, outcome);
        SET02(outcome);
        SET03(row, verdict);
    }
}

void ChanceSystem::RESET() {
    TB.MCN.SETCNCL();
    current_ = {};
}

// --- pattern reader ---

char ChanceSystem::WRANGLER(std::int32_t row, char outcome) {
    switch (FGIN.GETVLINT()) {
        case 1:
            return SETINIT(outcome);
        case 2:
            return readRunInLedger<3>(row, outcome);
        case 3:
            return readRunInLedger<4>(row, outcome);
        default:
            return GETRN5();
    }
}

// A verdict is the outcome when the spin before it showed the same letter.
char ChanceSystem::SETINIT(char outcome) {
    return verdict(wheel_.run(history_) >= 2 ? outcome : char{0});
}

// Every non-zero spin since the books began wrote one ledger row and one wheel entry, so the
// ledger's latest rows hold the wheel's latest letters: their run is the wheel's, cut at the
// first row.
template <std::int32_t RUN_LENGTH>
char ChanceSystem::readRunInLedger(std::int32_t row, char outcome) {
    const bool run = row >= RUN_LENGTH && wheel_.run(history_) >= RUN_LENGTH;
    return verdict(run ? outcome : char{0});
}

char ChanceSystem::GETRN5() {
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
    recordSide(0, CN());
    recordStake(0, CN());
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

void ChanceSystem::SET03(std::int32_t row, char verdict) {
    if (SETMMP(row, verdict) != 0) {
        SETMMT(row);
    } else {
        recordStake(0, row);
    }
}

// Bets against the run the reader has seen: no verdict, no bet, and a run of five on the wheel
// suppresses any advice. Returns the side advised, 0 for none.
char ChanceSystem::SETMMP(std::int32_t row, char verdict) {
    const bool advise = verdict != 0 && wheel_.run(history_) < 5;
    const char other = verdict == first_ ? second_ : first_;
    const char against = advise ? other : char{0};
    recordSide(against, row);
    return against;
}

void ChanceSystem::SETMMT(std::int32_t row) {
    switch (static_cast<Progression>(TB.SELPR.GETVLINT())) {
        case Progression::IMBATTIBILE: {
            Amount stake = 0;
            if (!TB.FG.GETVLBOOL()) {
                const Amount previous = current_.stake;  // still the row before's
                stake = previous == 0 ? 1 : previous;
            } else {
                stake = TB.GETPN(TB.SIT.GETVLINT());
            }
            recordStake(std::min(stake, TB.GETTMAX()), row);
            break;
        }
        case Progression::MARTINGALA:
            if (TB.FGMRT.GETVLBOOL()) {
                ladder_.SETINMART();
                TB.FGMRT.SETVLBOOL(false);
            } else if (TB.FG.GETVLBOOL()) {
                ladder_.SETPLMART();
                if (ladder_.MRSC.GETVLINT() > 0) {  // the cycle closes: bank and start again
                    ladder_.MRTG.SETVLINT(ladder_.MRTG.GETVLINT() + ladder_.MRSC.GETVLINT());
                    ladder_.SETINMART();
                }
            } else {
                ladder_.SETMNMART();
            }
            copyLadderToLedger();
            break;
    }
}

void ChanceSystem::recordSide(char side, std::int32_t row) {
    TB.MMP.SETVLASTR_CHAR(side, row);
    current_.advised = side;
}

void ChanceSystem::recordStake(Amount stake, std::int32_t row) {
    TB.MMT.SETVLAINT(stake, row);
    current_.stake = stake;
}

void ChanceSystem::copyLadderToLedger() {
    recordStake(ladder_.MRJT.GETVLINT(), CN());
    TB.SIT.SETVLINT(ladder_.MRSC.GETVLINT());
    TB.SITG.SETVLINT(ladder_.MRTG.GETVLINT());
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
