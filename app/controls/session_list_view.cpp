/*
 * Draws a model's rows as plain lines in a scroll area whose scroll bar counts rows, not pixels,
 * so its value is the row at the top. The model's signals lead to updateRange, which refits the
 * bar and asks for a repaint, and to updateSummary, which rewrites the accessible description.
 * Painting starts from the bar's value.
 */
#include "controls/session_list_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "look/accessible_role.h"

namespace veltrix::window {

namespace {

constexpr int TEXT_MARGIN = 4;  // as a text box's document margin

}  // namespace

SessionListView::SessionListView(QWidget* parent) : QAbstractScrollArea(parent) {
    // A screen reader meets the view as a list, read through its name and its summary.
    announceAs<SessionListView, QAccessible::List>();
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
}

void SessionListView::setModel(SessionListModel* model) {
    model_ = model;
    // Rows gained, rows lost and a reset all scroll to the last row, even if the reader had
    // scrolled up.
    const auto changed = [this] {
        updateRange(true);
        updateSummary();
    };
    connect(model_, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model_, &QAbstractItemModel::modelReset, this, changed);
    changed();
}

void SessionListView::setRowWords(const QString& one, const QString& many) {
    oneRow_ = one;
    manyRows_ = many;
    updateSummary();
}

void SessionListView::updateSummary() {
    const int rows = model_ != nullptr ? model_->rowCount() : 0;
    QString summary = QStringLiteral("%1 %2").arg(rows).arg(rows == 1 ? oneRow_ : manyRows_);
    if (rows > 0) {
        summary += QStringLiteral(", latest ") +
                   model_->data(model_->index(rows - 1)).toString().trimmed();
    }
    setAccessibleDescription(summary);
}

int SessionListView::lineHeight() const {
    // At least 1, since visibleRows divides by it and paintEvent steps down by it.
    return std::max(1, fontMetrics().lineSpacing());
}

int SessionListView::visibleRows() const {
    return std::max(1, viewport()->height() / lineHeight());
}

int SessionListView::firstVisibleRow() const {
    return verticalScrollBar()->value();
}

void SessionListView::updateRange(bool toEnd) {
    const int rows = model_ != nullptr ? model_->rowCount() : 0;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(visibleRows());
    // With 100 rows and 20 in sight the top row runs from 0 to 80; when all rows fit, the range is
    // 0 to 0.
    bar->setRange(0, std::max(0, rows - visibleRows()));
    if (toEnd) bar->setValue(bar->maximum());
    viewport()->update();
}

void SessionListView::paintEvent(QPaintEvent* /*event*/) {
    if (model_ == nullptr) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = lineHeight();
    const int rows = model_->rowCount();
    const int first = firstVisibleRow();
    const int width = viewport()->width() - 2 * TEXT_MARGIN;
    // visibleRows rounds down, so a row cut off by the lower edge is painted here as well.
    for (int row = first, y = 0; row < rows && y < viewport()->height(); ++row, y += height) {
        painter.drawText(QRect(TEXT_MARGIN, y, width, height), Qt::AlignLeft | Qt::AlignVCenter,
                         model_->data(model_->index(row)).toString());
    }
}

void SessionListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Asked before updateRange moves the maximum: a view at its end stays there, one scrolled up
    // keeps its top row where the new range allows.
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    updateRange(atEnd);
}

void SessionListView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateRange(false);
}

}  // namespace veltrix::window
