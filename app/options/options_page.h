#pragma once
// The options tab (TabSheet3): which chance pairs are played, the stop limits, the table
// maximum, "alert once", and the three history lists. Each control hands its value to the
// window as it changes; the window sets it on the session.

#include <array>

#include "chance_family.h"
#include "controls/session_page.h"

class QCheckBox;
class QGroupBox;
class QSpinBox;

namespace veltrix::window {

class HistoryListModel;
class SessionListView;

class OptionsPage final : public SessionPage {
    Q_OBJECT

  public:
    // A page of `clientArea`, the tab widget, which holds it at `designedClientArea` at
    // scale 1 (page_scale.h).
    OptionsPage(QWidget* clientArea, const QSize& designedClientArea, const Table& table);

    void setTable(const Table* table) override;
    void spinAdded(const CarnetRow& row) override;
    void sessionShown(bool sameSession) override;
    void settingsShown(const TableSettings& settings) override;
    std::vector<QWidget*> tabChain() const override;
    QWidget* firstFocus() const override;

  signals:
    void chancesChosen(const std::array<bool, CHANCE_PAIRS>& chances);
    void stopLossChosen(int limit);
    void stopWinChosen(int limit);
    void tableMaxChosen(int tableMax);
    void alertOnceChosen(bool on);

  private:
    void createHistoryLists();
    void nameControls();

    QGroupBox* chanceGroup_ = nullptr;                           // CheckGroup1
    std::array<QCheckBox*, CHANCE_PAIRS> switches_{};            // CheckBox1..CheckBox3, by pair
    QSpinBox* stopWinBox_ = nullptr;                             // SpinEdit3
    QSpinBox* stopLoseBox_ = nullptr;                            // SpinEdit2
    QSpinBox* tableMaxBox_ = nullptr;                            // SpinEdit4
    QCheckBox* alertOnceBox_ = nullptr;                          // CheckBoxAlertOnce
    std::array<SessionListView*, CHANCE_PAIRS> historyViews_{};  // Memo3..Memo5, by pair
    std::array<HistoryListModel*, CHANCE_PAIRS> historyLists_{};
};

}  // namespace veltrix::window
