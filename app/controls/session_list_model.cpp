#include "controls/session_list_model.h"

#include "advice.h"
#include "controls/fitted_text.h"
#include "controls/qt_strings.h"

namespace veltrix::window {

void SessionListModel::setTable(const Table* table) {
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

void SessionListModel::sync() {
    if (table_ == nullptr) return;
    const auto& spins = table_->spins();
    // Undo leaves the spins before the one taken back as they were: drop the rows past the end.
    if (spins.size() < scanned_) {
        const auto kept = std::lower_bound(shown_.begin(), shown_.end(), spins.size());
        const int first = static_cast<int>(kept - shown_.begin());
        if (kept != shown_.end()) {
            beginRemoveRows(QModelIndex(), first, static_cast<int>(shown_.size()) - 1);
            shown_.erase(kept, shown_.end());
            endRemoveRows();
        }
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
    return latin1(historyLines(spin.row)[pair_]);
}

}  // namespace veltrix::window
