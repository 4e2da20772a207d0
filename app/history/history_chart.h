#pragma once
// The HISTORY page's chart: the cumulative net result over the sessions, oldest to newest,
// beside what a fair wheel gives on the same bets: the law's expected line (the cumulative
// mean) and its band of +-1.96 sd (the root of the cumulative variance). A progression's
// results are skewed, so the band is a normal approximation; every figure is as if every
// advised bet was placed.

#include <QWidget>

#include <vector>

#include "archive.h"

namespace veltrix::window {

class HistoryChart final : public QWidget {
    Q_OBJECT

  public:
    static constexpr double BAND_Z = 1.96;

    explicit HistoryChart(QWidget* parent = nullptr);

    // The points after each session, oldest first.
    struct Point {
        double net = 0;
        double mean = 0;
        double sd = 0;
    };
    // `newestFirst`: the sessions as the archive lists them.
    void setSessions(const std::vector<archive::SessionHead>& newestFirst);
    const std::vector<Point>& points() const { return points_; }
    // The chart in words: the sessions, the net result (in money too, when the sessions carry a
    // unit value) and where the law puts it; the tooltip holds it above what the lines mean.
    QString summary() const;
    static QString explanation();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<Point> points_;
    QString netMoney_;  // the last point's net in money; empty when no session carried a value
};

}  // namespace veltrix::window
