#include "advice.h"

#include <stdexcept>

#include "engine.h"

namespace veltrix {

std::size_t StakeBoxes::index(std::int32_t selector) {
    if (!isSelector(selector))
        throw std::out_of_range("no stake box has selector " + std::to_string(selector));
    return static_cast<std::size_t>(selector - XR);
}

StakeBoxes stakeAdvice(const Engine& engine, const std::array<bool, CHANCE_PAIRS>& chances) {
    StakeBoxes shown;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (!chances[pair]) continue;
        const ChanceSystem& system = engine.system(static_cast<ChancePair>(pair));
        const std::int32_t at = system.TB.MCN.GETCN();
        const std::string_view side = system.TB.MMP.VLASTR_VIEW(at);
        for (const ChanceSide* candidate : {&system.member().first, &system.member().second}) {
            if (side == candidate->letter)
                shown.at(candidate->stakeBox) = {system.TB.MMT.GETVLAINT(at), true};
        }
    }
    return shown;
}

HistoryLines historyLines(const Engine& engine) {
    HistoryLines lines;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const ChanceSystem& system = engine.system(static_cast<ChancePair>(pair));
        const char letter = letterOf(system.TB.CHX.VLASTR_VIEW(system.TB.MCN.GETCN()));
        for (const ChanceSide* side : {&system.member().first, &system.member().second}) {
            if (letter != 0 && letter == letterOf(side->letter)) lines[pair] = side->historyLine;
        }
    }
    return lines;
}

StopAlerts stopAlerts(const Engine& engine, const TableSettings& settings) {
    StopAlerts alerts;
    const auto test = [&](std::int32_t limit, auto reached, StopAlert::Kind kind,
                          std::string_view ChanceFamilyMember::*message) {
        if (limit <= 0) return;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            const ChanceSystem& system = engine.system(static_cast<ChancePair>(pair));
            if (settings.chances[pair] && reached(system.TB, std::int64_t{limit})) {
                alerts.alerts[alerts.count++] = {kind, static_cast<ChancePair>(pair),
                                                 system.member().*message};
            }
        }
    };
    test(
        settings.stopLoss,
        [](const BASE& ledger, std::int64_t limit) { return ledger.SIT.GETVLINT() <= -limit; },
        StopAlert::Kind::STOP_LOSE, &ChanceFamilyMember::stopLoseMessage);
    test(
        settings.stopWin,
        [](const BASE& ledger, std::int64_t limit) { return ledger.SITG.GETVLINT() >= limit; },
        StopAlert::Kind::STOP_WIN, &ChanceFamilyMember::stopWinMessage);
    return alerts;
}

}  // namespace veltrix
