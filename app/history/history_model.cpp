/*
 * Serves a vector of finished rows to a view as a flat, read-only table. setRows() swaps the whole
 * vector inside a model reset, so indexes taken before it no longer hold. data() then picks a
 * ready text by row and column, and only a money tip or an accessible text is joined when asked
 * for.
 */
#include "history/history_model.h"

namespace veltrix::window {

void HistoryModel::setRows(std::vector<HistoryRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : HISTORY_COLUMNS;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    // rowCount() without a parent is the full count, so a row past the end gives an empty
    // QVariant.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const HistoryRow& row = rows_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return row.cells[column];
        case Qt::AccessibleTextRole:
            if (!row.money[column].isEmpty()) return historyMoneyTip(row, index.column());
            return historyHeading(index.column()) + QLatin1Char(' ') + row.cells[column];
        case Qt::ToolTipRole:
            if (row.money[column].isEmpty()) return {};
            return historyMoneyTip(row, index.column());
        case Qt::TextAlignmentRole:
            // Relies on the order of HistoryColumn: WHEN and WHEEL stand before DURATION and hold
            // words, the rest hold numbers.
            return index.column() >= DURATION ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= HISTORY_COLUMNS) return {};
    if (role == Qt::DisplayRole) return historyHeading(section);
    if (role == Qt::ToolTipRole) return historyHeadingTip(section);
    return {};
}

}  // namespace veltrix::window
