#pragma once
// What veltrix-replay shows of each spin: the SpinView it hands to the core's spin cycle. The
// carnet row becomes a CSV line on standard output, written straight from the engine, each stop
// alert a line "spin K: MESSAGE" on standard error; the summary, when asked for, counts each
// spin off the engine, and the chart sees every row.

#include <cstdint>
#include <string_view>

#include "balance_plot.h"
#include "output_sink.h"
#include "replay_summary.h"
#include "spin_cycle.h"
#include "table.h"

namespace veltrix::replay {

class ReplayView final : public SpinView {
  public:
    // summary and plot may be null when not asked for; all must outlive the view.
    ReplayView(const Table& table, OutputSink& carnet, OutputSink& alerts,
               analysis::ReplaySummary* summary, BalancePlot* plot)
        : SpinView(NO_ROW),  // the line is read off the engine: no row is built for it
          table_(table),
          carnet_(carnet),
          alerts_(alerts),
          summary_(summary),
          plot_(plot) {}

    void spinEntered(std::int32_t n) override;
    void stopAlert(const StopAlert& alert) override;
    void carnetResetWhenFull() override;

    // Spins of the run so far; RESET does not restart the count.
    std::int64_t spins() const { return spins_; }

  private:
    const Table& table_;
    OutputSink& carnet_;
    OutputSink& alerts_;
    analysis::ReplaySummary* summary_;
    BalancePlot* plot_;
    std::int64_t spins_ = 0;
};

}  // namespace veltrix::replay
