#pragma once
// The carnet's column widths: never below the designed 35 pixels, and grown as soon as a
// heading or a new row holds a text wider than its column. Each row is measured once, when it
// is written, so a full carnet costs no more per spin than an empty one.

#include <QFontMetricsF>
#include <QString>

#include <array>

#include "carnet.h"

class QTableView;

namespace veltrix::window {

class CarnetModel;

class CarnetColumns {
  public:
    static constexpr int MINIMUM_WIDTH = 35;

    // The grid with its fonts, style and headers already set.
    explicit CarnetColumns(QTableView& grid);

    // Grid cell (gridColumn, gridRow) holds `text`: its column grows when the text needs it.
    // Row 0 and column 0 are the fixed heading row and row-number column.
    void fit(int gridColumn, int gridRow, const QString& text);
    // Every written column of one grid row of the model.
    void fitRow(const CarnetModel& model, int gridRow);
    // After RESET: the minimum width again, widened for the headings only.
    void reset(const CarnetModel& model);

  private:
    void apply(int gridColumn);

    QTableView& grid_;
    QFontMetricsF cellMetrics_;
    QFontMetricsF headerMetrics_;
    int cellChrome_;       // pixels of a cell that text cannot use
    int headingChrome_;    // the same for a section of the heading row
    int rowNumberChrome_;  // and for a section of the row-number column
    std::array<int, CARNET_COLUMNS> widths_{};
};

}  // namespace veltrix::window
