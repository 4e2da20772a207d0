/*
 * Draws one panel for each chance pair switched on, with the pair's balance, gain and net over the
 * session's spins. Rows pass from the table through sync() and add() into plot_, which holds them
 * as columns of low and high values, and paintEvent() draws from those columns. scanned_ counts
 * the spins already fed in, so a new spin costs one row. When earlier rows may have changed,
 * invalidate() marks the plot stale, and it is rebuilt from the first spin once the chart is
 * visible.
 */
#include "chart/balance_chart.h"

#include "look/accessible_role.h"
#include "look/palette.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "chance_family.h"

namespace veltrix::window {

namespace {

// The colours of veltrix-replay's SVG chart, so both read the same way.
constexpr int MARGIN = 4;
constexpr int LABEL_WIDTH = 44;  // the narrowest margin
constexpr int LABEL_GAP = 4;     // between a label and the panel, and before the label

using Column = analysis::BalanceSeries::Column;
using Range = analysis::BalanceSeries::Range;
using Series = std::array<Range, CHANCE_PAIRS> Column::*;

}  // namespace

BalanceChart::BalanceChart(QWidget* parent)
    : QWidget(parent), plot_(std::make_unique<analysis::BalanceSeries>()) {
    announceAs<BalanceChart, QAccessible::Chart>();
    // Reached by Tab, so that a screen reader reads its summary.
    setFocusPolicy(Qt::StrongFocus);
    // Qt fills the background before paintEvent() runs, which therefore draws on a cleared area.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::CHART_BACKGROUND);
    setPalette(colours);
}

BalanceChart::~BalanceChart() = default;

// The table is not owned. Null is allowed and leaves an empty plot.
void BalanceChart::setTable(const Table* table) {
    table_ = table;
    invalidate();
}

void BalanceChart::invalidate() {
    stale_ = true;
    updateSummary();
    // A hidden chart stays stale until showEvent() brings it up to date.
    if (isVisible()) update();
}

QString BalanceChart::summary() const {
    if (std::none_of(shown_.begin(), shown_.end(), [](bool shown) { return shown; }))
        return tr("No chance switched on");
    if (table_ == nullptr || table_->spins().empty()) return tr("No spins yet");
    // These are the amounts after the last spin, not the extremes that label the panels.
    const CarnetRow latest = table_->spins().back().row;
    QString text = tr("%1 spins.").arg(table_->spins().size());
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (!shown_[pair]) continue;
        const CarnetPairCells& cells = latest.pairs[pair];
        text += tr(" %1: MS %2, MG %3, net %4.")
                    .arg(QString::fromLatin1(CHANCE_FAMILY[pair].displayName))
                    .arg(cells.balance)
                    .arg(cells.gain)
                    .arg(cells.net);
    }
    return text;
}

void BalanceChart::updateSummary() {
    setAccessibleDescription(summary());
}

void BalanceChart::rebuild() {
    plot_ = std::make_unique<analysis::BalanceSeries>();
    scanned_ = 0;
    // Cleared before sync(), which calls rebuild() while the plot is stale and visible; the other
    // order would recurse without end.
    stale_ = false;
    sync();
}

void BalanceChart::sync() {
    if (table_ == nullptr) return;
    updateSummary();
    // Rows cannot be appended to a stale plot, since those already in it may no longer match the
    // table.
    if (stale_) {
        if (isVisible()) rebuild();
        return;
    }
    const std::size_t before = scanned_;
    const SpinRecords& spins = table_->spins();
    // In order: each row is read from the one before.
    for (auto spin = spins.from(scanned_); spin != spins.end(); ++spin, ++scanned_)
        add(scanned_, spin->row);
    if (scanned_ != before && isVisible()) update();
}

// A row numbered 1 after the first spin opens a carnet: a RESET came before it.
void BalanceChart::add(std::size_t index, const CarnetRow& row) {
    // Row numbers 1, 2, 3, 1 put a RESET before the fourth row, while the 1 at index 0 marks none.
    // The plot is told of the RESET before the row that follows it.
    if (index > 0 && row.rowNumber == 1) plot_->resetApplied();
    plot_->spinDone(row);
}

void BalanceChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sync();
}

// The plot holds every pair whether shown or not, so switching one needs a repaint and no rebuild.
void BalanceChart::setPairs(const std::array<bool, CHANCE_PAIRS>& shown) {
    shown_ = shown;
    updateSummary();
    update();
}

// The three series share one scale, which starts from 0 and so has zero in it: values from 5 to 12
// give 0 to 12. When everything is 0 the result is 0 to 1, because Panel::y() divides by high -
// low.
std::pair<Amount, Amount> BalanceChart::valueRange(std::size_t pair) const {
    Amount low = 0, high = 0;
    for (const Column& column : plot_->columns()) {
        for (Series series : {&Column::balance, &Column::gain, &Column::net}) {
            low = std::min(low, (column.*series)[pair].low);
            high = std::max(high, (column.*series)[pair].high);
        }
    }
    return {low, high == low ? low + 1 : high};
}

int BalanceChart::labelWidth() const {
    const QFontMetrics metrics(font());
    int width = LABEL_WIDTH;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (!shown_[pair]) continue;
        const auto [low, high] = valueRange(pair);
        // Both ends are measured, as a minus sign can make the lower one wider. A number 50 pixels
        // wide needs 50 + 2 * 4 = 58, more than the 44 kept at least.
        for (Amount value : {low, high})
            width =
                std::max(width, metrics.horizontalAdvance(QString::number(value)) + 2 * LABEL_GAP);
    }
    return width;
}

namespace {

// One pair's panel: where it lies, the values it spans, and the width of a column.
struct Panel {
    QRectF area;
    Amount low = 0;
    Amount high = 0;
    double step = 0;

    // Larger values lie higher, so y falls as the value rises. With the bottom at 120, a height of
    // 100 and values from -50 to 150, zero lies at 120 - 50 / 200 * 100 = 95. high must exceed
    // low, as valueRange() ensures.
    double y(Amount value) const {
        return area.bottom() -
               static_cast<double>(value - low) / static_cast<double>(high - low) * area.height();
    }
    // `within` runs from 0 at the column's left edge to 1 at its right: with left 44 and step 10,
    // the middle of column 3 is 44 + 10 * 3.5 = 79.
    double x(std::size_t column, double within) const {
        return area.left() + step * (static_cast<double>(column) + within);
    }
};

// The title above the panel, then each series' name in its colour: the legend.
void drawLegend(QPainter& painter, const QFontMetrics& metrics, QPointF at, std::size_t pair) {
    const std::array<std::pair<QString, QColor>, 4> legend{
        {{QString::fromLatin1(CHANCE_FAMILY[pair].displayName) + QStringLiteral("   "),
          palette::AXIS_TEXT},
         {QStringLiteral("MS "), palette::BALANCE},
         {QStringLiteral("MG "), palette::GAIN},
         {BalanceChart::tr("net"), palette::NET}}};
    for (const auto& [text, colour] : legend) {
        painter.setPen(colour);
        painter.drawText(at, text);
        // Each text starts where the last one ended, so the trailing spaces in the texts make the
        // gaps.
        at.rx() += metrics.horizontalAdvance(text);
    }
}

// The highest and lowest value left of the panel, its frame, and the zero line in it.
void drawScale(QPainter& painter, const QFontMetrics& metrics, const Panel& panel, int labelWidth) {
    painter.setPen(palette::AXIS_TEXT);
    for (const auto& [value, level] :
         {std::pair{panel.high, panel.area.top()}, std::pair{panel.low, panel.area.bottom()}}) {
        // The box is centred on the level it labels, and its right edge stays LABEL_GAP short of
        // the panel.
        painter.drawText(
            QRectF(0, level - metrics.height() / 2.0, labelWidth - LABEL_GAP, metrics.height()),
            Qt::AlignRight, QString::number(value));
    }
    painter.setPen(QPen(palette::GRID_LINE, 0));
    painter.drawRect(panel.area);
    // When either end is 0, the frame's own edge already serves as the zero line.
    if (panel.low < 0 && panel.high > 0) {
        painter.drawLine(QPointF(panel.area.left(), panel.y(0)),
                         QPointF(panel.area.right(), panel.y(0)));
    }
}

// A dashed line where each RESET came.
void drawResets(QPainter& painter, const Panel& panel, const std::vector<Column>& columns) {
    painter.setPen(QPen(palette::RESET_MARK, 0, Qt::DashLine));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].reset) continue;
        // The left edge of the column, so the mark stands before the values, which are drawn at
        // its middle.
        const double x = panel.x(i, 0);
        painter.drawLine(QPointF(x, panel.area.top()), QPointF(x, panel.area.bottom()));
    }
}

// Each column spans its lowest to highest value, joined to the next one, so every peak and dip
// of a downsampled stretch stays visible.
void drawSeries(QPainter& painter, const Panel& panel, const std::vector<Column>& columns,
                std::size_t pair) {
    const std::array<std::pair<Series, QColor>, 3> series{{{&Column::balance, palette::BALANCE},
                                                           {&Column::gain, palette::GAIN},
                                                           {&Column::net, palette::NET}}};
    for (const auto& [member, colour] : series) {
        QPainterPath path;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Range range = (columns[i].*member)[pair];
            const double x = panel.x(i, 0.5);
            // Columns spanning 2 to 5 and 3 to 9 make one line through 2, 5, 3 and 9.
            if (i == 0) {
                path.moveTo(x, panel.y(range.low));
            } else {
                path.lineTo(x, panel.y(range.low));
            }
            path.lineTo(x, panel.y(range.high));
        }
        painter.setPen(QPen(colour, 0));
        painter.drawPath(path);
    }
}

}  // namespace

void BalanceChart::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Must come before the columns are referred to below, since rebuild() replaces plot_ and would
    // leave the reference dangling.
    if (stale_) rebuild();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const std::vector<Column>& columns = plot_->columns();
    std::vector<std::size_t> pairs;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        if (shown_[pair]) pairs.push_back(pair);
    }
    // Returning here also keeps the two divisions below, by the number of pairs and of columns,
    // from dividing by zero.
    if (pairs.empty() || columns.empty()) {
        painter.setPen(palette::QUIET_TEXT);
        painter.drawText(rect(), Qt::AlignCenter,
                         pairs.empty() ? tr("No chance switched on") : tr("No spins yet"));
        return;
    }

    // The widest label of all panels sets the left margin of each, so that a long amount such
    // as -12884901887 reads whole.
    const QFontMetrics metrics(font());
    const int labelWidth = this->labelWidth();
    // Whole pixels: a height of 304 with 3 pairs gives 300 / 3 = 100 each, and a remainder stays
    // blank at the bottom.
    const int panelHeight = (height() - MARGIN) / static_cast<int>(pairs.size());
    const double plotWidth = width() - labelWidth - MARGIN;
    for (std::size_t slot = 0; slot < pairs.size(); ++slot) {
        const std::size_t pair = pairs[slot];
        // Each slot opens with a line for the legend. With slots of 100 and a text height of 15,
        // the second panel starts at 4 + 100 + 15 = 119 and is 81 high, ending at 200, 4 pixels
        // before the third slot.
        const int top = MARGIN + static_cast<int>(slot) * panelHeight + metrics.height();
        const auto [low, high] = valueRange(pair);
        // The same left edge and column width in each panel keep a spin at the same x in all of
        // them.
        const Panel panel{
            QRectF(labelWidth, top, plotWidth, panelHeight - metrics.height() - MARGIN), low, high,
            plotWidth / static_cast<double>(columns.size())};
        drawLegend(painter, metrics, QPointF(labelWidth, top - metrics.descent() - 1), pair);
        drawScale(painter, metrics, panel, labelWidth);
        // Drawn before the series, so that the curves lie over the dashed marks.
        drawResets(painter, panel, columns);
        drawSeries(painter, panel, columns, pair);
    }
}

}  // namespace veltrix::window
