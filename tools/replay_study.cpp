/*
 * Turns the options into one StudySetup, runs it once per table setting and joins the rows of the
 * runs into one text. Spins come either from a seeded draw or from windows cut out of the input
 * files, and in the second case the number of windows caps the number of sessions. The setup is
 * shared by the runs: between two settings only its setting and its plan list change. Table and
 * plot are written after the last run, so an exception on the way leaves no partial table.
 */
#include "replay_study.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <thread>

#include "permanence_file.h"
#include "plot_file.h"
#include "replay_session.h"
#include "study_plot.h"

namespace veltrix::replay {

using analysis::PlanRow;
using analysis::StakePlan;
using analysis::StudyResult;
using analysis::StudySetup;

std::vector<std::int8_t> permanenceSpins(const ReplayOptions& options, OutputSink& messages) {
    std::vector<std::int8_t> spins;
    for (const std::string& path : replayInputs(options)) {
        formats::PermanenceFile file(path, readOptions(options, messages));
        // An empty optional ends the file. Spins of successive files are joined with no mark
        // between them, so a window may begin in one file and end in the next.
        while (const std::optional<TableEvent> event = file.reader().next()) {
            if (event->kind == TableEvent::Kind::SPIN)
                spins.push_back(static_cast<std::int8_t>(event->value));
        }
    }
    return spins;
}

namespace {

// Needs options.sessions to be set, as it is read unchecked. The rules come first because their
// spin count is the window length used below.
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
    // Without --stride the step is the window length, so windows share no spin: at 100 spins they
    // start at 0, 100, 200. A smaller stride makes them overlap.
    setup.spins = analysis::StudySpins::windows(spins, options.stride.value_or(setup.rules.spins));
    const std::uint64_t windows = setup.spins.windowCount(setup.rules.spins);
    if (windows == 0) {
        throw UsageError("--spins: the input holds " + std::to_string(spins.size()) +
                         " spins, too few for one window of " + std::to_string(setup.rules.spins));
    }
    // With 10 windows, --sessions=50 plays 10 and prints the note, while --sessions=5 plays 5 in
    // silence.
    setup.sessions = std::min(*options.sessions, windows);
    if (setup.sessions < *options.sessions) {
        messages.note("veltrix-replay: --sessions: the input holds " + std::to_string(windows) +
                      " windows of --spins=" + std::to_string(setup.rules.spins) + " at --stride=" +
                      std::to_string(setup.spins.stride()) + "; " + std::to_string(setup.sessions) +
                      " sessions played, not " + std::to_string(*options.sessions) + "\n");
    }
    return setup;
}

// The settings of the table's rows: every setting of the sweep, or the run's own.
std::vector<SweepSetting> studySettings(const ReplayOptions& options) {
    if (options.sweep) return sweepSettings(options);
    // A list of one, so the caller's loop is the same with and without --sweep.
    return {{options.progression, options.rid.value_or(Engine::ridOf(options.progression))}};
}

// The plans a setting runs: all asked for at the first, only system and flat at the others,
// since the named plans' sessions are the same under every setting.
std::vector<StakePlan> plansAt(const std::vector<StakePlan>& asked, bool first) {
    if (first) return asked;
    std::vector<StakePlan> plans;
    // Keeps the order asked for. The result is empty when only named plans were asked for, which
    // the caller has to skip.
    std::ranges::copy_if(asked, std::back_inserter(plans),
                         [](StakePlan plan) { return !analysis::isNamedPlan(plan); });
    return plans;
}

}  // namespace

void runStudyCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages) {
    StudySetup setup = setupOf(options, messages);
    if (std::ranges::none_of(setup.start.settings.chances, [](bool on) { return on; })) {
        messages.note(
            "veltrix-replay: --chances: every pair is switched off, so the study has no bets\n");
    }
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    const unsigned jobs =
        options.jobs ? *options.jobs : std::max(1U, std::thread::hardware_concurrency());
    std::string table = options.markdown ? analysis::studyMarkdownHeader()
                                         : std::string(analysis::STUDY_CSV_HEADER);
    std::string notes;
    std::vector<SettingShares> shares;
    std::optional<StudyResult> single;
    const std::vector<StakePlan> asked = options.plans.value_or(
        std::vector<StakePlan>(analysis::DEFAULT_PLANS.begin(), analysis::DEFAULT_PLANS.end()));
    // Every plan of a chart is one every setting runs.
    const std::vector<StakePlan> plotted = plottedPlans(asked);
    bool first = true;
    for (const SweepSetting& setting : studySettings(options)) {
        setup.start.setting = setting;
        setup.plans = plansAt(asked, first);
        first = false;
        if (setup.plans.empty()) continue;  // named plans alone: run once
        // Never cancelled: no control.
        StudyResult result = *analysis::runStudy(setup, jobs);
        const std::vector<PlanRow> rows = analysis::planRows(result);
        table += options.markdown ? analysis::studyMarkdownRows(setting, rows)
                                  : analysis::studyCsvRows(setting, rows);
        // Held back until the loop ends, since text between two rows would break the Markdown
        // table.
        if (options.markdown) notes += analysis::studyMarkdownNotes(setting, rows);
        if (options.plotPath) {
            SettingShares settingShares{setting, {}};
            for (const StakePlan plan : plotted)
                settingShares.figures.push_back(result.of(plan).figures());
            shares.push_back(std::move(settingShares));
        }
        // Only a single setting's histogram is drawn; a sweep keeps its figures alone.
        if (!options.sweep && options.plotPath) single = std::move(result);
    }
    if (!notes.empty()) table += "\n" + notes;
    out.write(table);
    if (!options.plotPath) return;
    const StudyTitle title{setup.sessions, setup.rules, setup.spins.isRandom()};
    // `single` is filled here: without --sweep the loop has one setting, and it runs the full list
    // of plans.
    writePlotFile(*options.plotPath, options.sweep ? studySweepPlotSvg(title, plotted, shares)
                                                   : studyPlotSvg(title, *single));
}

}  // namespace veltrix::replay
