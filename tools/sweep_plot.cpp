#include "sweep_plot.h"

#include <algorithm>

#include "chart_panel.h"
#include "svg_text.h"

namespace veltrix::replay {

namespace {

// Page layout in pixels, in the manner of BalancePlot's panels, with one tall panel.
constexpr double LEFT_MIN = 100;
constexpr double CHART_WIDTH = NetSeries::COLUMNS;
constexpr double RIGHT_MARGIN = 30;
constexpr double LEGEND_TOP = 50;
constexpr double LEGEND_LINE = 18;
constexpr double PANEL_GAP = 20;  // below the legend
constexpr double PANEL_HEIGHT = 360;
constexpr double BOTTOM_MARGIN = 50;
constexpr double CHAR_WIDTH = 8;   // a digit or minus of 12 px sans-serif, on the wide side
constexpr double TITLE_ROOM = 22;  // the rotated axis title beside the widest label

// Names in labels come from the program, but '&' and '<' would still break the document.
std::string escapedText(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The panel holding every line, placed below the legend.
ChartPanel panelOf(const std::vector<SweepLine>& lines, double& labelsWidth) {
    std::int64_t spins = 1, low = 0, high = 0;
    for (const SweepLine& line : lines) {
        spins = std::max(spins, line.series->spins());
        for (const analysis::Range& range : line.series->columns()) {
            low = std::min(low, range.low);
            high = std::max(high, range.high);
        }
    }
    const ValueAxis axis(low, high, 8);
    labelsWidth = CHAR_WIDTH * static_cast<double>(widestLabel(axis));
    const double left = std::max(LEFT_MIN, TITLE_ROOM + labelsWidth + ChartPanel::LABEL_GAP);
    const double top = LEGEND_TOP + LEGEND_LINE * static_cast<double>(lines.size()) + PANEL_GAP;
    return {left, CHART_WIDTH, top, PANEL_HEIGHT, axis, spins};
}

void heading(SvgText& out, const ChartPanel& panel, std::string_view title,
             const std::vector<SweepLine>& lines) {
    const double width = panel.left + CHART_WIDTH + RIGHT_MARGIN;
    const double height = panel.bottom() + BOTTOM_MARGIN;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << panel.left << "\" y=\"26\" font-size=\"16\" font-weight=\"bold\">"
        << escapedText(title) << "</text>\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double y = LEGEND_TOP + LEGEND_LINE * static_cast<double>(i);
        out << "<line x1=\"" << panel.left << "\" y1=\"" << y << "\" x2=\"" << panel.left + 24
            << "\" y2=\"" << y << "\" stroke=\"" << lines[i].colour
            << "\" stroke-width=\"2\"/>\n<text x=\"" << panel.left + 30 << "\" y=\"" << y + 4
            << "\">" << escapedText(lines[i].label) << "</text>\n";
    }
}

}  // namespace

std::string sweepPlotSvg(std::string_view title, const std::vector<SweepLine>& lines) {
    double labelsWidth = 0;
    const ChartPanel panel = panelOf(lines, labelsWidth);
    SvgText out;
    heading(out, panel, title, lines);
    panel.valueGrid(out);
    panel.spinTicks(out);
    panel.axisTitles(out, panel.left - ChartPanel::LABEL_GAP - labelsWidth - 10,
                     "net result, units");
    // Worst first, so the best is drawn on top where lines cross.
    for (std::size_t i = lines.size(); i-- > 0;) {
        const NetSeries& series = *lines[i].series;
        panel.series(
            out, "class=\"net\" ", lines[i].colour, series.columns().size(),
            [&](std::size_t c) { return series.columns()[c]; },
            [&](std::size_t c) { return series.endOf(c); });
    }
    panel.frame(out);
    out << "</svg>\n";
    return out.take();
}

}  // namespace veltrix::replay
