#include "replay_study.h"

#include <memory>
#include <thread>

#include "permanence_file.h"
#include "plot_file.h"
#include "replay_session.h"
#include "study_plot.h"

namespace veltrix::replay {

using analysis::PlanFigures;
using analysis::STAKE_PLANS;
using analysis::StudyResult;
using analysis::StudySetup;

std::vector<std::int8_t> permanenceSpins(const ReplayOptions& options, OutputSink& messages) {
    std::vector<std::int8_t> spins;
    for (const std::string& path : replayInputs(options)) {
        formats::PermanenceFile file(path, readOptions(options, messages));
        while (const std::optional<TableEvent> event = file.reader().next()) {
            if (event->kind == TableEvent::Kind::SPIN)
                spins.push_back(static_cast<std::int8_t>(event->value));
        }
    }
    return spins;
}

namespace {

StudySetup setupOf(const ReplayOptions& options, OutputSink& messages) {
    StudySetup setup;
    setup.rules = sessionRules(options);
    setup.start.settings = tableSettings(options, options.progression, options.rid);
    if (options.random) {
        setup.spins = analysis::StudySpins::random(randomSeed(options, messages));
        setup.sessions = *options.sessions;
        return setup;
    }
    const std::vector<std::int8_t> spins = permanenceSpins(options, messages);
    setup.spins = analysis::StudySpins::windows(spins, options.stride.value_or(setup.rules.spins));
    const std::uint64_t windows = setup.spins.windowCount(setup.rules.spins);
    if (windows == 0) {
        throw UsageError("--spins: the input holds " + std::to_string(spins.size()) +
                         " spins, too few for one window of " + std::to_string(setup.rules.spins));
    }
    setup.sessions = std::min(*options.sessions, windows);
    return setup;
}

// The settings of the table's rows: every setting of the sweep, or the run's own.
std::vector<SweepSetting> studySettings(const ReplayOptions& options) {
    if (options.sweep) return sweepSettings(options);
    return {{options.progression, options.rid.value_or(Engine::ridOf(options.progression))}};
}

std::array<PlanFigures, STAKE_PLANS> figuresOf(const StudyResult& result) {
    return {result.plans[0].figures(), result.plans[1].figures()};
}

}  // namespace

void runStudyCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages) {
    StudySetup setup = setupOf(options, messages);
    const unsigned jobs =
        options.jobs ? *options.jobs : std::max(1U, std::thread::hardware_concurrency());
    std::string table = options.markdown ? analysis::studyMarkdownHeader()
                                         : std::string(analysis::STUDY_CSV_HEADER);
    std::vector<SettingShares> shares;
    std::optional<StudyResult> single;
    for (const SweepSetting& setting : studySettings(options)) {
        setup.start.setting = setting;
        // Never cancelled: no control.
        StudyResult result = *analysis::runStudy(setup, jobs);
        const std::array<PlanFigures, STAKE_PLANS> figures = figuresOf(result);
        table += options.markdown ? analysis::studyMarkdownRows(setting, figures)
                                  : analysis::studyCsvRows(setting, figures);
        shares.push_back({setting, figures});
        // Only a single setting's histogram is drawn; a sweep keeps its figures alone.
        if (!options.sweep && options.plotPath) single = std::move(result);
    }
    out.write(table);
    if (!options.plotPath) return;
    const StudyTitle title{setup.sessions, setup.rules, setup.spins.isRandom()};
    writePlotFile(*options.plotPath,
                  options.sweep ? studySweepPlotSvg(title, shares) : studyPlotSvg(title, *single));
}

}  // namespace veltrix::replay
