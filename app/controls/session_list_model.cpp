#include "controls/session_list_model.h"

#include <algorithm>

#include "advice.h"
#include "controls/fitted_text.h"
#include "controls/qt_strings.h"

namespace veltrix::window {

void SessionListModel::setTable(const Table* table) {
    beginResetModel();
    table_ = table;
    marks_.clear();
    rows_ = 0;
    scanned_ = 0;
    if (table_ != nullptr) scan(false);
    endResetModel();
}

void SessionListModel::sync() {
    if (table_ == nullptr) return;
    const SpinRecords& spins = table_->spins();
    // Undo leaves the spins before the one taken back as they were: drop the rows past the end.
    if (spins.size() < scanned_) {
        const std::size_t kept = rowsBefore(spins.size());
        if (kept < rows_) {
            beginRemoveRows(QModelIndex(), static_cast<int>(kept), static_cast<int>(rows_) - 1);
            rows_ = kept;
            marks_.resize((rows_ + MARK_EVERY - 1) / MARK_EVERY);
            endRemoveRows();
        }
        scanned_ = spins.size();
    }
    scan(true);
}

void SessionListModel::scan(bool announce) {
    const SpinRecords& spins = table_->spins();
    for (; scanned_ < spins.size(); ++scanned_) {
        if (!shows(spins, scanned_)) continue;
        const int row = static_cast<int>(rows_);
        if (announce) beginInsertRows(QModelIndex(), row, row);
        if (rows_ % MARK_EVERY == 0) marks_.push_back(scanned_);
        ++rows_;
        if (announce) endInsertRows();
    }
}

std::size_t SessionListModel::rowsBefore(std::size_t spins) const {
    // The last mark before `spins`, then the rows from there.
    const auto after = std::lower_bound(marks_.begin(), marks_.end(), spins);
    if (after == marks_.begin()) return 0;
    const auto mark = static_cast<std::size_t>(after - marks_.begin()) - 1;
    std::size_t rows = mark * MARK_EVERY;
    const SpinRecords& records = table_->spins();
    for (std::size_t index = marks_[mark]; index < spins; ++index)
        rows += shows(records, index) ? 1 : 0;
    return rows;
}

std::size_t SessionListModel::spinOfRow(std::size_t row) const {
    const SpinRecords& spins = table_->spins();
    std::size_t index = marks_[row / MARK_EVERY];
    for (std::size_t left = row % MARK_EVERY; left > 0 && index < spins.size();) {
        ++index;
        if (index < spins.size() && shows(spins, index)) --left;
    }
    return index;  // size() or past it for a row gone from the session
}

int SessionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_);
}

QVariant SessionListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || table_ == nullptr || !index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= rows_) {
        return {};
    }
    const std::size_t spin = spinOfRow(static_cast<std::size_t>(index.row()));
    // Between a change of the session and the sync that follows it, a row may be gone.
    if (spin >= table_->spins().size()) return {};
    return text(table_->spins(), spin);
}

QString SpinListModel::text(const SpinRecords& spins, std::size_t index) const {
    return numberText(spins.number(index));
}

HistoryListModel::HistoryListModel(ChancePair pair, QObject* parent)
    : SessionListModel(parent), pair_(pair) {}

// The spin cycle extends the history lists for non-zero spins only, and a pair's list only
// with a line it has.
bool HistoryListModel::shows(const SpinRecords& spins, std::size_t index) const {
    return spins.number(index) != 0 && !historyLine(pair_, spins.outcome(index, pair_)).empty();
}

QString HistoryListModel::text(const SpinRecords& spins, std::size_t index) const {
    return latin1(historyLine(pair_, spins.outcome(index, pair_)));
}

}  // namespace veltrix::window
