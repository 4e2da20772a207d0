/*
 * Turns a study's final net results into bin counts and a summary in words, then paints them as
 * overlaid bars. setStudy does the counting and stores bins, counts, plans and extremes;
 * paintEvent reads only these, so the study need not outlive the call. Once filled, counts_ runs
 * parallel to plans_: counts_[i] belongs to plans_[i]. An empty counts_ stands for no study, and
 * the summary text is then drawn in place of the bars.
 */
#include "risk/study_histogram.h"

#include "controls/qt_strings.h"
#include "look/accessible_role.h"
#include "look/palette.h"

#include <QPainter>

#include <algorithm>

#include "controls/fitted_text.h"

namespace veltrix::window {

namespace {

constexpr int MARGIN = 3;

}  // namespace

StudyHistogram::StudyHistogram(QWidget* parent) : QWidget(parent) {
    announceAs<StudyHistogram, QAccessible::Chart>();
    setFocusPolicy(Qt::StrongFocus);  // reached by Tab, so that a screen reader reads it
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::CHART_BACKGROUND);
    setPalette(colours);
    // Gives the summary and the accessible description their text before any study arrives.
    setStudy(nullptr);
}

void StudyHistogram::setStudy(const analysis::StudyResult* study,
                              const std::vector<analysis::StakePlan>& plans) {
    counts_.clear();
    bins_ = {};
    plans_ = plans;
    if (study == nullptr || study->of(analysis::StakePlan::SYSTEM).sessions() == 0) {
        summary_ = tr("No study yet");
    } else {
        // Plans absent from the study's order are dropped before their results are asked for. The
        // rest keep their order, so a system put first stays first, as the filled bars in
        // paintEvent expect.
        std::erase_if(plans_, [study](analysis::StakePlan plan) {
            return std::ranges::find(study->order, plan) == study->order.end();
        });
        Amount low = 0, high = 0;
        bool first = true;
        for (const analysis::StakePlan plan : plans_) {
            for (const Amount net : study->of(plan).nets()) {
                // The first result replaces both starting zeros: results from 40 to 90 give a low
                // of 40, not 0.
                low = first ? net : std::min(low, net);
                high = first ? net : std::max(high, net);
                first = false;
            }
        }
        // One set of bins spans all the plans, so bar i means the same results for each: plans
        // ending in -300..200 and -100..500 share bins made for -300..500.
        bins_ = analysis::histogramBins(low, high, BINS_MAX);
        lowest_ = low;
        highest_ = high;
        summary_ = tr("Final net results of %1 sessions, from %2 to %3.")
                       .arg(study->of(analysis::StakePlan::SYSTEM).sessions())
                       .arg(numberText(low), numberText(high));
        for (const analysis::StakePlan plan : plans_) {
            const analysis::PlanStudy& results = study->of(plan);
            counts_.push_back(analysis::histogramCounts(bins_, results.nets()));
            const analysis::PlanFigures figures = results.figures();
            // A % followed by a space is no place marker to arg(), so the percent signs stay in
            // the text.
            summary_ += tr(" %1: 5 % end at or below %2, half at or below %3, 95 % at or below %4.")
                            .arg(latin1(analysis::planName(plan)), numberText(figures.netP05),
                                 numberText(figures.netMedian), numberText(figures.netP95));
        }
    }
    setAccessibleDescription(summary_);
    update();
}

void StudyHistogram::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (!isEnabled()) painter.setOpacity(0.4);  // a study before the one running
    const QFontMetrics metrics(font());
    if (counts_.empty()) {
        painter.setPen(palette::QUIET_TEXT);
        painter.drawText(rect(), Qt::AlignCenter, summary_);
        return;
    }
    const int line = metrics.height();
    const QRectF bars(MARGIN, MARGIN, width() - 2 * MARGIN, height() - 2 * MARGIN - line);
    // Starting at 1 keeps the division for the bar height defined whatever the counts. The maximum
    // is taken over all plans, so their heights can be compared.
    std::uint64_t tallest = 1;
    for (const auto& counts : counts_)
        for (const std::uint64_t count : counts) tallest = std::max(tallest, count);
    const double step = bars.width() / static_cast<double>(bins_.count);
    // The first plan's bars (the system's) filled, every other plan's outlined over them, so
    // each reads where they overlap.
    for (std::size_t plan = 0; plan < counts_.size(); ++plan) {
        const QColor& colour = palette::PLANS[static_cast<std::size_t>(plans_[plan])];
        QColor fill = colour;
        fill.setAlpha(170);
        painter.setPen(plan == 0 ? QPen(Qt::NoPen) : QPen(colour, 0));
        painter.setBrush(plan == 0 ? QBrush(fill) : QBrush(Qt::NoBrush));
        for (std::size_t bin = 0; bin < bins_.count; ++bin) {
            if (counts_[plan][bin] == 0) continue;
            // With a tallest count of 400 and 200 pixels of height, 100 sessions give a bar of 50.
            // A single session would give half a pixel and is raised to 1, so that rare results
            // stay visible.
            const double h = std::max(1.0, bars.height() * static_cast<double>(counts_[plan][bin]) /
                                               static_cast<double>(tallest));
            // A pixel is left free between bars, unless the bins are so narrow that the bar needs
            // it.
            const QRectF bar(bars.left() + step * static_cast<double>(bin), bars.bottom() - h,
                             std::max(1.0, step - 1), h);
            painter.drawRect(bar);
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette::BIN_EDGE, 0));
    painter.drawLine(bars.bottomLeft(), bars.bottomRight());
    // Zero, where it falls inside the bins.
    const Amount span = bins_.width * static_cast<Amount>(bins_.count);
    // The upper end is exclusive. With low -300, width 20 and 40 bins the span is 800, and zero
    // falls at 300/800, or 0.375 of the way across.
    if (bins_.low <= 0 && 0 < bins_.low + span) {
        const double x = bars.left() +
                         bars.width() * static_cast<double>(-bins_.low) / static_cast<double>(span);
        painter.setPen(QPen(palette::AXIS_TEXT, 0, Qt::DashLine));
        painter.drawLine(QPointF(x, bars.top()), QPointF(x, bars.bottom()));
    }

    // The lowest and highest result under the ends of the bars; the plans' names in the table
    // of figures above, in the same colours, are the legend.
    painter.setPen(palette::AXIS_TEXT);
    const QRectF below(MARGIN, bars.bottom() + 1, bars.width(), line);
    painter.drawText(below, Qt::AlignLeft, numberText(lowest_));
    painter.drawText(below, Qt::AlignRight, numberText(highest_));
    const QString title = tr("final net result");
    // The title is left out unless the three texts together leave more than 24 pixels of the line
    // free.
    if (metrics.horizontalAdvance(numberText(lowest_) + numberText(highest_) + title) + 24 <
        bars.width())
        painter.drawText(below, Qt::AlignHCenter, title);
}

}  // namespace veltrix::window
