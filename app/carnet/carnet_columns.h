#pragma once
// The carnet's column widths: never below the designed 35 pixels, and grown as soon as a
// heading or a new row holds a text wider than its column. Each row is measured once, when it
// is written, so a full carnet costs no more per spin than an empty one.

#include <QFontMetricsF>
#include <QLatin1String>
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
    // The cells of a newly written spin row.
    void fitRow(const CarnetRow& row);
    // The heading row of the model.
    void fitHeadings(const CarnetModel& model);
    // After RESET: the minimum width again, widened for the headings only.
    void reset(const CarnetModel& model);

  private:
    // Text widths in one font. Measuring a whole text costs microseconds, too much for every
    // cell of every spin: each Latin-1 character is measured once, a text is first estimated as
    // the sum, and measured whole only when the estimate says its column may be too narrow.
    class TextWidths {
      public:
        explicit TextWidths(const QFont& font);
        qreal estimate(QLatin1String text);
        qreal exact(const QString& text) const { return metrics_.horizontalAdvance(text); }

      private:
        QFontMetricsF metrics_;
        std::array<qreal, 256> advances_;  // negative: not measured yet
    };

    void growTo(int gridColumn, int width);
    void apply(int gridColumn);

    QTableView& grid_;
    TextWidths cellWidths_;
    TextWidths headerWidths_;
    int cellChrome_;       // pixels of a cell that text cannot use
    int headingChrome_;    // the same for a section of the heading row
    int rowNumberChrome_;  // and for a section of the row-number column
    std::array<int, CARNET_COLUMNS> widths_{};
};

}  // namespace veltrix::window
