#pragma once
// The chart of --sweep --plot: the net result, all pairs summed, of a few settings over the same
// spins (the best, the median and the worst), in one panel. Each setting's series is
// downsampled as it streams in, as BalancePlot does: a pixel column keeps the lowest and highest
// value of its spins and neighbours merge when the columns run out, so a series costs at most
// 2 x COLUMNS ranges however long the input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "balance_plot.h"

namespace veltrix::replay {

class NetSeries {
  public:
    static constexpr std::size_t COLUMNS = BalancePlot::COLUMNS;

    void add(Amount net);

    const std::vector<BalancePlot::Range>& columns() const { return columns_; }
    std::int64_t spinsPerColumn() const { return spinsPerColumn_; }
    std::int64_t spins() const { return spins_; }

  private:
    std::vector<BalancePlot::Range> columns_;
    std::int64_t spinsPerColumn_ = 1;
    std::int64_t spins_ = 0;
};

struct SweepLine {
    std::string label;  // "best: imbattibile rid 3, net result 120"
    std::string_view colour;
    const NetSeries* series;
};

// The whole chart as a standalone SVG document; every series covers the same spins.
std::string sweepPlotSvg(std::string_view title, const std::vector<SweepLine>& lines);

}  // namespace veltrix::replay
