#pragma once
// The chart of --sweep --plot: the net result, all pairs summed, of a few settings over the same
// spins (the best, the median and the worst), in one panel. Each setting's series comes
// downsampled from analysis' NetSeries, so a series costs at most 2 x COLUMNS ranges however
// long the input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "balance_series.h"

namespace veltrix::replay {

using analysis::NetSeries;

struct SweepLine {
    std::string label;  // "best: imbattibile rid 3, net result 120"
    std::string_view colour;
    const NetSeries* series;
};

// The whole chart as a standalone SVG document; every series covers the same spins.
std::string sweepPlotSvg(std::string_view title, const std::vector<SweepLine>& lines);

}  // namespace veltrix::replay
