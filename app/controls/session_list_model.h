#pragma once
// The rows of the spin list (Memo1) and the three history lists (Memo3..Memo5), read from the
// session's spins. A list keeps only where every 64th of its rows lies among the spins, and finds
// a row by stepping on from there: a new spin costs one row insertion whatever the length of
// the session, and a list of millions of rows costs well under a byte a row.

#include <QAbstractListModel>

#include <cstddef>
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
    virtual bool shows(const SpinRecords& spins, std::size_t index) const = 0;
    virtual QString text(const SpinRecords& spins, std::size_t index) const = 0;

  private:
    static constexpr std::size_t MARK_EVERY = 64;

    // Counts and marks the rows of the spins from scanned_ on.
    void scan(bool announce);
    // The rows shown among the first `spins` spins.
    std::size_t rowsBefore(std::size_t spins) const;
    // Where row `row` lies among the session's spins.
    std::size_t spinOfRow(std::size_t row) const;

    const Table* table_ = nullptr;
    std::vector<std::size_t> marks_;  // the spin of rows 0, MARK_EVERY, 2 * MARK_EVERY, ...
    std::size_t rows_ = 0;
    std::size_t scanned_ = 0;  // spins looked at so far
};

// Every spin's number, as entered.
class SpinListModel final : public SessionListModel {
    Q_OBJECT

  public:
    using SessionListModel::SessionListModel;

  protected:
    bool shows(const SpinRecords&, std::size_t) const override { return true; }
    QString text(const SpinRecords& spins, std::size_t index) const override;
};

// One pair's history line of each non-zero spin that has one.
class HistoryListModel final : public SessionListModel {
    Q_OBJECT

  public:
    HistoryListModel(ChancePair pair, QObject* parent);

  protected:
    bool shows(const SpinRecords& spins, std::size_t index) const override;
    QString text(const SpinRecords& spins, std::size_t index) const override;

  private:
    ChancePair pair_;
};

}  // namespace veltrix::window
