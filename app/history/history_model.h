#pragma once
// The HISTORY page's table: its rows (history_rows.h) as a model, each cell's text made when
// the rows were, so a view of thousands of sessions scrolls without a figure worked out.

#include <QAbstractTableModel>

#include <vector>

#include "history/history_rows.h"

namespace veltrix::window {

class HistoryModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<HistoryRow> rows);
    const std::vector<HistoryRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<HistoryRow> rows_;
};

}  // namespace veltrix::window
