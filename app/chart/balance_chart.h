#pragma once
// The CHART tab: for each switched-on pair, the open balance (MS), the banked gain (MG) and the
// real net result over the session's spins, RESETs marked. Drawn with QPainter over the
// downsampled columns of the BalanceSeries that veltrix-replay's chart draws too: the series
// already keeps the lowest and highest value per pixel column at a flat cost per spin, so a
// chart library would only hold a second copy of the same points.

#include <QWidget>

#include <array>
#include <memory>
#include <utility>

#include "balance_series.h"
#include "table.h"

namespace veltrix::window {

class BalanceChart final : public QWidget {
    Q_OBJECT

  public:
    explicit BalanceChart(QWidget* parent = nullptr);
    ~BalanceChart() override;

    // Reads `table` from now on: the whole chart anew.
    void setTable(const Table* table);
    // Adds the spins the session gained since the last call.
    void sync();
    // The session's spins changed other than at the end (undo): the chart is drawn anew when
    // it is next in sight, so an undo with the chart hidden costs nothing here.
    void invalidate();
    void setPairs(const std::array<bool, CHANCE_PAIRS>& shown);

    const analysis::BalanceSeries& plot() const { return *plot_; }
    // The lowest and highest value a pair's panel spans (never an empty span).
    std::pair<Amount, Amount> valueRange(std::size_t pair) const;
    // Where the panels start: room for the widest value label of the pairs shown.
    int labelWidth() const;
    // The chart in words, for a screen reader: the session's latest balance, gain and net
    // result per pair shown. Also the widget's accessible description.
    QString summary() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void add(std::size_t index, const CarnetRow& row);
    void rebuild();
    void updateSummary();

    const Table* table_ = nullptr;
    std::unique_ptr<analysis::BalanceSeries> plot_;
    std::size_t scanned_ = 0;
    bool stale_ = false;
    std::array<bool, CHANCE_PAIRS> shown_{true, false, false};
};

}  // namespace veltrix::window
