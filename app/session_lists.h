#pragma once
// The spin list (Memo1) and the three history lists (Memo3..Memo5) as read-only views over the
// session's spins. A list keeps only the indices of the spins it shows, so a new spin costs
// one row insertion whatever the length of the session, and nothing can be typed into them.
//
// The view paints only the rows in sight, one line height each. QListView would do, but it
// lays out every row again after each insertion: with 200,000 spins a key click took 70 times
// as long as with none.

#include <QAbstractListModel>
#include <QAbstractScrollArea>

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

// Lines of text, one per model row, scrolled to the newest as rows come in.
class SessionListView final : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit SessionListView(QWidget* parent = nullptr);

    void setModel(SessionListModel* model);
    SessionListModel* model() const { return model_; }
    // The row at the top of the view.
    int firstVisibleRow() const;
    // What a screen reader calls the rows in the list's summary ("4 spins, latest 15").
    void setRowWords(const QString& one, const QString& many);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int lineHeight() const;
    int visibleRows() const;
    void updateRange(bool toEnd);
    void updateSummary();

    SessionListModel* model_ = nullptr;
    QString oneRow_ = QStringLiteral("line"), manyRows_ = QStringLiteral("lines");
};

}  // namespace veltrix::window
