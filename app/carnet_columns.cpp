/*
 * Turns the pixel widths of texts into column widths that grow until reset() takes them back to
 * the minimum. fit() measures a text in its cell's font, adds the pixels the style keeps for
 * itself, and has apply() pass a larger result to the view. widths_ mirrors what the view was
 * given, so a text that fits leaves the layout alone.
 */
#include "carnet_columns.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <cmath>

#include "carnet_model.h"

namespace veltrix::window {

namespace {

// An item view draws a cell's text this far inside the cell on either side.
int cellChrome(const QTableView& grid) {
    const int textMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid);
    // The grid line takes one pixel of the cell: a margin of 2 with the grid shown gives 2 * 3 + 1
    // = 7.
    return 2 * (textMargin + 1) + (grid.showGrid() ? 1 : 0);
}

// What a header section keeps for its borders and padding, as its style lays out the label.
int headerChrome(const QHeaderView& header) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, 100, 20);
    // A trial section 100 pixels wide whose label gets 94 has 6 pixels of chrome.
    return 100 - header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

}  // namespace

CarnetColumns::CarnetColumns(QTableView& grid)
    : grid_(grid),
      cellMetrics_(grid.font()),
      headerMetrics_(grid.horizontalHeader()->font()),
      cellChrome_(cellChrome(grid)),
      headingChrome_(headerChrome(*grid.horizontalHeader())),
      rowNumberChrome_(headerChrome(*grid.verticalHeader())) {
    widths_.fill(MINIMUM_WIDTH);
    for (int column = 0; column < CARNET_COLUMNS; ++column) apply(column);
}

void CarnetColumns::fit(int gridColumn, int gridRow, const QString& text) {
    if (text.isEmpty()) return;
    const bool fixedCell = gridColumn == 0 || gridRow == 0;
    const QFontMetricsF& metrics = fixedCell ? headerMetrics_ : cellMetrics_;
    const int chrome = gridColumn == 0 ? rowNumberChrome_
                       : gridRow == 0  ? headingChrome_
                                       : cellChrome_;
    // Rounded up so that no fraction of a pixel is cut off: an advance of 30.2 with a chrome of 7
    // needs 38, which widens a column of 35.
    const int needed = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + chrome;
    int& width = widths_.at(static_cast<std::size_t>(gridColumn));
    if (needed <= width) return;
    width = needed;
    apply(gridColumn);
}

void CarnetColumns::fitRow(const CarnetModel& model, int gridRow) {
    for (int column = 0; column < CARNET_WRITTEN_COLUMNS; ++column)
        fit(column, gridRow, model.cellText(column, gridRow));
}

void CarnetColumns::reset(const CarnetModel& model) {
    widths_.fill(MINIMUM_WIDTH);
    for (int column = 0; column < CARNET_COLUMNS; ++column) apply(column);
    fitRow(model, 0);
}

void CarnetColumns::apply(int gridColumn) {
    const int width = widths_[static_cast<std::size_t>(gridColumn)];
    // Column 0 is the vertical header and not a view column, so grid column 5 is view column 4.
    if (gridColumn == 0) {
        grid_.verticalHeader()->setFixedWidth(width);
    } else {
        grid_.setColumnWidth(gridColumn - 1, width);
    }
}

}  // namespace veltrix::window
