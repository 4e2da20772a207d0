#pragma once
// The spin list (Memo1) and the three history lists (Memo3..Memo5): read-only lines over a
// SessionListModel, in which nothing can be typed.
//
// The view paints only the rows in sight, one line height each. QListView would do, but it
// lays out every row again after each insertion: with 200,000 spins a key click took 70 times
// as long as with none.

#include <QAbstractScrollArea>
#include <QString>

#include "controls/session_list_model.h"

namespace veltrix::window {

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
