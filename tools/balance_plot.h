#pragma once
// The run as an SVG chart: for each chance pair, the open balance (MS), the banked gain (MG)
// and the real net result after every spin, with the RESETs marked: as dashed lines across the
// panel while they are few, as short ticks on its top edge when there are so many that lines
// would hatch it. The series come downsampled from analysis' BalanceSeries, so the SVG stays
// small (at most 2 x COLUMNS columns) for any number of spins, while every peak and dip stays
// visible.

#include <string>

#include "balance_series.h"

namespace veltrix::replay {

class BalancePlot : public analysis::BalanceSeries {
  public:
    // The whole chart as a standalone SVG document.
    std::string svg() const;
};

}  // namespace veltrix::replay
