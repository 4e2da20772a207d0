#include "balance_plot.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "chart_panel.h"
#include "svg_text.h"

namespace veltrix::replay {

namespace {

constexpr std::string_view BALANCE_COLOUR = "#c0392b";
constexpr std::string_view GAIN_COLOUR = "#1e8449";
constexpr std::string_view NET_COLOUR = "#7d3c98";
constexpr std::string_view RESET_COLOUR = "#7f8c8d";

// Page layout in pixels. The left margin grows with the widest value label, so the rotated
// axis title always has room beside the labels.
constexpr double LEFT_MIN = 100;
constexpr double CHART_WIDTH = BalancePlot::COLUMNS;
constexpr double RIGHT_MARGIN = 30;
constexpr double TOP = 90;
constexpr double PANEL_HEIGHT = 180;
constexpr double PANEL_GAP = 75;  // x labels of one panel, title of the next
constexpr double HEIGHT = TOP + CHANCE_PAIRS * PANEL_HEIGHT + (CHANCE_PAIRS - 1) * PANEL_GAP + 50;
// Text is 12 px. No font is embedded, so widths are estimated on the wide side: a digit or
// minus is at most 8 px in the usual sans-serif faces (DejaVu Sans: 7.6 px).
constexpr double CHAR_WIDTH = 8;
constexpr double TITLE_DESCENT = 4;    // the rotated title reaches this far right of its x
constexpr double TITLE_ASCENT = 12;    // and this far left
constexpr double TITLE_CLEARANCE = 6;  // between the title and the widest label
// Up to this many RESETs are drawn across the panel; more become ticks on its top edge, at
// least TICK_SPACING apart.
constexpr std::size_t RESET_LINES_MAX = 24;
constexpr double RESET_TICK_LENGTH = 6;
constexpr double TICK_SPACING = 3;

using Column = BalancePlot::Column;
using Range = BalancePlot::Range;

// The value axis of a pair's panel: every series of the pair, and zero, in view.
ValueAxis axisOf(const BalancePlot& plot, std::size_t pair) {
    std::int64_t low = 0, high = 0;
    for (const Column& column : plot.columns()) {
        low =
            std::min({low, column.balance[pair].low, column.gain[pair].low, column.net[pair].low});
        high = std::max(
            {high, column.balance[pair].high, column.gain[pair].high, column.net[pair].high});
    }
    return ValueAxis(low, high, 4);
}

// The chart, drawn part by part into one text.
class BalanceSvg {
  public:
    explicit BalanceSvg(const BalancePlot& plot) : plot_(plot) {
        // The axes first: the widest label of any panel sets the left margin of all of them.
        std::size_t widest = 1;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            axes_[pair] = axisOf(plot, pair);
            widest = std::max(widest, widestLabel(axes_[pair]));
        }
        const double labelsWidth = CHAR_WIDTH * static_cast<double>(widest);
        left_ = std::max(LEFT_MIN, TITLE_ASCENT + TITLE_DESCENT + TITLE_CLEARANCE + labelsWidth +
                                       ChartPanel::LABEL_GAP);
        axisTitleX_ = left_ - ChartPanel::LABEL_GAP - labelsWidth - TITLE_CLEARANCE - TITLE_DESCENT;
        for (std::size_t i = 0; i < plot.columns().size(); ++i) {
            if (plot.columns()[i].reset) resetColumns_.push_back(i);
        }
        resetLines_ = resetColumns_.size() + (plot.resetPending() ? 1 : 0) <= RESET_LINES_MAX;
    }

    std::string take() {
        heading();
        legend();
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) panel(pair);
        out_ << "</svg>\n";
        return out_.take();
    }

  private:
    void heading() {
        const double width = left_ + CHART_WIDTH + RIGHT_MARGIN;
        const std::int64_t spins = plot_.spins(), resets = plot_.resets();
        out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
             << HEIGHT << "\" viewBox=\"0 0 " << width << ' ' << HEIGHT
             << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
             << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
        out_ << "<text x=\"" << left_
             << "\" y=\"26\" font-size=\"16\" font-weight=\"bold\">veltrix-replay: " << spins
             << (spins == 1 ? " spin, " : " spins, ") << resets
             << (resets == 1 ? " RESET" : " RESETs") << "</text>\n";
        if (plot_.spinsPerColumn() > 1) {
            out_ << "<text x=\"" << left_ + CHART_WIDTH
                 << "\" y=\"26\" text-anchor=\"end\" fill=\"#555\">"
                 << "each column: lowest and highest of " << plot_.spinsPerColumn()
                 << " spins</text>\n";
        }
    }

    void legend() {
        const double y = 52;
        const auto entry = [&](double x, std::string_view colour, std::string_view text) {
            out_ << "<line x1=\"" << left_ + x << "\" y1=\"" << y << "\" x2=\"" << left_ + (x + 24)
                 << "\" y2=\"" << y << "\" stroke=\"" << colour << "\" stroke-width=\"2\"/>\n"
                 << "<text x=\"" << left_ + (x + 30) << "\" y=\"" << y + 4 << "\">" << text
                 << "</text>\n";
        };
        out_ << "<g>\n";
        entry(0, BALANCE_COLOUR, "open balance (MS)");
        entry(180, GAIN_COLOUR, "banked gain (MG)");
        entry(360, NET_COLOUR, "net result");
        resetMark(left_ + 500, y - 8, y + 8, "legend");
        out_ << "<text x=\"" << left_ + 508 << "\" y=\"" << y + 4 << "\">RESET</text>\n"
             << "</g>\n";
    }

    // A RESET across the panel, or a tick down from its top edge.
    void resetMark(double x, double top, double bottom, std::string_view kind) {
        out_ << "<line class=\"" << kind << "\" x1=\"" << x << "\" y1=\"" << top << "\" x2=\"" << x
             << "\" y2=\"" << (resetLines_ ? bottom : top + RESET_TICK_LENGTH) << "\" stroke=\""
             << RESET_COLOUR << (resetLines_ ? "\" stroke-dasharray=\"4 3\"/>\n" : "\"/>\n");
    }

    void resetMarks(const ChartPanel& panel) {
        double lastMark = -TICK_SPACING;
        const auto markReset = [&](double x) {
            if (!resetLines_ && x - lastMark < TICK_SPACING) return;
            resetMark(x, panel.top, panel.bottom(), "reset");
            lastMark = x;
        };
        for (std::size_t i : resetColumns_) {
            markReset(panel.xOfSpin(static_cast<std::int64_t>(i) * plot_.spinsPerColumn()));
        }
        if (plot_.resetPending()) markReset(panel.xOfSpin(plot_.spins()));
    }

    void panel(std::size_t pair) {
        const double top = TOP + static_cast<double>(pair) * (PANEL_HEIGHT + PANEL_GAP);
        const ChartPanel panel{left_,        CHART_WIDTH, top,
                               PANEL_HEIGHT, axes_[pair], std::max<std::int64_t>(plot_.spins(), 1)};
        out_ << "<g>\n<text x=\"" << left_ << "\" y=\"" << top - 10
             << "\" font-size=\"14\" font-weight=\"bold\">" << CHANCE_FAMILY[pair].displayName
             << "</text>\n";
        panel.valueGrid(out_);
        panel.spinTicks(out_);
        panel.axisTitles(out_, axisTitleX_, "units");
        resetMarks(panel);
        const auto series = [&](const std::array<Range, CHANCE_PAIRS> Column::*values,
                                std::string_view colour) {
            panel.series(
                out_, "", colour, plot_.columns().size(),
                [&](std::size_t i) { return (plot_.columns()[i].*values)[pair]; },
                [&](std::size_t i) { return plot_.endOf(i); });
        };
        series(&Column::gain, GAIN_COLOUR);
        series(&Column::net, NET_COLOUR);
        series(&Column::balance, BALANCE_COLOUR);
        panel.frame(out_);
        out_ << "</g>\n";
    }

    const BalancePlot& plot_;
    std::array<ValueAxis, CHANCE_PAIRS> axes_{ValueAxis(0, 0, 4), ValueAxis(0, 0, 4),
                                              ValueAxis(0, 0, 4)};
    double left_ = 0, axisTitleX_ = 0;
    std::vector<std::size_t> resetColumns_;
    bool resetLines_ = true;
    SvgText out_;
};

}  // namespace

std::string BalancePlot::svg() const {
    return BalanceSvg(*this).take();
}

}  // namespace veltrix::replay
