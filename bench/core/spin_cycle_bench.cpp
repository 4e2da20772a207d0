// One spin through the whole core cycle, as veltrix-replay runs it: engine, history lines,
// carnet row formatted as a CSV line, stake boxes, stop tests. Random spins, with a RESET every
// 9,000 spins so the carnet never fills.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine.h"
#include "spin_workload.h"
#include "table.h"

namespace {

using veltrix::bench::CsvLineView;
using veltrix::bench::RESET_EVERY;
using veltrix::bench::SPIN_POOL;
using veltrix::bench::SpinFeed;

void BM_SpinCycleWithCsvRow(benchmark::State& state) {
    veltrix::Table table(veltrix::Table::Memory::NONE, 0);
    veltrix::bench::setUpCycleTable(table);
    CsvLineView view(table);
    SpinFeed feed;
    for (auto _ : state) {
        table.spin(feed.next(table), view);
        benchmark::DoNotOptimize(view.line());
    }
    benchmark::DoNotOptimize(view.length());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpinCycleWithCsvRow);

// The engine's part alone (Engine::spin, no views), to tell the core's share from the rest.
void BM_EngineSpinOnly(benchmark::State& state) {
    veltrix::Engine engine;
    SpinFeed feed;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.spin(feed.next(engine), veltrix::Engine::START_RID));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineSpinOnly);

}  // namespace

namespace {

// Undo in a long session: the latest spin taken back, then given back, with the log holding
// exactly `range(0)` events (a RESET every 9,000). Undo replays from the latest checkpoint before
// the spin it takes back: 196,608 = 12 x 16,384 is the worst case, with the last checkpoint
// just after the spin, so that the one before it serves and 16,383 events are replayed.
void BM_UndoInALongSession(benchmark::State& state) {
    veltrix::Table table(veltrix::Table::Memory::SESSION, 0);
    table.setChances({true, true, true});
    const auto events = static_cast<std::size_t>(state.range(0));
    const std::vector<std::int32_t> spins = veltrix::bench::randomSpins();
    while (table.log().size() < events) {
        const std::size_t at = table.log().size();
        if (at % RESET_EVERY == RESET_EVERY - 1) {
            table.RESET();
        } else {
            table.spin(spins[at % SPIN_POOL]);
        }
    }
    for (auto _ : state) {
        table.undo();
        table.redo();
    }
    benchmark::DoNotOptimize(table.spins().size());
}
BENCHMARK(BM_UndoInALongSession)
    ->Arg(10'000)
    ->Arg(196'608)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
