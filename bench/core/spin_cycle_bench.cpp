// One spin through the whole core cycle, as veltrix-replay runs it: engine, history lines,
// carnet row formatted as a CSV line, stake boxes, stop tests. Random spins, with a RESET every
// 9,000 spins so the carnet never fills.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "carnet_csv.h"
#include "engine.h"
#include "spin_cycle.h"
#include "table.h"
#include "wheel_draw.h"

namespace {

constexpr std::int64_t RESET_EVERY = 9000;
constexpr std::size_t SPIN_POOL = 1 << 16;

// Formats each carnet row into a line buffer, as the tool does before writing it out.
class CsvLineView final : public veltrix::SpinView {
  public:
    CsvLineView() : SpinView(ROW_ONLY) {}
    void carnetRowAdded(const veltrix::CarnetRow& row) override {
        length_ = veltrix::replay::formatCarnetLine(row, line_.data());
        benchmark::DoNotOptimize(line_.data());
    }
    std::size_t length() const { return length_; }

  private:
    std::array<char, veltrix::replay::CARNET_LINE_MAX> line_{};
    std::size_t length_ = 0;
};

std::vector<std::int32_t> randomSpins() {
    veltrix::WheelDraw draw(20190401);
    std::vector<std::int32_t> spins(SPIN_POOL);
    for (std::int32_t& spin : spins) spin = draw.next();
    return spins;
}

// Walks a pool of random spins on one table or engine, applying RESET every RESET_EVERY spins
// so the carnet never fills.
class SpinFeed {
  public:
    template <typename Owner>
    std::int32_t next(Owner& owner) {
        if (sinceReset_ == RESET_EVERY) {
            owner.RESET();
            sinceReset_ = 0;
        }
        ++sinceReset_;
        const std::int32_t spin = spins_[next_];
        next_ = (next_ + 1) % SPIN_POOL;
        return spin;
    }

  private:
    std::vector<std::int32_t> spins_ = randomSpins();
    std::size_t next_ = 0;
    std::int64_t sinceReset_ = 0;
};

void BM_SpinCycleWithCsvRow(benchmark::State& state) {
    veltrix::Table table(veltrix::Table::Memory::NONE, 0);
    table.setChances({true, true, true});
    table.setStopLoss(20);
    table.setStopWin(20);
    CsvLineView view;
    SpinFeed feed;
    for (auto _ : state) table.spin(feed.next(table), view);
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
    const std::vector<std::int32_t> spins = randomSpins();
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
