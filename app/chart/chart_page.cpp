#include "chart/chart_page.h"

#include <QVBoxLayout>

#include "chart/balance_chart.h"

namespace veltrix::window {

ChartPage::ChartPage(const Table& table, QWidget* parent) : SessionPage(parent) {
    setObjectName(QStringLiteral("TabSheet4"));
    chart_ = new BalanceChart(this);
    chart_->setObjectName(QStringLiteral("BalanceChart"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(chart_);
    chart_->setAccessibleName(QStringLiteral("CHART"));
    setTable(&table);
}

void ChartPage::setTable(const Table* table) {
    chart_->setTable(table);
}

void ChartPage::spinAdded(const CarnetRow& /*row*/) {
    chart_->sync();
}

// After undo or redo the chart is drawn anew when next in sight, so an undo with the chart
// hidden costs nothing here.
void ChartPage::sessionShown(bool sameSession) {
    if (sameSession) chart_->invalidate();
}

void ChartPage::settingsShown(const TableSettings& settings) {
    setPairs(settings.chances);
}

void ChartPage::setPairs(const std::array<bool, CHANCE_PAIRS>& shown) {
    chart_->setPairs(shown);
}

QWidget* ChartPage::firstFocus() const {
    return chart_;
}

}  // namespace veltrix::window
