// The wheel statistics: one spin fed to the counts, a rebuild from a long session's spins (what
// Undo and Open cost the window), the whole tests table, and the replicates of the family-wise
// p, whose 10,000 must take well under a second of CPU at any number of spins.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "spin_workload.h"
#include "wheel_tests.h"

namespace {

using namespace veltrix;

void BM_WheelStatsSpin(benchmark::State& state) {
    const std::vector<std::int32_t> pool = bench::randomSpins();
    analysis::WheelStats stats;
    std::size_t next = 0;
    for (auto _ : state) {
        stats.add(pool[next]);
        next = (next + 1) % pool.size();
    }
    benchmark::DoNotOptimize(stats.spins());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WheelStatsSpin);

// 200,000 spins, an evening and more at the table.
void BM_WheelStatsRebuild(benchmark::State& state) {
    const std::vector<std::int32_t> pool = bench::randomSpins();
    std::vector<std::int32_t> spins;
    while (spins.size() < 200000) spins.insert(spins.end(), pool.begin(), pool.end());
    spins.resize(200000);
    for (auto _ : state) benchmark::DoNotOptimize(analysis::WheelStats(spins).spins());
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_WheelStatsRebuild)->Unit(benchmark::kMillisecond);

// Every test of the table but the replicates, on the permanence's length.
void BM_WheelTestsTable(benchmark::State& state) {
    const std::vector<std::int32_t> pool = bench::randomSpins();
    analysis::WheelStats stats;
    for (std::int64_t i = 0; i < 187630; ++i)
        stats.add(pool[static_cast<std::size_t>(i) % pool.size()]);
    for (auto _ : state) benchmark::DoNotOptimize(analysis::wheelTests(stats, 9));
}
BENCHMARK(BM_WheelTestsTable)->Unit(benchmark::kMicrosecond);

// The default 10,000 replicates on one thread, for a short session and for the permanence:
// each replicate draws 36 binomials whatever the spins, then works out its eight count tests.
void BM_FamilyReplicates(benchmark::State& state) {
    // Every count test at p = 0.5, a wheel in the middle of the fair ones: the min-p ranks
    // each replicate at all eight levels.
    analysis::FamilySetup setup{
        static_cast<std::uint64_t>(state.range(0)), 9, 1, 1, analysis::REPLICATES_DEFAULT, 1};
    setup.countP.fill(0.5);
    setup.numbersStatistic = 35;
    for (auto _ : state) benchmark::DoNotOptimize(analysis::runFamily(setup, 1));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(setup.replicates));
}
BENCHMARK(BM_FamilyReplicates)
    ->Arg(200)
    ->Arg(187630)
    ->Arg(100000000)
    ->Unit(benchmark::kMillisecond);

// The power table's default row: a bisection over the noncentral chi-square.
void BM_SpinsNeeded(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(analysis::spinsNeeded(30));
}
BENCHMARK(BM_SpinsNeeded)->Unit(benchmark::kMillisecond);

// Every row of one bias, the hottest number's and sector's simulated: what the first DETAILS
// waits for, three times.
void BM_PowerRows(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(analysis::powerRows(30));
}
BENCHMARK(BM_PowerRows)->Unit(benchmark::kMillisecond);

}  // namespace
