/*
 * Answers a table view's questions about the open carnet, making each text from table_->spins()
 * when it is asked for. start_ and rowsShown_ record the stretch of spins last announced to the
 * view; show() moves them and then signals which rows to repaint. The grid keeps its full size
 * throughout, so a new row is a change of blank cells and not an insertion. After the table's
 * spins change, sync() must run before new rows appear.
 */
#include "carnet/carnet_model.h"

#include "look/palette.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace veltrix::window {

namespace {}  // namespace

CarnetModel::CarnetModel(QObject* parent) : QAbstractTableModel(parent) {}

int CarnetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SPIN_ROWS;
}

int CarnetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GRID_COLUMNS - 1;
}

QVariant CarnetModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return spinCellText(index.column() + 1, index.row());
        case Qt::AccessibleTextRole:
            return spokenCell(index.column() + 1, index.row());
        // Grid rows 2, 4, 6, ... are model rows 1, 3, 5, ...
        case Qt::BackgroundRole:
            return index.row() % 2 == 1 ? palette::CARNET_ALTERNATE : palette::CARNET_CELL;
        default:
            return {};
    }
}

QVariant CarnetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const int sections = orientation == Qt::Horizontal ? GRID_COLUMNS - 1 : SPIN_ROWS;
    if (section < 0 || section >= sections) return {};
    switch (role) {
        case Qt::DisplayRole:
            // Horizontal section 0 is grid column 1 of the heading row, while vertical section 0
            // is column 0 of the first spin row.
            return orientation == Qt::Horizontal ? cellText(section + 1, 0)
                                                 : spinCellText(0, section);
        case Qt::BackgroundRole:
            return palette::CARNET_FIXED;
        default:
            return {};
    }
}

// A cell as a screen reader says it: its heading, the pair it belongs to, and its text, since
// a heading such as "MS" repeats for each pair.
QString CarnetModel::spokenCell(int gridColumn, int spinRow) const {
    const QString text = spinCellText(gridColumn, spinRow);
    if (text.isEmpty()) return tr("blank");
    // headings_ has CARNET_WRITTEN_COLUMNS entries, so a column past them must not reach the
    // lookup below.
    if (gridColumn >= CARNET_WRITTEN_COLUMNS) return text;
    const CarnetColumn& column = CARNET_COLUMN_TABLE[static_cast<std::size_t>(gridColumn)];
    QString heading = headings_[static_cast<std::size_t>(gridColumn)];
    switch (column.cell) {
        case CarnetCell::OUTCOME:
        case CarnetCell::ADVISED:
        case CarnetCell::STAKE:
        case CarnetCell::BALANCE:
        case CarnetCell::GAIN:
            heading +=
                QLatin1Char(' ') + QString::fromLatin1(CHANCE_FAMILY[column.pair].displayName);
            break;
        default:
            break;
    }
    return heading.isEmpty() ? text : heading + QStringLiteral(": ") + text;
}

Qt::ItemFlags CarnetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // to scroll and select, never to type
}

void CarnetModel::setHeadings(
    const std::array<std::string_view, CARNET_WRITTEN_COLUMNS>& headings) {
    for (std::size_t column = 0; column < headings.size(); ++column) {
        headings_[column] = QString::fromLatin1(headings[column].data(),
                                                static_cast<qsizetype>(headings[column].size()));
    }
    // Sections count from grid column 1, so with 19 written columns the last is 17; heading 0 has
    // no section and is read through cellText().
    emit headerDataChanged(Qt::Horizontal, 0, CARNET_WRITTEN_COLUMNS - 2);
}

// The table is not owned and must outlive its use here. Another table may have the same start and
// row count as the old one, which show(false) would take for no change, hence true.
void CarnetModel::setTable(const Table* table) {
    table_ = table;
    show(true);
}

void CarnetModel::sync() {
    show(false);
}

void CarnetModel::show(bool anew) {
    const std::size_t start = table_ != nullptr ? table_->carnetStart() : 0;
    const std::size_t end = table_ != nullptr ? table_->spins().size() : 0;
    // The clamp gives 0 rows when the start lies past the end: 30 - min(40, 30) = 0, where 30 - 40
    // would wrap to a huge unsigned number.
    const std::size_t rows = end - std::min(start, end);
    // Thrown before start_ and rowsShown_ change, so both still describe the rows last announced.
    if (rows > static_cast<std::size_t>(SPIN_ROWS)) {
        throw std::length_error("carnet: " + std::to_string(rows) + " rows, only " +
                                std::to_string(SPIN_ROWS) + " fit");
    }
    const int before = rowsShown_;
    // Going from 10 to 11 rows announces row 10 alone. An undo from 11 to 10 announces rows 0 to
    // 10, so that the dropped row is repainted blank.
    const bool appended = !anew && start == start_ && static_cast<int>(rows) >= before;
    start_ = start;
    // Set before the signals go out, since CarnetFollow reads rowsWritten() when it receives
    // dataChanged.
    rowsShown_ = static_cast<int>(rows);
    if (appended) {
        rowsChanged(before, rowsShown_ - 1);
    } else {
        rowsChanged(0, std::max(before, rowsShown_) - 1);
    }
}

void CarnetModel::rowsChanged(int first, int last) {
    if (last < first) return;
    emit dataChanged(index(first, 0), index(last, CARNET_WRITTEN_COLUMNS - 2), {Qt::DisplayRole});
    // Row numbers are header sections, which dataChanged does not cover.
    emit headerDataChanged(Qt::Vertical, first, last);
}

QString CarnetModel::cellText(int gridColumn, int gridRow) const {
    if (gridColumn < 0 || gridColumn >= GRID_COLUMNS || gridRow < 0 || gridRow >= GRID_ROWS) {
        throw std::out_of_range("carnet: no cell at column " + std::to_string(gridColumn) +
                                ", row " + std::to_string(gridRow) + " (the grid is 55 x 9999)");
    }
    if (gridRow > 0) return spinCellText(gridColumn, gridRow - 1);
    return gridColumn < CARNET_WRITTEN_COLUMNS ? headings_[static_cast<std::size_t>(gridColumn)]
                                               : QString();
}

QString CarnetModel::spinCellText(int gridColumn, int spinRow) const {
    // With no table rowsShown_ is 0, so this return also keeps a null table_ from being
    // dereferenced.
    if (spinRow >= rowsWritten()) return {};
    // Between a change of the session and the sync that follows it, a row may be gone.
    const std::size_t at = start_ + static_cast<std::size_t>(spinRow);
    if (at >= table_->spins().size()) return {};
    char text[CARNET_CELL_MAX];
    const std::size_t length = table_->spins()[at].row.writeCell(gridColumn, text);
    return QString::fromLatin1(text, static_cast<qsizetype>(length));
}

}  // namespace veltrix::window
