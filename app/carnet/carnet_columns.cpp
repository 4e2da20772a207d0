/*
 * Keeps the columns of a table view wide enough for the widest text seen so far. Widths start at a
 * minimum and only grow as headings and rows are fitted, until reset starts them over. Rows pass a
 * cheap estimate from cached character widths first, so exact measuring is left for text that
 * looks too wide. Fonts and the style's margins are read once, at construction.
 */
#include "carnet/carnet_columns.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>
#include <cmath>

#include "carnet/carnet_model.h"

namespace veltrix::window {

namespace {

// An item view draws a cell's text this far inside the cell on either side.
int cellChrome(const QTableView& grid) {
    const int textMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid);
    return 2 * (textMargin + 1) + (grid.showGrid() ? 1 : 0);
}

// What a header section keeps for its borders and padding, as its style lays out the label.
int headerChrome(const QHeaderView& header) {
    // Lays out a probe section 100 pixels wide: if the style leaves 94 for the label, the chrome
    // is 6.
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = QRect(0, 0, 100, 20);
    return 100 - header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

int pixels(qreal width) {
    return static_cast<int>(std::ceil(width));
}

}  // namespace

CarnetColumns::TextWidths::TextWidths(const QFont& font) : metrics_(font) {
    // -1 marks a character not measured yet, since 0 can be a real advance.
    advances_.fill(-1);
}

// Adds up single-character advances, so kerning between neighbours is not counted and the sum can
// differ from the exact width.
qreal CarnetColumns::TextWidths::estimate(QLatin1String text) {
    qreal width = 0;
    for (const char c : text) {
        qreal& advance = advances_[static_cast<unsigned char>(c)];
        if (advance < 0) advance = metrics_.horizontalAdvance(QChar::fromLatin1(c));
        width += advance;
    }
    return width;
}

CarnetColumns::CarnetColumns(QTableView& grid)
    : grid_(grid),
      cellWidths_(grid.font()),
      headerWidths_(grid.horizontalHeader()->font()),
      cellChrome_(cellChrome(grid)),
      headingChrome_(headerChrome(*grid.horizontalHeader())),
      rowNumberChrome_(headerChrome(*grid.verticalHeader())) {
    widths_.fill(MINIMUM_WIDTH);
    for (int column = 0; column < CARNET_COLUMNS; ++column) apply(column);
}

// Grid column 0 holds the row numbers and grid row 0 the headings; both are measured in the
// horizontal header's font.
void CarnetColumns::fit(int gridColumn, int gridRow, const QString& text) {
    if (text.isEmpty()) return;
    const bool fixedCell = gridColumn == 0 || gridRow == 0;
    const int chrome = gridColumn == 0 ? rowNumberChrome_
                       : gridRow == 0  ? headingChrome_
                                       : cellChrome_;
    growTo(gridColumn, pixels((fixedCell ? headerWidths_ : cellWidths_).exact(text)) + chrome);
}

void CarnetColumns::fitRow(const CarnetRow& row) {
    char text[CARNET_CELL_MAX];
    for (int column = 0; column < CARNET_WRITTEN_COLUMNS; ++column) {
        const std::size_t length = row.writeCell(column, text);
        if (length == 0) continue;
        const QLatin1String cell(text, static_cast<qsizetype>(length));
        TextWidths& widths = column == 0 ? headerWidths_ : cellWidths_;
        const int chrome = column == 0 ? rowNumberChrome_ : cellChrome_;
        const qreal estimate = widths.estimate(cell);
        if (pixels(estimate) + chrome <= widths_[static_cast<std::size_t>(column)]) continue;
        // Taking the larger of the two lets the same text pass the check above next time. With
        // estimate 50.2, exact 49.6 and chrome 7, the width becomes 58, not 57, and 51 + 7 then
        // fits.
        growTo(column, pixels(std::max(estimate, widths.exact(cell))) + chrome);
    }
}

// Only the headings are fitted again here, so rows must go through fitRow once more to widen their
// columns.
void CarnetColumns::reset(const CarnetModel& model) {
    widths_.fill(MINIMUM_WIDTH);
    for (int column = 0; column < CARNET_COLUMNS; ++column) apply(column);
    fitHeadings(model);
}

void CarnetColumns::fitHeadings(const CarnetModel& model) {
    for (int column = 0; column < CARNET_WRITTEN_COLUMNS; ++column)
        fit(column, 0, model.cellText(column, 0));
}

void CarnetColumns::growTo(int gridColumn, int width) {
    int& current = widths_.at(static_cast<std::size_t>(gridColumn));
    if (width <= current) return;
    current = width;
    apply(gridColumn);
}

void CarnetColumns::apply(int gridColumn) {
    const int width = widths_[static_cast<std::size_t>(gridColumn)];
    if (gridColumn == 0) {
        grid_.verticalHeader()->setFixedWidth(width);
    } else {
        // The view's own columns start after the row numbers, so grid column 1 is its column 0.
        grid_.setColumnWidth(gridColumn - 1, width);
    }
}

}  // namespace veltrix::window
