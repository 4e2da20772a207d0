#pragma once
// The run as a chart: for each chance pair, the open balance (MS), the banked gain (MG) and the
// real net result after every spin, with the RESETs marked: as dashed lines across the panel
// while they are few, as short ticks on its top edge when there are so many that lines would
// hatch it. Long runs are downsampled as they stream in: each pixel column keeps the lowest and
// highest value of its spins, and when the columns run out neighbours merge, so memory and the
// SVG stay small (at most 2 x COLUMNS columns) for any number of spins, while every peak and dip
// stays visible.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "carnet.h"
#include "chance_family.h"

namespace veltrix::replay {

class BalancePlot {
  public:
    static constexpr std::size_t COLUMNS = 900;  // width of the chart area in pixels

    // Any amount the carnet can hold; the chart assumes no width.
    struct Range {
        Amount low = 0, high = 0;
    };
    // The spins drawn at one x position.
    struct Column {
        std::array<Range, CHANCE_PAIRS> balance{}, gain{}, net{};
        bool reset = false;  // a RESET came before one of its spins
    };

    void spinDone(const CarnetRow& row);
    void resetApplied();

    // The whole chart as a standalone SVG document.
    std::string svg() const;

    const std::vector<Column>& columns() const { return columns_; }
    std::int64_t spinsPerColumn() const { return spinsPerColumn_; }

  private:
    void mergeNeighbours();

    std::vector<Column> columns_;
    std::int64_t spinsPerColumn_ = 1;
    std::int64_t spins_ = 0;
    std::int64_t resets_ = 0;
    bool resetPending_ = false;
};

}  // namespace veltrix::replay
