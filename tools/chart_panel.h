#pragma once
// What the two SVG charts of veltrix-replay draw alike: a panel with a value axis rounded to
// whole steps, its grid and labels, the spin ticks under it, its axis titles, and a downsampled
// series as a path.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "svg_text.h"

namespace veltrix::replay {

// The value axis of a panel: from `low` to `high`, rounded outwards to whole steps of at most
// `ticks` to the span. Zero is in view when the caller's range holds it.
struct ValueAxis {
    std::int64_t low = 0, high = 0, step = 1;

    ValueAxis(std::int64_t lowest, std::int64_t highest, std::int64_t ticks)
        : step(niceStep(std::max<std::int64_t>(highest - lowest, 1), ticks)) {
        low = (lowest - step + 1) / step * step;
        high = (highest + step - 1) / step * step;
        if (high == low) high = low + step;
    }
};

// The characters of `value` written in decimal.
inline std::size_t decimalLength(std::int64_t value) {
    char digits[24];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr -
                                    digits);
}

// The most characters a label of the axis takes.
inline std::size_t widestLabel(const ValueAxis& axis) {
    std::size_t widest = 1;
    for (std::int64_t tick = axis.low; tick <= axis.high; tick += axis.step)
        widest = std::max(widest, decimalLength(tick));
    return widest;
}

// Where a panel sits on the page, and what it spans: values on `axis`, spins 0..spins.
struct ChartPanel {
    static constexpr double INSET = 6;      // keeps lines at the extremes off the frame
    static constexpr double LABEL_GAP = 6;  // value labels end this far left of the chart

    double left = 0, width = 0, top = 0, height = 0;
    ValueAxis axis;
    std::int64_t spins = 1;  // at least 1

    double bottom() const { return top + height; }
    double xOfSpin(std::int64_t spin) const {
        return left + width * static_cast<double>(spin) / static_cast<double>(spins);
    }
    double yOf(std::int64_t value) const {
        return bottom() - INSET -
               (height - 2 * INSET) * static_cast<double>(value - axis.low) /
                   static_cast<double>(axis.high - axis.low);
    }

    // A value between the axis' whole steps: an expected count, the edge of a band.
    double yAt(double value) const {
        return bottom() - INSET -
               (height - 2 * INSET) * (value - static_cast<double>(axis.low)) /
                   static_cast<double>(axis.high - axis.low);
    }

    // A grid line and a label per step of the axis, zero's line darker.
    void valueGrid(SvgText& out) const {
        for (std::int64_t tick = axis.low; tick <= axis.high; tick += axis.step) {
            out << "<line x1=\"" << left << "\" y1=\"" << yOf(tick) << "\" x2=\"" << left + width
                << "\" y2=\"" << yOf(tick) << "\" stroke=\"" << (tick == 0 ? "#888" : "#e5e5e5")
                << "\"/>\n<text class=\"value\" x=\"" << left - LABEL_GAP << "\" y=\""
                << yOf(tick) + 4 << "\" text-anchor=\"end\">" << tick << "</text>\n";
        }
    }

    // Ticks and their numbers under the panel.
    void spinTicks(SvgText& out) const {
        const std::int64_t spinStep = niceStep(spins, 8);
        for (std::int64_t spin = 0; spin <= spins; spin += spinStep) {
            out << "<line x1=\"" << xOfSpin(spin) << "\" y1=\"" << bottom() << "\" x2=\""
                << xOfSpin(spin) << "\" y2=\"" << bottom() + 5
                << "\" stroke=\"black\"/>\n<text x=\"" << xOfSpin(spin) << "\" y=\""
                << bottom() + 18 << "\" text-anchor=\"middle\">" << spin << "</text>\n";
        }
    }

    // "spins" under the ticks, and `title` up the value axis at `titleX`.
    void axisTitles(SvgText& out, double titleX, std::string_view title) const {
        const double middle = (top + bottom()) / 2;
        out << "<text x=\"" << left + width << "\" y=\"" << bottom() + 34
            << "\" text-anchor=\"end\" fill=\"#555\">spins</text>\n"
            << "<text class=\"axis-title\" x=\"" << titleX << "\" y=\"" << middle
            << "\" transform=\"rotate(-90 " << titleX << ' ' << middle
            << ")\" text-anchor=\"middle\" fill=\"#555\">" << title << "</text>\n";
    }

    // A series from 0 before the first spin; a merged column is drawn from its lowest to its
    // highest value. `rangeOf(i)` is column i's range, `endOf(i)` the spin it ends at;
    // `attributes` go first in the element.
    template <typename RangeOf, typename EndOf>
    void series(SvgText& out, std::string_view attributes, std::string_view colour,
                std::size_t columns, const RangeOf& rangeOf, const EndOf& endOf) const {
        out << "<path " << attributes << "fill=\"none\" stroke=\"" << colour
            << "\" stroke-width=\"1.5\" stroke-linejoin=\"round\" d=\"M" << xOfSpin(0) << ' '
            << yOf(0);
        for (std::size_t i = 0; i < columns; ++i) {
            const auto range = rangeOf(i);
            const double x = xOfSpin(endOf(i));
            out << " L" << x << ' ' << yOf(range.low);
            if (range.high != range.low) out << " L" << x << ' ' << yOf(range.high);
        }
        out << "\"/>\n";
    }

    // The frame around the panel.
    void frame(SvgText& out) const {
        out << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << width << "\" height=\""
            << height << "\" fill=\"none\" stroke=\"black\"/>\n";
    }
};

}  // namespace veltrix::replay
