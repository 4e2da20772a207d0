#pragma once
// The carnet grid's contents: 9,999 rows by 55 columns, the heading row and the row-number
// column fixed. The fixed cells are the view's header sections, so they stay in place while
// the cells scroll; model cell (r, c) is therefore grid cell (column c + 1, row r + 1).
//
// A view over the open carnet of a session: the rows of Table::spins() from carnetStart() on.
// It keeps no rows of its own, and their texts are made only when a cell is painted: a new row
// costs the same with 1 row or with 9,997 before it.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <array>
#include <string_view>

#include "carnet.h"
#include "engine.h"
#include "table.h"

namespace veltrix::window {

class CarnetModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int GRID_ROWS = 9999;  // the heading row and 9,998 spin rows
    static constexpr int GRID_COLUMNS = CARNET_COLUMNS;
    static constexpr int SPIN_ROWS = GRID_ROWS - 1;
    static_assert(SPIN_ROWS == Engine::CARNET_CAPACITY, "a grid row for every spin of a carnet");

    explicit CarnetModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // SETHEAD: the texts of the heading row, columns 0..18.
    void setHeadings(const std::array<std::string_view, CARNET_WRITTEN_COLUMNS>& headings);
    // Reads `table` from now on (or nothing, for nullptr): every row anew.
    void setTable(const Table* table);
    // Shows the rows the open carnet gained since the last call (SETTABEL), or every row anew
    // when it lost some or began again (undo, RESET). The headings stay.
    void sync();

    int rowsWritten() const { return rowsShown_; }
    // The text of a grid cell: column 0..54, row 0..9998 (0 = headings). Throws
    // std::out_of_range outside the grid.
    QString cellText(int gridColumn, int gridRow) const;

  private:
    QString spinCellText(int gridColumn, int spinRow) const;
    QString spokenCell(int gridColumn, int spinRow) const;
    void show(bool anew);
    void rowsChanged(int first, int last);

    std::array<QString, CARNET_WRITTEN_COLUMNS> headings_;
    const Table* table_ = nullptr;
    std::size_t start_ = 0;  // where the rows shown begin in table_->spins()
    int rowsShown_ = 0;
};

}  // namespace veltrix::window
