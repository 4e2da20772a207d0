#pragma once
// A series downsampled as it streams in, for a chart COLUMNS pixels wide: each column keeps the
// lowest and highest value of its spins, and when the columns run out neighbours merge, so
// memory stays at most 2 x COLUMNS columns for any number of spins, while every peak and dip
// stays visible.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "amounts.h"

namespace veltrix::analysis {

// Any amount the carnet can hold; a chart assumes no width.
struct Range {
    Amount low = 0, high = 0;

    void widen(Amount value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    static Range merged(Range a, Range b) {
        return {std::min(a.low, b.low), std::max(a.high, b.high)};
    }
};

// `Column` is what one x position shows. It has `Column(const Sample&)` for its first spin,
// `widen(const Sample&)` for the next ones, and `static Column merged(const Column&, const
// Column&)` for two neighbours.
template <typename Column>
class Downsampler {
  public:
    static constexpr std::size_t COLUMNS = 900;  // the chart's width in pixels

    template <typename Sample>
    void add(const Sample& sample) {
        if (spins_ % spinsPerColumn_ == 0) {  // the last column is full
            if (columns_.size() == 2 * COLUMNS) mergeNeighbours();
            columns_.emplace_back(sample);
        } else {
            columns_.back().widen(sample);
        }
        ++spins_;
    }

    const std::vector<Column>& columns() const { return columns_; }
    // The column of the latest spin; there is one once a spin was added.
    Column& last() { return columns_.back(); }
    std::int64_t spinsPerColumn() const { return spinsPerColumn_; }
    std::int64_t spins() const { return spins_; }
    // The spin after the last one drawn at column `column`.
    std::int64_t endOf(std::size_t column) const {
        return std::min(static_cast<std::int64_t>(column + 1) * spinsPerColumn_, spins_);
    }

  private:
    void mergeNeighbours() {
        for (std::size_t i = 0; i < columns_.size() / 2; ++i)
            columns_[i] = Column::merged(columns_[2 * i], columns_[2 * i + 1]);
        columns_.resize(columns_.size() / 2);
        spinsPerColumn_ *= 2;
    }

    std::vector<Column> columns_;
    std::int64_t spinsPerColumn_ = 1;
    std::int64_t spins_ = 0;
};

}  // namespace veltrix::analysis
