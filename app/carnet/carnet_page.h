#pragma once
// The CARNET tab (TabSheet2): the log book as a grid over the session's carnet rows, its
// columns widened as rows need, following the latest row while the player has not scrolled
// away.

#include <memory>

#include "controls/session_page.h"

class QTableView;

namespace veltrix::window {

class CarnetColumns;
class CarnetModel;

class CarnetPage final : public SessionPage {
    Q_OBJECT

  public:
    CarnetPage(const Table& table, QWidget* parent);
    ~CarnetPage() override;

    void setTable(const Table* table) override;
    void spinAdded(const CarnetRow& row) override;
    void sessionShown(bool sameSession) override;
    void carnetReset() override;
    std::vector<QWidget*> tabChain() const override { return {}; }
    QWidget* firstFocus() const override;

    // The heading row (SETHEAD).
    void showHeadings();
    const CarnetModel& carnet() const { return *carnet_; }
    CarnetColumns& columns() { return *columns_; }

  private:
    const Table* table_;
    QTableView* grid_ = nullptr;  // StringGrid1
    CarnetModel* carnet_ = nullptr;
    std::unique_ptr<CarnetColumns> columns_;
};

}  // namespace veltrix::window
