/*
 * Turns one run's options into wheel statistics: spins go one by one into a single WheelStats, the
 * tests are computed from its totals, and the tables and then the plot are written from both.
 * Reading must finish before the tests, since they take the accumulated counts. One seed serves
 * both the random draws and the family replicates, so repeating a run needs only that number.
 */
#include "replay_stats.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "permanence_file.h"
#include "plot_file.h"
#include "replay_archive.h"
#include "replay_session.h"
#include "wheel_draw.h"

namespace veltrix::replay {

namespace {

using analysis::WheelStats;
using StatsTable = ReplayOptions::StatsTable;

// The FILEs' spins and then the draws, fed as they are read: nothing is kept.
void readSpins(const ReplayOptions& options, std::uint64_t seed, WheelStats& stats,
               OutputSink& messages) {
    // Archived spins replace the other sources: the early return means neither files nor random
    // draws are added.
    if (options.archive) {
        for (const std::int8_t n : archivedWheelSpins(options)) stats.add(n);
        return;
    }
    for (const std::string& path : replayInputs(options)) {
        formats::PermanenceFile file(path, readOptions(options, messages));
        while (const std::optional<TableEvent> event = file.reader().next()) {
            if (event->kind == TableEvent::Kind::SPIN) stats.add(event->value);
        }
    }
    // A bare --random has no count, so nothing is drawn here.
    if (!options.randomSpins) return;
    WheelDraw draw(seed);
    for (std::uint64_t i = 0; i < *options.randomSpins; ++i) stats.add(draw.next());
}

// The tests, with the replicates of p_family when there is anything to replicate.
analysis::WheelTests testsOf(const ReplayOptions& options, const WheelStats& stats,
                             std::uint32_t width, std::uint64_t seed) {
    // The replicates are skipped when no tests table is wanted or no spin was read, but a result
    // is still returned because the plot needs its sector.
    if (!statsShowsTests(options) || stats.spins() == 0) return analysis::wheelTests(stats, width);
    // hardware_concurrency() may return 0 when the count is unknown; max turns that into one
    // thread.
    const unsigned jobs =
        options.jobs ? *options.jobs : std::max(1U, std::thread::hardware_concurrency());
    const analysis::FamilySetup setup = analysis::familySetup(
        stats, width, options.replicates.value_or(analysis::REPLICATES_DEFAULT), seed);
    // Never cancelled: no control.
    return analysis::wheelTests(stats, width, analysis::runFamily(setup, jobs));
}

// Rows follow the order of the --bias options, repeats included: 30 then 36 gives all rows for 30,
// then those for 36.
std::vector<analysis::PowerRow> powerRows(const ReplayOptions& options) {
    std::vector<std::uint32_t> odds = options.biases;
    if (odds.empty()) odds.push_back(analysis::POCKET_ODDS_DEFAULT);
    std::vector<analysis::PowerRow> rows;
    for (const std::uint32_t b : odds) {
        const std::vector<analysis::PowerRow> each = analysis::powerRows(b);
        rows.insert(rows.end(), each.begin(), each.end());
    }
    return rows;
}

}  // namespace

void runStatsCommand(const ReplayOptions& options, OutputSink& out, OutputSink& messages) {
    const bool showsTests = statsShowsTests(options);
    // One seed for the draws and the replicates, told once when it comes from the clock.
    const std::uint64_t seed =
        options.randomSpins || showsTests ? randomSeed(options, messages) : 0;
    WheelStats stats;
    if (statsReadsSpins(options)) readSpins(options, seed, stats, messages);
    const std::uint32_t width = options.sector.value_or(analysis::SECTOR_WIDTH_DEFAULT);
    // The seed is 0 only when there are no draws and no tests table, and then testsOf returns
    // before using it.
    const analysis::WheelTests tests = testsOf(options, stats, width, seed);
    // Markdown takes every part at once, whichever table --stats names.
    if (options.markdown) {
        out.write(analysis::statsMarkdown(stats, tests, powerRows(options)));
    } else {
        const StatsTable table = *options.stats;
        const bool all = table == StatsTable::ALL;
        std::vector<std::string> shown;
        if (all || table == StatsTable::GROUPS) shown.push_back(analysis::statsGroupsCsv(stats));
        if (all || table == StatsTable::TESTS)
            shown.push_back(analysis::statsTestsCsv(stats, tests));
        if (all || table == StatsTable::RUNS) shown.push_back(analysis::statsRunsCsv(stats));
        if (all || table == StatsTable::POWER)
            shown.push_back(analysis::statsPowerCsv(powerRows(options)));
        // The newline goes only between tables: ALL writes four tables with three separators, a
        // named table none.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (i > 0) out.write("\n");
            out.write(shown[i]);
        }
    }
    // Comes last, so the tables have already been passed to `out` if writing the plot throws.
    if (options.plotPath) writePlotFile(*options.plotPath, statsPlotSvg(stats, tests.sector));
}

}  // namespace veltrix::replay
