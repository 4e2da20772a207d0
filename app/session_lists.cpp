/*
 * Shows a table's spins as scrolling lists without storing their text. The model keeps in shown_
 * the indices of the spins that shows() accepts, and data() makes each text from the table on
 * request. setTable scans the whole table, while sync() adjusts only the end of the list after
 * spins are entered or taken back. The view follows the model's signals: it scrolls to the latest
 * row, renews its accessible summary and paints just the rows in sight.
 */
#include "session_lists.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "advice.h"
#include "number_fit.h"

namespace veltrix::window {

void SessionListModel::setTable(const Table* table) {
    // The table is kept by pointer, so it must stay alive until another, or null for an empty
    // list, is set.
    beginResetModel();
    table_ = table;
    shown_.clear();
    scanned_ = 0;
    if (table_ != nullptr) {
        const auto& spins = table_->spins();
        for (; scanned_ < spins.size(); ++scanned_) {
            if (shows(spins[scanned_])) shown_.push_back(static_cast<std::uint32_t>(scanned_));
        }
    }
    endResetModel();
}

// Call it after each undo, before another spin is entered or a row is read: only the lengths are
// compared, so a last spin replaced by another would look unchanged.
void SessionListModel::sync() {
    if (table_ == nullptr) return;
    const auto& spins = table_->spins();
    // Undo leaves the spins before the one taken back as they were: drop the rows past the end.
    if (spins.size() < scanned_) {
        // shown_ is ascending, so a binary search finds the first index past the end. With shown_
        // {0, 2, 5} and the spins cut from 6 to 4, it lands on the 5, and row 2 alone is removed.
        const auto kept = std::lower_bound(shown_.begin(), shown_.end(), spins.size());
        const int first = static_cast<int>(kept - shown_.begin());
        if (kept != shown_.end()) {
            beginRemoveRows(QModelIndex(), first, static_cast<int>(shown_.size()) - 1);
            shown_.erase(kept, shown_.end());
            endRemoveRows();
        }
        // Moved back even when no row went, as when shows() had refused the spin taken back;
        // otherwise the spin entered in its place would never be scanned.
        scanned_ = spins.size();
    }
    for (; scanned_ < spins.size(); ++scanned_) {
        if (!shows(spins[scanned_])) continue;
        const int row = static_cast<int>(shown_.size());
        beginInsertRows(QModelIndex(), row, row);
        shown_.push_back(static_cast<std::uint32_t>(scanned_));
        endInsertRows();
    }
}

int SessionListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for the children of a row, and a flat list has none.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant SessionListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || table_ == nullptr || !index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= shown_.size()) {
        return {};
    }
    return text(table_->spins()[shown_[static_cast<std::size_t>(index.row())]]);
}

QString SpinListModel::text(const Table::SpinRecord& spin) const {
    return numberText(spin.n);
}

HistoryListModel::HistoryListModel(ChancePair pair, QObject* parent)
    : SessionListModel(parent), pair_(pair) {}

// The spin cycle extends the history lists for non-zero spins only, and a pair's list only
// with a line it has.
bool HistoryListModel::shows(const Table::SpinRecord& spin) const {
    return spin.n != 0 && !historyLines(spin.row)[pair_].empty();
}

QString HistoryListModel::text(const Table::SpinRecord& spin) const {
    const std::string_view line = historyLines(spin.row)[pair_];
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

namespace {

constexpr int TEXT_MARGIN = 4;  // as a text box's document margin

}  // namespace

namespace {

// A screen reader meets the view as a list, read through its name and its summary.
QAccessibleInterface* accessibleList(const QString& /*className*/, QObject* object) {
    if (auto* view = qobject_cast<SessionListView*>(object))
        return new QAccessibleWidget(view, QAccessible::List);
    // Null tells Qt to try its other factories for this object.
    return nullptr;
}

}  // namespace

SessionListView::SessionListView(QWidget* parent) : QAbstractScrollArea(parent) {
    // A static local runs this once, however many views are made; the factory serves them all.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleList);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
}

void SessionListView::setModel(SessionListModel* model) {
    model_ = model;
    const auto changed = [this] {
        updateRange(true);
        updateSummary();
    };
    connect(model_, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model_, &QAbstractItemModel::modelReset, this, changed);
    // The model may already hold rows, for which no signal will come.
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
        // Rows follow the order of the spins, so the last one is the latest. With the words "spin"
        // and "spins", a list could read "12 spins, latest 17".
        summary += QStringLiteral(", latest ") +
                   model_->data(model_->index(rows - 1)).toString().trimmed();
    }
    setAccessibleDescription(summary);
}

int SessionListView::lineHeight() const {
    // At least 1, since visibleRows() divides by it and the loop in paintEvent advances by it.
    return std::max(1, fontMetrics().lineSpacing());
}

int SessionListView::visibleRows() const {
    return std::max(1, viewport()->height() / lineHeight());
}

int SessionListView::firstVisibleRow() const {
    // The scroll bar counts rows, not pixels, so its value is a row number.
    return verticalScrollBar()->value();
}

void SessionListView::updateRange(bool toEnd) {
    const int rows = model_ != nullptr ? model_->rowCount() : 0;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(visibleRows());
    // A viewport of 200 pixels with lines of 15 holds 13 whole rows, so 50 rows give the range
    // 0..37, and at 37 the last row is in full view.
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
    // Runs while a row's top is inside the viewport, so a row cut off at the bottom is painted
    // too: in 200 pixels with lines of 15, the 14th starts at 195.
    for (int row = first, y = 0; row < rows && y < viewport()->height(); ++row, y += height) {
        painter.drawText(QRect(TEXT_MARGIN, y, width, height), Qt::AlignLeft | Qt::AlignVCenter,
                         model_->data(model_->index(row)).toString());
    }
}

void SessionListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Must be read before updateRange changes the maximum. A list at its latest row then stays
    // there, and one scrolled back is not pulled to the end.
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    updateRange(atEnd);
}

void SessionListView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the line height, and with it the number of rows that fit and the scroll
    // range.
    if (event->type() == QEvent::FontChange) updateRange(false);
}

}  // namespace veltrix::window
