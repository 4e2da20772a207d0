// The cost of a spin in a session study against that of a setting-spin of the sweep, on one
// thread: both run the engine's table with Memory::NONE, the study adds the two stake plans
// and a fresh table and random stream per session, the sweep its per-pair figures.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "session_study.h"
#include "spin_workload.h"
#include "sweep.h"

namespace {

using namespace veltrix;

constexpr std::int64_t SPINS = 1000;

std::vector<analysis::SweepSetting> allSettings() {
    std::vector<analysis::SweepSetting> settings;
    for (const Progression progression : {Progression::IMBATTIBILE, Progression::MARTINGALA}) {
        for (std::int32_t rid = Engine::RID_MIN; rid <= Engine::RID_MAX; ++rid)
            settings.push_back({progression, rid});
    }
    return settings;
}

// The sweep's work: every setting runs the same block of spins; items are setting-spins.
void BM_SweepPerSettingSpin(benchmark::State& state) {
    const std::vector<std::int32_t> pool = bench::randomSpins();
    std::vector<TableEvent> events;
    for (std::int64_t i = 0; i < SPINS; ++i)
        events.push_back({TableEvent::Kind::SPIN, pool[static_cast<std::size_t>(i)]});
    analysis::SweepPlan plan;
    plan.whenFull = Table::WhenFull::RESET;
    std::vector<std::unique_ptr<analysis::SweepRun>> runs;
    for (const analysis::SweepSetting& setting : allSettings())
        runs.push_back(std::make_unique<analysis::SweepRun>(plan, setting));
    for (auto _ : state) {
        for (const auto& run : runs) run->run(events);
    }
    benchmark::DoNotOptimize(runs.front()->result().figures.spins());
    state.SetItemsProcessed(state.iterations() * SPINS * static_cast<std::int64_t>(runs.size()));
}
BENCHMARK(BM_SweepPerSettingSpin);

// Whole random sessions of 1,000 spins that neither ruin nor reach a goal, so every one plays
// all its spins; items are spins. The sessions take the sweep's 26 settings in turn, so that
// both figures average over the same mix: a high track bar bets far less often than rid 1.
void BM_SessionSpin(benchmark::State& state) {
    const std::vector<analysis::SweepSetting> settings = allSettings();
    analysis::StudySetup setup;
    setup.rules = {analysis::SessionRules::BANKROLL_MAX, 0, SPINS};
    setup.spins = analysis::StudySpins::random(1);
    std::uint64_t k = 0;
    for (auto _ : state) {
        setup.start.setting = settings[k % settings.size()];
        benchmark::DoNotOptimize(analysis::playSession(setup, k++));
    }
    state.SetItemsProcessed(state.iterations() * SPINS);
}
BENCHMARK(BM_SessionSpin);

// "From here" after an evening of 100,000 spins: 256 sessions of 200 spins. The sessions start
// from copies of one table prepared once; replaying the evening for each would cost 256 times
// 100,000 spins, some 100 times the sessions' own spins.
void BM_StudyFromALongSession(benchmark::State& state) {
    const std::vector<std::int32_t> pool = bench::randomSpins();
    analysis::StudySetup setup;
    setup.start.setting = {Progression::MARTINGALA, 1};
    for (std::size_t i = 0; i < 100000; ++i)
        setup.start.prelude.push_back({TableEvent::Kind::SPIN, pool[i % pool.size()]});
    setup.rules = {analysis::SessionRules::BANKROLL_MAX, 0, 200};
    setup.spins = analysis::StudySpins::random(1);
    setup.sessions = 256;
    for (auto _ : state) benchmark::DoNotOptimize(analysis::runStudy(setup, 1));
    state.SetItemsProcessed(state.iterations() * 256 * 200);
}
BENCHMARK(BM_StudyFromALongSession)->Unit(benchmark::kMillisecond);

// A study of 512 sessions under the window's rules (bankroll 100, goal 20, 200 spins) on one
// thread, with the plans system and flat (argument 0) or all nine (1): the named plans ride on
// the same table, so they cost their own bookkeeping alone. Items are sessions.
void BM_StudyPlans(benchmark::State& state) {
    analysis::StudySetup setup;
    setup.start.setting = {Progression::MARTINGALA, 1};
    setup.spins = analysis::StudySpins::random(3);
    setup.sessions = 512;
    if (state.range(0) == 1)
        setup.plans.assign(analysis::ALL_PLANS.begin(), analysis::ALL_PLANS.end());
    for (auto _ : state) benchmark::DoNotOptimize(analysis::runStudy(setup, 1));
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_StudyPlans)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a session costs before its first spin: sessions of one spin; items are sessions.
void BM_SessionStart(benchmark::State& state) {
    analysis::StudySetup setup;
    setup.start.setting = {Progression::MARTINGALA, 1};
    setup.rules = {analysis::SessionRules::BANKROLL_MAX, 0, 1};
    setup.spins = analysis::StudySpins::random(1);
    const std::unique_ptr<Table> origin = analysis::startingTable(setup.start);
    std::uint64_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(analysis::playSession(setup, *origin, k++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionStart);

}  // namespace
