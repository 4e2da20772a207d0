#pragma once
// The run as series for a chart: for each chance pair, the open balance (MS), the banked gain
// (MG) and the real net result after every spin, with the RESETs marked; and, for --sweep, the
// net result of all pairs together. Both are downsampled as they stream in (downsampler.h), so
// a run of any length costs the same memory.

#include <array>
#include <cstdint>

#include "carnet.h"
#include "chance_family.h"
#include "downsampler.h"

namespace veltrix::analysis {

// The spins drawn at one x position.
struct BalanceColumn {
    std::array<Range, CHANCE_PAIRS> balance{}, gain{}, net{};
    bool reset = false;  // a RESET came before one of its spins

    BalanceColumn() = default;
    explicit BalanceColumn(const CarnetRow& row);
    void widen(const CarnetRow& row);
    static BalanceColumn merged(const BalanceColumn& left, const BalanceColumn& right);
};

class BalanceSeries {
  public:
    using Range = analysis::Range;
    using Column = BalanceColumn;
    static constexpr std::size_t COLUMNS = Downsampler<Column>::COLUMNS;

    void spinDone(const CarnetRow& row);
    void resetApplied();

    const std::vector<Column>& columns() const { return columns_.columns(); }
    std::int64_t spinsPerColumn() const { return columns_.spinsPerColumn(); }
    std::int64_t spins() const { return columns_.spins(); }
    // The spin after the last one drawn at column `column`.
    std::int64_t endOf(std::size_t column) const { return columns_.endOf(column); }
    std::int64_t resets() const { return resets_; }
    // A RESET came after the latest spin.
    bool resetPending() const { return resetPending_; }

  private:
    Downsampler<Column> columns_;
    std::int64_t resets_ = 0;
    bool resetPending_ = false;
};

// The net result of a run, all pairs summed, after every spin.
struct NetColumn : Range {
    NetColumn() = default;
    explicit NetColumn(Amount net) : Range{net, net} {}
    static NetColumn merged(const NetColumn& a, const NetColumn& b) {
        return NetColumn(Range::merged(a, b));
    }

  private:
    explicit NetColumn(Range range) : Range(range) {}
};

class NetSeries {
  public:
    static constexpr std::size_t COLUMNS = Downsampler<NetColumn>::COLUMNS;

    void add(Amount net) { columns_.add(net); }

    const std::vector<NetColumn>& columns() const { return columns_.columns(); }
    std::int64_t spinsPerColumn() const { return columns_.spinsPerColumn(); }
    std::int64_t spins() const { return columns_.spins(); }
    std::int64_t endOf(std::size_t column) const { return columns_.endOf(column); }

  private:
    Downsampler<NetColumn> columns_;
};

}  // namespace veltrix::analysis
