#pragma once
// The STATS tab's runs table: for each chance pair the runs of 1 to 10 seen, the run now and
// the longest, with the counts a fair wheel gives below; a painted grid of fitted cells named
// StatsRuns{row}_{column} (row 0 the heading, 1..3 the pairs, 4 the expected counts; column 0
// the label, 1..10 the lengths, 11 the run now, 12 the longest), in one size of type.

#include <QCoreApplication>

#include <array>
#include <cstddef>

#include "chance_family.h"
#include "wheel_tests.h"

class QWidget;

namespace veltrix::window {

class FittedLabel;

class StatsRunsTable {
    Q_DECLARE_TR_FUNCTIONS(StatsRunsTable)

  public:
    static constexpr std::size_t ROWS = 1 + CHANCE_PAIRS + 1;
    static constexpr std::size_t COLUMNS = 1 + analysis::RUN_LENGTHS_SHOWN + 2;

    // The cells on `page`, at their designed places from `top` down.
    StatsRunsTable(QWidget* page, int top);

    void show(const analysis::WheelStats& stats);
    // The whole table in one size of type at the page's `scale`, the largest at which every
    // cell reads whole, so that a long count does not stand smaller than its neighbours.
    void fit(double scale);

  private:
    std::array<std::array<FittedLabel*, COLUMNS>, ROWS> cells_{};
};

}  // namespace veltrix::window
