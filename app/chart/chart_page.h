#pragma once
// The CHART tab (TabSheet4): the balance chart, filling the page.

#include "controls/session_page.h"

namespace veltrix::window {

class BalanceChart;

class ChartPage final : public SessionPage {
    Q_OBJECT

  public:
    ChartPage(const Table& table, QWidget* parent);

    void setTable(const Table* table) override;
    void spinAdded(const CarnetRow& row) override;
    void sessionShown(bool sameSession) override;
    void settingsShown(const TableSettings& settings) override;
    std::vector<QWidget*> tabChain() const override { return {}; }
    QWidget* firstFocus() const override;

    // The pairs drawn: those switched on.
    void setPairs(const std::array<bool, CHANCE_PAIRS>& shown);

  private:
    BalanceChart* chart_ = nullptr;  // BalanceChart
};

}  // namespace veltrix::window
