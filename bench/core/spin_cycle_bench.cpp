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
#include "table_settings.h"
#include "wheel_draw.h"

namespace {

constexpr std::int64_t RESET_EVERY = 9000;
constexpr std::size_t SPIN_POOL = 1 << 16;

// Formats each carnet row into a line buffer, as the tool does before writing it out.
class CsvLineView final : public veltrix::SpinView {
  public:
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
    veltrix::replay::WheelDraw draw(20190401);
    std::vector<std::int32_t> spins(SPIN_POOL);
    for (std::int32_t& spin : spins) spin = draw.next();
    return spins;
}

// Walks a pool of random spins on one engine, applying RESET every RESET_EVERY spins so the
// carnet never fills.
class SpinFeed {
  public:
    std::int32_t next(veltrix::Engine& engine) {
        if (sinceReset_ == RESET_EVERY) {
            engine.RESET();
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
    veltrix::Engine engine;
    veltrix::TableSettings settings;
    settings.chances = {true, true, true};
    settings.stopLoss = 20;
    settings.stopWin = 20;
    CsvLineView view;
    SpinFeed feed;
    for (auto _ : state) veltrix::runSpin(engine, feed.next(engine), settings, view);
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
