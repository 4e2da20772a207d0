/*
 * Reads the engine's row counts, then each chance pair's ledger, and returns a description of the
 * first rule that fails. The red/black ledger's count is the yardstick for the other ledgers, the
 * carnet and the wheel history. The checks run from engine-wide counts to the details of one row,
 * so a wrong count is reported before the rows it would spoil. Nothing is changed, so it can run
 * between any two finished spins.
 */
#include "engine_invariants.h"

namespace veltrix {

std::optional<std::string> brokenInvariant(const Engine& engine) {
    const std::int32_t count = engine.TBRN.MCN.GETCN();
    if (engine.carnetRows() < 0 || engine.carnetRows() > Engine::CARNET_CAPACITY) {
        return "carnet holds " + std::to_string(engine.carnetRows()) + " rows";
    }
    // The ledgers may hold fewer rows than the carnet, never more; the wheel history, checked
    // next, may likewise run ahead of them but not fall behind.
    if (count > engine.carnetRows()) {
        return "ledger count " + std::to_string(count) + " passes the carnet rows";
    }
    if (engine.wheel().GETCN() < count) {
        return "wheel history " + std::to_string(engine.wheel().GETCN()) + " behind the ledgers";
    }
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const ChanceSystem& system = engine.system(static_cast<ChancePair>(pair));
        const BASE& ledger = system.TB;
        const std::string name(system.member().unit);
        const std::int32_t at = ledger.MCN.GETCN();
        if (at != count)
            return name + " counts " + std::to_string(at) + ", red/black " + std::to_string(count);
        // The two books keep opposite signs: the open balance is a debt of 0 or below, the banked
        // gain 0 or above.
        if (ledger.SIT.GETVLINT() > 0)
            return name + " open balance " + std::to_string(ledger.SIT.GETVLINT()) + " > 0";
        if (ledger.SITG.GETVLINT() < 0)
            return name + " banked gain " + std::to_string(ledger.SITG.GETVLINT()) + " < 0";
        // The row the system keeps at hand is the one in its ledger, a zero's new stake included.
        const ChanceSystem::CurrentRow& current = system.currentRow();
        // The test on `at` comes first so that an empty ledger is not asked for a row to compare.
        if (at >= 1 && (ledger.PRM.GETVLAINT(at) != current.perm ||
                        ledger.CHX.VLASTR_CHAR(at) != current.outcome ||
                        ledger.MMP.VLASTR_CHAR(at) != current.advised ||
                        ledger.MMT.GETVLAINT(at) != current.stake)) {
            return name + " ledger row " + std::to_string(at) + " differs from its current row";
        }
        // Read at row 0 too when the pair has no rows yet; an empty side with a stake of 0 passes
        // the checks below.
        const std::string_view side = ledger.MMP.VLASTR_VIEW(at);
        const Amount stake = ledger.MMT.GETVLAINT(at);
        if (stake > TABLE_MAX_LIMIT)
            return name + " stake " + std::to_string(stake) + " passes the largest table maximum";
        // An even-money bet wins or loses at most its stake, so a turnover of 10 allows a net from
        // -10 to 10.
        if (system.turnover() < 0 || system.net() > system.turnover() ||
            system.net() < -system.turnover()) {
            return name + " net " + std::to_string(system.net()) + " outside its turnover " +
                   std::to_string(system.turnover());
        }
        const bool advised =
            side == system.member().first.letter || side == system.member().second.letter;
        if (!advised && !side.empty()) return name + " advises \"" + std::string(side) + "\"";
        // A side and a stake must come together: a letter at stake 0 fails, and so does an empty
        // side at stake 5.
        if (advised != (stake > 0)) {
            return name + " advises \"" + std::string(side) + "\" at stake " +
                   std::to_string(stake);
        }
    }
    return std::nullopt;
}

}  // namespace veltrix
