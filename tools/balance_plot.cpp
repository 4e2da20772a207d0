#include "balance_plot.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace veltrix::replay {

namespace {

constexpr std::array<std::string_view, CHANCE_PAIRS> PAIR_TITLES{"red/black", "passe/manque",
                                                                 "even/odd"};
constexpr std::string_view BALANCE_COLOUR = "#c0392b";
constexpr std::string_view GAIN_COLOUR = "#1e8449";
constexpr std::string_view RESET_COLOUR = "#7f8c8d";

// Page layout in pixels.
constexpr double LEFT = 100;  // room for "-2147483648"
constexpr double CHART_WIDTH = BalancePlot::COLUMNS;
constexpr double WIDTH = LEFT + CHART_WIDTH + 30;
constexpr double TOP = 90;
constexpr double PANEL_HEIGHT = 180;
constexpr double PANEL_GAP = 75;  // x labels of one panel, title of the next
constexpr double AXIS_TITLE_X = 16;
constexpr double INSET = 6;  // keeps lines at the extremes off the frame
constexpr double HEIGHT = TOP + CHANCE_PAIRS * PANEL_HEIGHT + (CHANCE_PAIRS - 1) * PANEL_GAP + 50;

void widen(BalancePlot::Range& range, Amount value) {
    range.low = std::min(range.low, value);
    range.high = std::max(range.high, value);
}

BalancePlot::Range merged(BalancePlot::Range a, BalancePlot::Range b) {
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

// 1, 2 or 5 times a power of ten, so that `span` needs at most `ticks` steps.
std::int64_t niceStep(std::int64_t span, std::int64_t ticks) {
    for (std::int64_t power = 1;; power *= 10) {
        for (std::int64_t factor : {1, 2, 5}) {
            if (span <= factor * power * ticks) return factor * power;
        }
    }
}

class SvgText {
  public:
    SvgText& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    SvgText& operator<<(char c) {
        text_ += c;
        return *this;
    }
    SvgText& operator<<(double value) {
        char digits[32];
        text_.append(
            digits,
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1).ptr);
        return *this;
    }
    SvgText& operator<<(std::int64_t value) {
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        return *this;
    }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

}  // namespace

void BalancePlot::spinDone(const CarnetRow& row) {
    if (spins_ % spinsPerColumn_ == 0) {  // the last column is full
        if (columns_.size() == 2 * COLUMNS) mergeNeighbours();
        Column column;
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            column.balance[pair] = {row.pairs[pair].balance, row.pairs[pair].balance};
            column.gain[pair] = {row.pairs[pair].gain, row.pairs[pair].gain};
        }
        columns_.push_back(column);
    } else {
        Column& column = columns_.back();
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            widen(column.balance[pair], row.pairs[pair].balance);
            widen(column.gain[pair], row.pairs[pair].gain);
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
        }
        both.reset = left.reset || right.reset;
        columns_[i] = both;
    }
    columns_.resize(columns_.size() / 2);
    spinsPerColumn_ *= 2;
}

std::string BalancePlot::svg() const {
    SvgText out;
    const std::int64_t total = std::max<std::int64_t>(spins_, 1);
    const auto xOfSpin = [&](std::int64_t spin) {
        return LEFT + CHART_WIDTH * static_cast<double>(spin) / static_cast<double>(total);
    };
    const auto lastSpinOf = [&](std::size_t column) {
        return std::min(static_cast<std::int64_t>(column + 1) * spinsPerColumn_, spins_);
    };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" viewBox=\"0 0 " << WIDTH << ' ' << HEIGHT
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out << "<text x=\"" << LEFT
        << "\" y=\"26\" font-size=\"16\" font-weight=\"bold\">veltrix-replay: " << spins_
        << (spins_ == 1 ? " spin, " : " spins, ") << resets_
        << (resets_ == 1 ? " RESET" : " RESETs") << "</text>\n";
    if (spinsPerColumn_ > 1) {
        out << "<text x=\"" << LEFT + CHART_WIDTH
            << "\" y=\"26\" text-anchor=\"end\" fill=\"#555\">"
            << "each column: lowest and highest of " << spinsPerColumn_ << " spins</text>\n";
    }
    // Legend.
    const double legendY = 52;
    out << "<g>\n"
        << "<line x1=\"" << LEFT << "\" y1=\"" << legendY << "\" x2=\"" << LEFT + 24 << "\" y2=\""
        << legendY << "\" stroke=\"" << BALANCE_COLOUR << "\" stroke-width=\"2\"/>\n"
        << "<text x=\"" << LEFT + 30 << "\" y=\"" << legendY + 4 << "\">open balance (MS)</text>\n"
        << "<line x1=\"" << LEFT + 180 << "\" y1=\"" << legendY << "\" x2=\"" << LEFT + 204
        << "\" y2=\"" << legendY << "\" stroke=\"" << GAIN_COLOUR << "\" stroke-width=\"2\"/>\n"
        << "<text x=\"" << LEFT + 210 << "\" y=\"" << legendY + 4 << "\">banked gain (MG)</text>\n"
        << "<line x1=\"" << LEFT + 360 << "\" y1=\"" << legendY - 8 << "\" x2=\"" << LEFT + 360
        << "\" y2=\"" << legendY + 8 << "\" stroke=\"" << RESET_COLOUR
        << "\" stroke-dasharray=\"4 3\"/>\n"
        << "<text x=\"" << LEFT + 368 << "\" y=\"" << legendY + 4 << "\">RESET</text>\n"
        << "</g>\n";

    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const double top = TOP + static_cast<double>(pair) * (PANEL_HEIGHT + PANEL_GAP);
        const double bottom = top + PANEL_HEIGHT;

        // Value axis: from the lowest to the highest value, zero always in view.
        std::int64_t low = 0, high = 0;
        for (const Column& column : columns_) {
            low = std::min<std::int64_t>({low, column.balance[pair].low, column.gain[pair].low});
            high =
                std::max<std::int64_t>({high, column.balance[pair].high, column.gain[pair].high});
        }
        const std::int64_t step = niceStep(std::max<std::int64_t>(high - low, 1), 4);
        low = (low - step + 1) / step * step;  // round outwards to whole steps
        high = (high + step - 1) / step * step;
        if (high == low) high = low + step;
        const auto yOf = [&](std::int64_t value) {
            return bottom - INSET -
                   (PANEL_HEIGHT - 2 * INSET) * static_cast<double>(value - low) /
                       static_cast<double>(high - low);
        };

        out << "<g>\n<text x=\"" << LEFT << "\" y=\"" << top - 10
            << "\" font-size=\"14\" font-weight=\"bold\">" << PAIR_TITLES[pair] << "</text>\n";
        for (std::int64_t tick = low; tick <= high; tick += step) {
            out << "<line x1=\"" << LEFT << "\" y1=\"" << yOf(tick) << "\" x2=\""
                << LEFT + CHART_WIDTH << "\" y2=\"" << yOf(tick) << "\" stroke=\""
                << (tick == 0 ? "#888" : "#e5e5e5") << "\"/>\n<text x=\"" << LEFT - 6 << "\" y=\""
                << yOf(tick) + 4 << "\" text-anchor=\"end\">" << tick << "</text>\n";
        }
        const std::int64_t spinStep = niceStep(total, 8);
        for (std::int64_t spin = 0; spin <= total; spin += spinStep) {
            out << "<line x1=\"" << xOfSpin(spin) << "\" y1=\"" << bottom << "\" x2=\""
                << xOfSpin(spin) << "\" y2=\"" << bottom + 5 << "\" stroke=\"black\"/>\n<text x=\""
                << xOfSpin(spin) << "\" y=\"" << bottom + 18 << "\" text-anchor=\"middle\">" << spin
                << "</text>\n";
        }
        out << "<text x=\"" << LEFT + CHART_WIDTH << "\" y=\"" << bottom + 34
            << "\" text-anchor=\"end\" fill=\"#555\">spins</text>\n"
            << "<text x=\"" << AXIS_TITLE_X << "\" y=\"" << (top + bottom) / 2
            << "\" transform=\"rotate(-90 " << AXIS_TITLE_X << ' ' << (top + bottom) / 2
            << ")\" text-anchor=\"middle\" fill=\"#555\">units</text>\n";

        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (!columns_[i].reset) continue;
            const double x = xOfSpin(static_cast<std::int64_t>(i) * spinsPerColumn_);
            out << "<line x1=\"" << x << "\" y1=\"" << top << "\" x2=\"" << x << "\" y2=\""
                << bottom << "\" stroke=\"" << RESET_COLOUR << "\" stroke-dasharray=\"4 3\"/>\n";
        }
        if (resetPending_) {
            out << "<line x1=\"" << xOfSpin(spins_) << "\" y1=\"" << top << "\" x2=\""
                << xOfSpin(spins_) << "\" y2=\"" << bottom << "\" stroke=\"" << RESET_COLOUR
                << "\" stroke-dasharray=\"4 3\"/>\n";
        }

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
        series(&Column::balance, BALANCE_COLOUR);
        out << "<rect x=\"" << LEFT << "\" y=\"" << top << "\" width=\"" << CHART_WIDTH
            << "\" height=\"" << PANEL_HEIGHT << "\" fill=\"none\" stroke=\"black\"/>\n</g>\n";
    }
    out << "</svg>\n";
    return out.take();
}

}  // namespace veltrix::replay
