/*
 * Charts the running net result of archived sessions against what a fair wheel would give.
 * setSessions turns the session list into cumulative points, refreshes the spoken and tooltip
 * texts and asks for a repaint. summary and paintEvent only read those points, so the words and
 * the picture rest on the same totals.
 */
#include "history/history_chart.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "controls/fitted_text.h"
#include "look/accessible_role.h"
#include "look/palette.h"

namespace veltrix::window {

namespace {

constexpr int MARGIN = 3;
constexpr int LABEL_GAP = 3;

}  // namespace

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent) {
    announceAs<HistoryChart, QAccessible::Chart>();
    setFocusPolicy(Qt::StrongFocus);  // reached by Tab, so a screen reader reads its summary
    // The background colour set below is the palette's Window role, which Qt paints for this
    // widget only with auto-fill on.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::CHART_BACKGROUND);
    setPalette(colours);
    setToolTip(explanation());
}

QString HistoryChart::explanation() {
    return tr(
        "The net result over the sessions, oldest to newest, beside what a fair "
        "wheel gives on the same bets: the expected line and a band of 1.96 standard "
        "deviations either side. A progression's results are skewed, so the band is a "
        "normal approximation. Every figure is as if every advised bet was placed.");
}

void HistoryChart::setSessions(const std::vector<archive::SessionHead>& newestFirst) {
    points_.clear();
    points_.reserve(newestFirst.size());
    double net = 0, mean = 0, variance = 0;
    analysis::MoneyTotal netMoney;
    // Walks the list backwards to run oldest to newest, each point holding the totals so far: nets
    // of -50, 20 and 100 give -50, -30 and 70.
    for (auto head = newestFirst.rbegin(); head != newestFirst.rend(); ++head) {
        netMoney.add(head->money, head->figures.net);
        net += static_cast<double>(head->figures.net);
        mean += head->figures.lawMeanNet;
        // Variances are summed, not deviations, as for independent sessions: 900 and 1600 give a
        // deviation of 50, where adding 30 and 40 would give 70.
        variance += head->figures.lawVariance;
        points_.push_back({net, mean, std::sqrt(std::max(0.0, variance))});
    }
    netMoney_ = QString::fromStdString(netMoney.text());
    setAccessibleDescription(summary());
    setToolTip(summary() + QStringLiteral("\n") + explanation());
    update();
}

QString HistoryChart::summary() const {
    if (points_.empty()) return tr("No sessions archived");
    const Point& last = points_.back();
    const QString net = numberText(std::llround(last.net)) +
                        (netMoney_.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(netMoney_));
    // Each arg fills the lowest placeholder left, so the calls must keep the order of %1 to %5.
    return tr("%1 sessions: net %2, where a fair wheel gives %3, between %4 and %5 in 95 % of "
              "evenings by a normal approximation.")
        .arg(points_.size())
        .arg(net)
        .arg(numberText(std::llround(last.mean)))
        .arg(numberText(std::llround(last.mean - BAND_Z * last.sd)))
        .arg(numberText(std::llround(last.mean + BAND_Z * last.sd)));
}

void HistoryChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    if (points_.empty()) {
        painter.setPen(palette::QUIET_TEXT);
        painter.drawText(rect(), Qt::AlignCenter, tr("no sessions yet"));
        return;
    }
    // Starting both limits at 0 keeps zero within the scale, where every line and the band begin.
    double low = 0, high = 0;
    for (const Point& p : points_) {
        low = std::min({low, p.net, p.mean - BAND_Z * p.sd});
        high = std::max({high, p.net, p.mean + BAND_Z * p.sd});
    }
    // With every value at zero the range would be empty and y() would divide by zero.
    if (high <= low) high = low + 1;
    const QString highText = numberText(std::llround(high));
    const QString lowText = numberText(std::llround(low));
    const int labelWidth =
        std::max(metrics.horizontalAdvance(highText), metrics.horizontalAdvance(lowText)) +
        2 * LABEL_GAP;
    // Leaves the left side for the two value labels and one text line on top for the legend.
    const QRectF area(labelWidth, MARGIN + metrics.height(), width() - labelWidth - MARGIN,
                      height() - 2 * MARGIN - metrics.height());
    if (area.width() < 2 || area.height() < 2) return;
    const double count = static_cast<double>(points_.size());
    // The left edge stands for the time before the first session, so four sessions fall at 25, 50,
    // 75 and 100 % of the width.
    const auto x = [&](std::size_t i) {
        return area.left() + area.width() * (static_cast<double>(i) + 1) / count;
    };
    // Screen y grows downwards, hence the subtraction from the bottom: on a scale from -100 to
    // 300, zero lies a quarter of the way up.
    const auto y = [&](double value) {
        return area.bottom() - (value - low) / (high - low) * area.height();
    };

    // The band, then the expected line, then the real one over both.
    QPainterPath band;
    // One closed outline: from zero along the upper edge to the newest session, then back along
    // the lower edge to the start.
    band.moveTo(area.left(), y(0));
    for (std::size_t i = 0; i < points_.size(); ++i)
        band.lineTo(x(i), y(points_[i].mean + BAND_Z * points_[i].sd));
    for (std::size_t i = points_.size(); i-- > 0;)
        band.lineTo(x(i), y(points_[i].mean - BAND_Z * points_[i].sd));
    band.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(band, palette::HISTORY_BAND);
    // The member pointer picks the field to plot, so both lines share one loop; their order here
    // decides which lies on top.
    for (const auto& [series, colour] : {std::pair{&Point::mean, palette::HISTORY_EXPECTED},
                                         std::pair{&Point::net, palette::NET}}) {
        QPainterPath line;
        line.moveTo(area.left(), y(0));
        for (std::size_t i = 0; i < points_.size(); ++i) line.lineTo(x(i), y(points_[i].*series));
        painter.setPen(QPen(colour, 1.5));
        painter.drawPath(line);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
    painter.setPen(QPen(palette::GRID_LINE, 0));
    painter.drawRect(area);
    // When zero is itself a limit, the frame's edge already marks it.
    if (low < 0 && high > 0)
        painter.drawLine(QPointF(area.left(), y(0)), QPointF(area.right(), y(0)));

    painter.setPen(palette::AXIS_TEXT);
    // Each label is centred on the edge it names and ends LABEL_GAP short of the panel.
    for (const auto& [text, level] :
         {std::pair{highText, area.top()}, std::pair{lowText, area.bottom()}})
        painter.drawText(
            QRectF(0, level - metrics.height() / 2.0, labelWidth - LABEL_GAP, metrics.height()),
            Qt::AlignRight, text);
    // The legend above the panel, each name in its colour.
    QPointF at(area.left(), MARGIN + metrics.ascent());
    const std::pair<QString, QColor> legend[] = {
        {tr("net   "), palette::NET},
        {tr("fair wheel "), palette::HISTORY_EXPECTED},
        {tr("\u00b11.96 sd (normal approx.)"), palette::AXIS_TEXT}};
    for (const auto& [text, colour] : legend) {
        painter.setPen(colour);
        painter.drawText(at, text);
        // The next name starts where this one ends; the trailing spaces in the texts keep them
        // apart.
        at.rx() += metrics.horizontalAdvance(text);
    }
}

}  // namespace veltrix::window
