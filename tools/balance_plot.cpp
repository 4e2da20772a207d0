#include "balance_plot.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "svg_text.h"

namespace veltrix::replay {

namespace {

constexpr std::array<std::string_view, CHANCE_PAIRS> PAIR_TITLES{"red/black", "passe/manque",
                                                                 "even/odd"};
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
constexpr double INSET = 6;       // keeps lines at the extremes off the frame
constexpr double HEIGHT = TOP + CHANCE_PAIRS * PANEL_HEIGHT + (CHANCE_PAIRS - 1) * PANEL_GAP + 50;
// Text is 12 px. No font is embedded, so widths are estimated on the wide side: a digit or
// minus is at most 8 px in the usual sans-serif faces (DejaVu Sans: 7.6 px).
constexpr double CHAR_WIDTH = 8;
constexpr double LABEL_GAP = 6;        // value labels end this far left of the chart
constexpr double TITLE_DESCENT = 4;    // the rotated title reaches this far right of its x
constexpr double TITLE_ASCENT = 12;    // and this far left
constexpr double TITLE_CLEARANCE = 6;  // between the title and the widest label
// Up to this many RESETs are drawn across the panel; more become ticks on its top edge, at
// least TICK_SPACING apart.
constexpr std::size_t RESET_LINES_MAX = 24;
constexpr double RESET_TICK_LENGTH = 6;
constexpr double TICK_SPACING = 3;

void widen(BalancePlot::Range& range, Amount value) {
    range.low = std::min(range.low, value);
    range.high = std::max(range.high, value);
}

BalancePlot::Range merged(BalancePlot::Range a, BalancePlot::Range b) {
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

}  // namespace

void BalancePlot::spinDone(const CarnetRow& row) {
    if (spins_ % spinsPerColumn_ == 0) {  // the last column is full
        if (columns_.size() == 2 * COLUMNS) mergeNeighbours();
        Column column;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            column.balance[pair] = {row.pairs[pair].balance, row.pairs[pair].balance};
            column.gain[pair] = {row.pairs[pair].gain, row.pairs[pair].gain};
            column.net[pair] = {row.pairs[pair].net, row.pairs[pair].net};
        }
        columns_.push_back(column);
    } else {
        Column& column = columns_.back();
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            widen(column.balance[pair], row.pairs[pair].balance);
            widen(column.gain[pair], row.pairs[pair].gain);
            widen(column.net[pair], row.pairs[pair].net);
        }
    }
    columns_.back().reset = columns_.back().reset || resetPending_;
    resetPending_ = false;
    ++spins_;
}

void BalancePlot::resetApplied() {
    ++resets_;
    resetPending_ = true;
}

void BalancePlot::mergeNeighbours() {
    for (std::size_t i = 0; i < columns_.size() / 2; ++i) {
        const Column& left = columns_[2 * i];
        const Column& right = columns_[2 * i + 1];
        Column both;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            both.balance[pair] = merged(left.balance[pair], right.balance[pair]);
            both.gain[pair] = merged(left.gain[pair], right.gain[pair]);
            both.net[pair] = merged(left.net[pair], right.net[pair]);
        }
        both.reset = left.reset || right.reset;
        columns_[i] = both;
    }
    columns_.resize(columns_.size() / 2);
    spinsPerColumn_ *= 2;
}

namespace {

// The value axis of one panel: from the lowest to the highest value, zero always in view,
// rounded outwards to whole steps.
struct ValueAxis {
    std::int64_t low = 0, high = 0, step = 1;
};

std::size_t decimalLength(std::int64_t value) {
    char digits[24];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr -
                                    digits);
}

}  // namespace

std::string BalancePlot::svg() const {
    // The axes first: the widest label of any panel sets the left margin of all of them.
    std::array<ValueAxis, CHANCE_PAIRS> axes{};
    std::size_t widestLabel = 1;
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        ValueAxis& axis = axes[pair];
        for (const Column& column : columns_) {
            axis.low = std::min(
                {axis.low, column.balance[pair].low, column.gain[pair].low, column.net[pair].low});
            axis.high = std::max({axis.high, column.balance[pair].high, column.gain[pair].high,
                                  column.net[pair].high});
        }
        axis.step = niceStep(std::max<std::int64_t>(axis.high - axis.low, 1), 4);
        axis.low = (axis.low - axis.step + 1) / axis.step * axis.step;
        axis.high = (axis.high + axis.step - 1) / axis.step * axis.step;
        if (axis.high == axis.low) axis.high = axis.low + axis.step;
        for (std::int64_t tick = axis.low; tick <= axis.high; tick += axis.step) {
            widestLabel = std::max(widestLabel, decimalLength(tick));
        }
    }
    const double labelsWidth = CHAR_WIDTH * static_cast<double>(widestLabel);
    const double left = std::max(
        LEFT_MIN, TITLE_ASCENT + TITLE_DESCENT + TITLE_CLEARANCE + labelsWidth + LABEL_GAP);
    const double axisTitleX = left - LABEL_GAP - labelsWidth - TITLE_CLEARANCE - TITLE_DESCENT;
    const double width = left + CHART_WIDTH + RIGHT_MARGIN;

    std::vector<std::size_t> resetColumns;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].reset) resetColumns.push_back(i);
    }
    const bool resetLines = resetColumns.size() + (resetPending_ ? 1 : 0) <= RESET_LINES_MAX;

    SvgText out;
    const std::int64_t total = std::max<std::int64_t>(spins_, 1);
    const auto xOfSpin = [&](std::int64_t spin) {
        return left + CHART_WIDTH * static_cast<double>(spin) / static_cast<double>(total);
    };
    const auto lastSpinOf = [&](std::size_t column) {
        return std::min(static_cast<std::int64_t>(column + 1) * spinsPerColumn_, spins_);
    };
    // A RESET across the panel, or a tick down from its top edge.
    const auto resetMark = [&](double x, double top, double bottom, std::string_view kind) {
        out << "<line class=\"" << kind << "\" x1=\"" << x << "\" y1=\"" << top << "\" x2=\"" << x
            << "\" y2=\"" << (resetLines ? bottom : top + RESET_TICK_LENGTH) << "\" stroke=\""
            << RESET_COLOUR << (resetLines ? "\" stroke-dasharray=\"4 3\"/>\n" : "\"/>\n");
    };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << HEIGHT
        << "\" viewBox=\"0 0 " << width << ' ' << HEIGHT
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out << "<text x=\"" << left
        << "\" y=\"26\" font-size=\"16\" font-weight=\"bold\">veltrix-replay: " << spins_
        << (spins_ == 1 ? " spin, " : " spins, ") << resets_
        << (resets_ == 1 ? " RESET" : " RESETs") << "</text>\n";
    if (spinsPerColumn_ > 1) {
        out << "<text x=\"" << left + CHART_WIDTH
            << "\" y=\"26\" text-anchor=\"end\" fill=\"#555\">"
            << "each column: lowest and highest of " << spinsPerColumn_ << " spins</text>\n";
    }
    // Legend.
    const double legendY = 52;
    out << "<g>\n"
        << "<line x1=\"" << left << "\" y1=\"" << legendY << "\" x2=\"" << left + 24 << "\" y2=\""
        << legendY << "\" stroke=\"" << BALANCE_COLOUR << "\" stroke-width=\"2\"/>\n"
        << "<text x=\"" << left + 30 << "\" y=\"" << legendY + 4 << "\">open balance (MS)</text>\n"
        << "<line x1=\"" << left + 180 << "\" y1=\"" << legendY << "\" x2=\"" << left + 204
        << "\" y2=\"" << legendY << "\" stroke=\"" << GAIN_COLOUR << "\" stroke-width=\"2\"/>\n"
        << "<text x=\"" << left + 210 << "\" y=\"" << legendY + 4 << "\">banked gain (MG)</text>\n"
        << "<line x1=\"" << left + 360 << "\" y1=\"" << legendY << "\" x2=\"" << left + 384
        << "\" y2=\"" << legendY << "\" stroke=\"" << NET_COLOUR << "\" stroke-width=\"2\"/>\n"
        << "<text x=\"" << left + 390 << "\" y=\"" << legendY + 4 << "\">net result</text>\n";
    resetMark(left + 500, legendY - 8, legendY + 8, "legend");
    out << "<text x=\"" << left + 508 << "\" y=\"" << legendY + 4 << "\">RESET</text>\n"
        << "</g>\n";

    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const double top = TOP + static_cast<double>(pair) * (PANEL_HEIGHT + PANEL_GAP);
        const double bottom = top + PANEL_HEIGHT;
        const ValueAxis& axis = axes[pair];
        const auto yOf = [&](std::int64_t value) {
            return bottom - INSET -
                   (PANEL_HEIGHT - 2 * INSET) * static_cast<double>(value - axis.low) /
                       static_cast<double>(axis.high - axis.low);
        };

        out << "<g>\n<text x=\"" << left << "\" y=\"" << top - 10
            << "\" font-size=\"14\" font-weight=\"bold\">" << PAIR_TITLES[pair] << "</text>\n";
        for (std::int64_t tick = axis.low; tick <= axis.high; tick += axis.step) {
            out << "<line x1=\"" << left << "\" y1=\"" << yOf(tick) << "\" x2=\""
                << left + CHART_WIDTH << "\" y2=\"" << yOf(tick) << "\" stroke=\""
                << (tick == 0 ? "#888" : "#e5e5e5") << "\"/>\n<text class=\"value\" x=\""
                << left - LABEL_GAP << "\" y=\"" << yOf(tick) + 4 << "\" text-anchor=\"end\">"
                << tick << "</text>\n";
        }
        const std::int64_t spinStep = niceStep(total, 8);
        for (std::int64_t spin = 0; spin <= total; spin += spinStep) {
            out << "<line x1=\"" << xOfSpin(spin) << "\" y1=\"" << bottom << "\" x2=\""
                << xOfSpin(spin) << "\" y2=\"" << bottom + 5 << "\" stroke=\"black\"/>\n<text x=\""
                << xOfSpin(spin) << "\" y=\"" << bottom + 18 << "\" text-anchor=\"middle\">" << spin
                << "</text>\n";
        }
        out << "<text x=\"" << left + CHART_WIDTH << "\" y=\"" << bottom + 34
            << "\" text-anchor=\"end\" fill=\"#555\">spins</text>\n"
            << "<text class=\"axis-title\" x=\"" << axisTitleX << "\" y=\"" << (top + bottom) / 2
            << "\" transform=\"rotate(-90 " << axisTitleX << ' ' << (top + bottom) / 2
            << ")\" text-anchor=\"middle\" fill=\"#555\">units</text>\n";

        double lastMark = -TICK_SPACING;
        const auto markReset = [&](double x) {
            if (!resetLines && x - lastMark < TICK_SPACING) return;
            resetMark(x, top, bottom, "reset");
            lastMark = x;
        };
        for (std::size_t i : resetColumns) {
            markReset(xOfSpin(static_cast<std::int64_t>(i) * spinsPerColumn_));
        }
        if (resetPending_) markReset(xOfSpin(spins_));

        // A series starts at 0 before the first spin; a merged column is drawn from its lowest
        // to its highest value.
        const auto series = [&](const std::array<Range, CHANCE_PAIRS> Column::*values,
                                std::string_view colour) {
            out << "<path fill=\"none\" stroke=\"" << colour
                << "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" d=\"M" << xOfSpin(0) << ' '
                << yOf(0);
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                const Range range = (columns_[i].*values)[pair];
                const double x = xOfSpin(lastSpinOf(i));
                out << " L" << x << ' ' << yOf(range.low);
                if (range.high != range.low) out << " L" << x << ' ' << yOf(range.high);
            }
            out << "\"/>\n";
        };
        series(&Column::gain, GAIN_COLOUR);
        series(&Column::net, NET_COLOUR);
        series(&Column::balance, BALANCE_COLOUR);
        out << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << CHART_WIDTH
            << "\" height=\"" << PANEL_HEIGHT << "\" fill=\"none\" stroke=\"black\"/>\n</g>\n";
    }
    out << "</svg>\n";
    return out.take();
}

}  // namespace veltrix::replay
