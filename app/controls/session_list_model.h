#pragma once
// The rows of the spin list (Memo1) and the three history lists (Memo3..Memo5), read from the
// session's spins. A list keeps only the indices of the spins it shows, so a new spin costs
// one row insertion whatever the length of the session.

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

#include "table.h"

namespace veltrix::window {

class SessionListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;

    // Reads `table` from now on (or nothing, for nullptr): every row anew.
    void setTable(const Table* table);
    // Shows the spins the session gained since the last call, or drops those it lost: undo and
    // redo change only the end of the session's spins.
    void sync();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  protected:
    virtual bool shows(const Table::SpinRecord& spin) const = 0;
    virtual QString text(const Table::SpinRecord& spin) const = 0;

  private:
    const Table* table_ = nullptr;
    std::vector<std::uint32_t> shown_;  // indices into table_->spins()
    std::size_t scanned_ = 0;           // spins looked at so far
};

// Every spin's number, as entered.
class SpinListModel final : public SessionListModel {
    Q_OBJECT

  public:
    using SessionListModel::SessionListModel;

  protected:
    bool shows(const Table::SpinRecord&) const override { return true; }
    QString text(const Table::SpinRecord& spin) const override;
};

// One pair's history line of each non-zero spin that has one.
class HistoryListModel final : public SessionListModel {
    Q_OBJECT

  public:
    HistoryListModel(ChancePair pair, QObject* parent);

  protected:
    bool shows(const Table::SpinRecord& spin) const override;
    QString text(const Table::SpinRecord& spin) const override;

  private:
    ChancePair pair_;
};

}  // namespace veltrix::window
