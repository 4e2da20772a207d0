#pragma once
// The carnet grid's contents: 9,999 rows by 55 columns, the heading row and the row-number
// column fixed. The fixed cells are the view's header sections, so they stay in place while
// the cells scroll; model cell (r, c) is therefore grid cell (column c + 1, row r + 1).
//
// Rows are kept as the core's compact CarnetRow records and their texts are made only when a
// cell is painted: appending a row costs the same with 1 row or with 9,997 before it.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <array>
#include <string_view>
#include <vector>

#include "carnet.h"
#include "engine.h"

namespace veltrix::window {

inline const QColor CARNET_CELL_COLOUR{0xFD, 0xE9, 0xC4};       // data rows 1, 3, 5, ...
inline const QColor CARNET_ALTERNATE_COLOUR{0xD9, 0xD9, 0xFF};  // data rows 2, 4, 6, ...
inline const QColor CARNET_FIXED_COLOUR{0x8F, 0xC0, 0x9F};      // heading row, number column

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
    // SETTABEL: the next spin row. Throws std::length_error when all 9,998 rows are written.
    void appendRow(const CarnetRow& row);
    // RESET: every spin row blank, the number column included; the headings stay.
    void clearRows();
    // The rows of a carnet shown anew (after undo or Open): one change for all of them.
    // Throws std::length_error for more than SPIN_ROWS rows.
    void setRows(std::vector<CarnetRow> rows);

    int rowsWritten() const { return static_cast<int>(rows_.size()); }
    // The text of a grid cell: column 0..54, row 0..9998 (0 = headings). Throws
    // std::out_of_range outside the grid.
    QString cellText(int gridColumn, int gridRow) const;

  private:
    QString spinCellText(int gridColumn, int spinRow) const;
    QString spokenCell(int gridColumn, int spinRow) const;

    std::array<QString, CARNET_WRITTEN_COLUMNS> headings_;
    std::vector<CarnetRow> rows_;
};

}  // namespace veltrix::window
