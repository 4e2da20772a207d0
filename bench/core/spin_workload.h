#pragma once
// The core benchmarks' workload, shared by the timed benchmarks and the instruction-count loop:
// random spins from a fixed seed, a RESET every RESET_EVERY spins so the carnet never fills,
// and a view that formats each carnet row as veltrix-replay's CSV line.

#include <array>
#include <cstdint>
#include <vector>

#include "carnet_csv.h"
#include "spin_cycle.h"
#include "table.h"
#include "wheel_draw.h"

namespace veltrix::bench {

inline constexpr std::int64_t RESET_EVERY = 9000;
inline constexpr std::size_t SPIN_POOL = 1 << 16;

inline std::vector<std::int32_t> randomSpins() {
    WheelDraw draw(20190401);
    std::vector<std::int32_t> spins(SPIN_POOL);
    for (std::int32_t& spin : spins) spin = draw.next();
    return spins;
}

// Walks the pool of random spins on one table or engine, applying RESET every RESET_EVERY.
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

// Formats each spin's carnet row into a line buffer, as the tool does before writing it out:
// straight off the engine, with no row built.
class CsvLineView final : public SpinView {
  public:
    explicit CsvLineView(const Table& table) : SpinView(NO_ROW), table_(table) {}
    void spinEntered(std::int32_t /*n*/) override {
        length_ = formats::formatCarnetLine(table_.engine(), line_.data());
        written_ += length_;
    }
    const char* line() const { return line_.data(); }
    std::size_t length() const { return length_; }
    std::uint64_t written() const { return written_; }

  private:
    const Table& table_;
    std::array<char, formats::CARNET_LINE_MAX> line_{};
    std::size_t length_ = 0;
    std::uint64_t written_ = 0;
};

// The table of BM_SpinCycleWithCsvRow: every pair switched on, both stop limits at 20.
template <typename Table>
void setUpCycleTable(Table& table) {
    table.setChances({true, true, true});
    table.setStopLoss(20);
    table.setStopWin(20);
}

}  // namespace veltrix::bench
