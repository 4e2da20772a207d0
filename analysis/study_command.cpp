/*
 * Turns a study's setup into the one-line command that reruns it, or into nothing when the setup
 * has a prelude or its spins are not random. The numbers are copied straight from the setup, while
 * the plans go through planListText, whose text parsePlanList reads back.
 */
#include "study_command.h"

#include <algorithm>

namespace veltrix::analysis {

std::optional<std::string> studyCommandLine(const StudySetup& setup) {
    if (!setup.start.prelude.empty() || !setup.spins.isRandom()) return std::nullopt;
    std::string command =
        "veltrix-replay --sessions=" + std::to_string(setup.sessions) +
        " --bankroll=" + std::to_string(setup.rules.bankroll) +
        " --goal=" + std::to_string(setup.rules.goal) +
        " --spins=" + std::to_string(setup.rules.spins) +
        " --random --seed=" + std::to_string(setup.spins.seed()) +
        " --progression=" + std::string(progressionName(setup.start.setting.progression)) +
        " --rid=" + std::to_string(setup.start.setting.rid) + " --chances=";
    // Every pair switched off leaves the list empty, which the tool reads as none.
    bool first = true;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (!setup.start.settings.chances[pair]) continue;
        if (!first) command += ',';
        command += CHANCE_FAMILY[pair].shortName;
        first = false;
    }
    command += " --table-max=" + std::to_string(setup.start.settings.tableMax);
    // Order counts in this comparison: flat before system is still written out, because the order
    // of the plans is the order of the rows.
    if (!std::ranges::equal(setup.plans, DEFAULT_PLANS))
        command += " --plan=" + planListText(setup.plans);
    return command;
}

}  // namespace veltrix::analysis
