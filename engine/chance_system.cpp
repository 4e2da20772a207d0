#include "chance_system.h"

#include <algorithm>
#include <array>

namespace veltrix {

namespace {

const std::string_view NO_SIDE{};

// True when the letters read at positions 0..LENGTH-1 spell `run` (for example "NNN"), which
// is LENGTH long (the family table is checked for it). A fixed count and no early exit: on
// random spins an early exit mispredicts more than the few reads it saves.
template <std::size_t LENGTH, typename ReadLetter>
bool spells(std::string_view run, ReadLetter read) {
    bool all = true;
    for (std::size_t i = 0; i < LENGTH; ++i) all &= read(static_cast<std::int32_t>(i)) == run[i];
    return all;
}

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
    TB.PRM.SETVLAINT(V, CN());
    TB.CHX.SETVLASTR_CHAR(pairLetter(historyLetter(wheel_.GETCN())), CN());
    if (CN() == 1) SET01();
    if (CN() > 1) {
        WRANGLER();
        SET02();
        SET03();
    }
}

// --- pattern reader ---

void ChanceSystem::WRANGLER() {
    switch (FGIN.GETVLINT()) {
        case 1:
            SETINIT();
            break;
        case 2:
            GETRN3();
            break;
        case 3:
            GETRN4();
            break;
        default:
            GETRN5();
            break;
    }
}

void ChanceSystem::SETINIT() {
    const char latest = historyLetter(wheel_.GETCN());
    const char before = historyLetter(wheel_.GETCN() - 1);
    TB.COMMS.SETVLSTR_CHAR(letterIf(latest == before, pairLetter(latest)));
}

void ChanceSystem::GETRN3() {
    readRunInLedger<3>(&ChanceSide::run3);
}

void ChanceSystem::GETRN4() {
    readRunInLedger<4>(&ChanceSide::run4);
}

void ChanceSystem::GETRN5() {
    TB.COMMS.SETVLSTR_CHAR(0);
    FGIN.SETVLINT(1);
}

template <std::size_t RUN_LENGTH>
void ChanceSystem::readRunInLedger(std::string_view ChanceSide::*run) {
    // The latest rows of the ledger, oldest first.
    std::array<char, RUN_LENGTH> rows{};
    const std::int32_t oldest = CN() - static_cast<std::int32_t>(RUN_LENGTH) + 1;
    for (std::size_t i = 0; i < RUN_LENGTH; ++i)
        rows[i] = ledgerLetter(TB.CHX, oldest + static_cast<std::int32_t>(i));
    const auto rowsSpell = [&](std::string_view letters) {
        return spells<RUN_LENGTH>(
            letters, [&](std::int32_t i) { return rows[static_cast<std::size_t>(i)]; });
    };
    // The two runs cannot both match, so the two picks can simply be added.
    TB.COMMS.SETVLSTR_CHAR(static_cast<char>(letterIf(rowsSpell(member_.first.*run), first()) +
                                             letterIf(rowsSpell(member_.second.*run), second())));
}

// --- stake progression ---

void ChanceSystem::SET01() {
    TB.SIT.SETVLINT(0);
    TB.SITG.SETVLINT(0);
    TB.MMP.SETVLASTR_CHAR(0, CN());
    TB.MMT.SETVLAINT(0, CN());
    ladder_.SETINMART();
    TB.FGMRT.SETVLBOOL(true);
    FGIN.SETVLINT(1);
}

void ChanceSystem::SET02() {
    const char advised = ledgerLetter(TB.MMP, CN() - 1);
    if (isPairLetter(advised)) {
        const Amount stake = TB.MMT.GETVLAINT(CN() - 1);
        if (advised == ledgerLetter(TB.CHX, CN())) {
            TB.SIT.SETVLINT(TB.SIT.GETVLINT() + stake);
            TB.FG.SETVLBOOL(true);
            FGIN.SETVLINT(1);
            settle(Settlement::WON, stake);
        } else {
            TB.SIT.SETVLINT(TB.SIT.GETVLINT() - stake);
            TB.FG.SETVLBOOL(false);
            FGIN.SETVLINT(FGIN.GETVLINT() + 1);
            settle(Settlement::LOST, stake);
        }
    }
    if (TB.SIT.GETVLINT() > 0) {
        TB.SITG.SETVLINT(TB.SITG.GETVLINT() + TB.SIT.GETVLINT());
        TB.SIT.SETVLINT(0);
    }
}

void ChanceSystem::SET03() {
    SETMMP();
    if (ledgerLetter(TB.MMP, CN()) != 0) {
        SETMMT();
    } else {
        TB.MMT.SETVLAINT(0, CN());
    }
}

void ChanceSystem::SETMMP() {
    // Bet against the run the reader has seen: no verdict, no bet.
    const char verdict = TB.COMMS.VLSTR_CHAR();
    // The other letter of the pair: the verdict is one of the two, and the XOR of all three
    // leaves the remaining one. Without a verdict, none.
    const char against =
        letterIf(isPairLetter(verdict), static_cast<char>(first() ^ second() ^ verdict));
    // The wheel's five latest letters, newest first; one run of five suppresses any advice.
    // Only a verdict needs the look-back: without one the side stays empty either way.
    if (against != 0) {
        std::array<char, 5> latest{};
        for (std::size_t back = 0; back < latest.size(); ++back) {
            latest[back] = historyLetter(wheel_.GETCN() - static_cast<std::int64_t>(back));
        }
        const auto historySpells = [&](std::string_view letters) {
            return spells<latest.size()>(
                letters, [&](std::int32_t back) { return latest[static_cast<std::size_t>(back)]; });
        };
        if (historySpells(member_.first.run5) || historySpells(member_.second.run5)) {
            TB.MMP.SETVLASTR_CHAR(0, CN());
            return;
        }
    }
    TB.MMP.SETVLASTR_CHAR(against, CN());
}

void ChanceSystem::SETMMT() {
    switch (static_cast<Progression>(TB.SELPR.GETVLINT())) {
        case Progression::IMBATTIBILE: {
            Amount stake = 0;
            if (!TB.FG.GETVLBOOL()) {
                const Amount previous = TB.MMT.GETVLAINT(CN() - 1);
                stake = previous == 0 ? 1 : previous;
            } else {
                stake = TB.GETPN(TB.SIT.GETVLINT());
            }
            TB.MMT.SETVLAINT(std::min(stake, TB.GETTMAX()), CN());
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

void ChanceSystem::copyLadderToLedger() {
    TB.MMT.SETVLAINT(ladder_.MRJT.GETVLINT(), CN());
    TB.SIT.SETVLINT(ladder_.MRSC.GETVLINT());
    TB.SITG.SETVLINT(ladder_.MRTG.GETVLINT());
}

// --- zero ---

void ChanceSystem::ZEROS(std::int32_t /*V: always 0*/) {
    lastSettlement_ = Settlement::NONE;
    if (!isPairLetter(ledgerLetter(TB.MMP, CN()))) return;
    const Amount stake = TB.MMT.GETVLAINT(CN());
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
