#include "sweep_plot.h"

#include <algorithm>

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
constexpr double INSET = 6;
constexpr double CHAR_WIDTH = 8;  // a digit or minus of 12 px sans-serif, on the wide side
constexpr double LABEL_GAP = 6;
constexpr double TITLE_ROOM = 22;  // the rotated axis title beside the widest label

std::size_t decimalLength(std::int64_t value) {
    char digits[24];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr -
                                    digits);
}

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

}  // namespace

void NetSeries::add(Amount net) {
    if (spins_ % spinsPerColumn_ == 0) {  // the last column is full
        if (columns_.size() == 2 * COLUMNS) {
            for (std::size_t i = 0; i < columns_.size() / 2; ++i) {
                columns_[i] = {std::min(columns_[2 * i].low, columns_[2 * i + 1].low),
                               std::max(columns_[2 * i].high, columns_[2 * i + 1].high)};
            }
            columns_.resize(COLUMNS);
            spinsPerColumn_ *= 2;
        }
        columns_.push_back({net, net});
    } else {
        BalancePlot::Range& range = columns_.back();
        range.low = std::min(range.low, net);
        range.high = std::max(range.high, net);
    }
    ++spins_;
}

std::string sweepPlotSvg(std::string_view title, const std::vector<SweepLine>& lines) {
    std::int64_t spins = 1, low = 0, high = 0;
    for (const SweepLine& line : lines) {
        spins = std::max(spins, line.series->spins());
        for (const BalancePlot::Range& range : line.series->columns()) {
            low = std::min(low, range.low);
            high = std::max(high, range.high);
        }
    }
    const std::int64_t step = niceStep(std::max<std::int64_t>(high - low, 1), 8);
    low = (low - step + 1) / step * step;
    high = (high + step - 1) / step * step;
    if (high == low) high = low + step;
    std::size_t widestLabel = 1;
    for (std::int64_t tick = low; tick <= high; tick += step) {
        widestLabel = std::max(widestLabel, decimalLength(tick));
    }
    const double labelsWidth = CHAR_WIDTH * static_cast<double>(widestLabel);
    const double left = std::max(LEFT_MIN, TITLE_ROOM + labelsWidth + LABEL_GAP);
    const double width = left + CHART_WIDTH + RIGHT_MARGIN;
    const double top = LEGEND_TOP + LEGEND_LINE * static_cast<double>(lines.size()) + PANEL_GAP;
    const double bottom = top + PANEL_HEIGHT;
    const double height = bottom + BOTTOM_MARGIN;
    const auto xOfSpin = [&](std::int64_t spin) {
        return left + CHART_WIDTH * static_cast<double>(spin) / static_cast<double>(spins);
    };
    const auto yOf = [&](std::int64_t value) {
        return bottom - INSET -
               (PANEL_HEIGHT - 2 * INSET) * static_cast<double>(value - low) /
                   static_cast<double>(high - low);
    };

    SvgText out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << left << "\" y=\"26\" font-size=\"16\" font-weight=\"bold\">"
        << escapedText(title) << "</text>\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double y = LEGEND_TOP + LEGEND_LINE * static_cast<double>(i);
        out << "<line x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << left + 24 << "\" y2=\""
            << y << "\" stroke=\"" << lines[i].colour << "\" stroke-width=\"2\"/>\n<text x=\""
            << left + 30 << "\" y=\"" << y + 4 << "\">" << escapedText(lines[i].label)
            << "</text>\n";
    }
    for (std::int64_t tick = low; tick <= high; tick += step) {
        out << "<line x1=\"" << left << "\" y1=\"" << yOf(tick) << "\" x2=\"" << left + CHART_WIDTH
            << "\" y2=\"" << yOf(tick) << "\" stroke=\"" << (tick == 0 ? "#888" : "#e5e5e5")
            << "\"/>\n<text class=\"value\" x=\"" << left - LABEL_GAP << "\" y=\"" << yOf(tick) + 4
            << "\" text-anchor=\"end\">" << tick << "</text>\n";
    }
    const std::int64_t spinStep = niceStep(spins, 8);
    for (std::int64_t spin = 0; spin <= spins; spin += spinStep) {
        out << "<line x1=\"" << xOfSpin(spin) << "\" y1=\"" << bottom << "\" x2=\"" << xOfSpin(spin)
            << "\" y2=\"" << bottom + 5 << "\" stroke=\"black\"/>\n<text x=\"" << xOfSpin(spin)
            << "\" y=\"" << bottom + 18 << "\" text-anchor=\"middle\">" << spin << "</text>\n";
    }
    const double middle = (top + bottom) / 2;
    const double titleX = left - LABEL_GAP - labelsWidth - 10;
    out << "<text x=\"" << left + CHART_WIDTH << "\" y=\"" << bottom + 34
        << "\" text-anchor=\"end\" fill=\"#555\">spins</text>\n"
        << "<text class=\"axis-title\" x=\"" << titleX << "\" y=\"" << middle
        << "\" transform=\"rotate(-90 " << titleX << ' ' << middle
        << ")\" text-anchor=\"middle\" fill=\"#555\">net result, units</text>\n";
    // Worst first, so the best is drawn on top where lines cross.
    for (std::size_t i = lines.size(); i-- > 0;) {
        const NetSeries& series = *lines[i].series;
        out << "<path class=\"net\" fill=\"none\" stroke=\"" << lines[i].colour
            << "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" d=\"M" << xOfSpin(0) << ' '
            << yOf(0);
        for (std::size_t c = 0; c < series.columns().size(); ++c) {
            const BalancePlot::Range range = series.columns()[c];
            const double x = xOfSpin(std::min(
                static_cast<std::int64_t>(c + 1) * series.spinsPerColumn(), series.spins()));
            out << " L" << x << ' ' << yOf(range.low);
            if (range.high != range.low) out << " L" << x << ' ' << yOf(range.high);
        }
        out << "\"/>\n";
    }
    out << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << CHART_WIDTH
        << "\" height=\"" << PANEL_HEIGHT << "\" fill=\"none\" stroke=\"black\"/>\n</svg>\n";
    return out.take();
}

}  // namespace veltrix::replay
