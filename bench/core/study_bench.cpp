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
// all its spins; items are spins.
void BM_SessionSpin(benchmark::State& state) {
    analysis::StudySetup setup;
    setup.start.setting = {Progression::MARTINGALA, 1};
    setup.rules = {analysis::SessionRules::BANKROLL_MAX, 0, SPINS};
    setup.spins = analysis::StudySpins::random(1);
    std::uint64_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(analysis::playSession(setup, k++));
    }
    state.SetItemsProcessed(state.iterations() * SPINS);
}
BENCHMARK(BM_SessionSpin);

}  // namespace
