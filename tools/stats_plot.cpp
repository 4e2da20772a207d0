// The chart of --stats --plot, in the manner of the other charts: one panel on ChartPanel's
// value axis and grid, one bar per pocket in the order the pockets sit on the wheel, so that a
// hot sector shows as a block of tall bars.

#include <algorithm>
#include <cmath>

#include "chart_panel.h"
#include "replay_stats.h"
#include "rout.h"
#include "svg_text.h"

namespace veltrix::replay {

namespace {

using analysis::POCKETS;
using analysis::WHEEL_ORDER;

constexpr double LEFT_MIN = 90;
constexpr double POCKET_WIDTH = 20;
constexpr double CHART_WIDTH = POCKET_WIDTH * static_cast<double>(POCKETS);
constexpr double RIGHT_MARGIN = 30;
constexpr double PANEL_TOP = 96;
constexpr double PANEL_HEIGHT = 320;
constexpr double BOTTOM_MARGIN = 56;
constexpr double DIGIT_WIDTH = 8;  // a digit of 12 px sans-serif, on the wide side
constexpr double TITLE_ROOM = 22;  // the rotated axis title beside the widest label
constexpr double BAR_GAP = 3;

constexpr std::string_view RED = "#c0392b";
constexpr std::string_view BLACK = "#2c3e50";
constexpr std::string_view GREEN = "#1e8449";
constexpr std::string_view EXPECTED_COLOUR = "#2e86c1";
constexpr std::string_view SECTOR_COLOUR = "#f7dc6f";

// Zero is settled first, so the label lookup is reached only for the other pockets; there,
// whatever is not marked 'R' is drawn black.
std::string_view colourOf(std::int32_t pocket) {
    if (pocket == 0) return GREEN;
    return numberLabels(pocket)[static_cast<std::size_t>(Label::RN)] == 'R' ? RED : BLACK;
}

// Goes through SvgText's overload for double, so figures inside a sentence are rounded like the
// coordinates: 10.26 reads 10.3.
std::string oneDecimal(double value) {
    SvgText text;
    text << value;
    return text.take();
}

}  // namespace

std::string statsPlotSvg(const analysis::WheelStats& stats, const analysis::HottestSector& sector) {
    // Indexed by the pocket's number, not by its place on the wheel; the bar loop translates
    // through WHEEL_ORDER.
    const std::array<std::uint64_t, POCKETS> counts = stats.numberCounts();
    const double n = static_cast<double>(stats.spins());
    const double p = 1.0 / static_cast<double>(POCKETS);
    const double expected = n * p;
    // The hits of one pocket are binomial with variance n * p * (1 - p). With 37 pockets and 370
    // spins, 10 hits are expected and two deviations are about 6.2, a band of 3.8 to 16.2. After
    // few spins the lower end would be negative, hence the clamp to 0.
    const double spread = 2 * std::sqrt(n * p * (1 - p));
    const double bandLow = std::max(0.0, expected - spread), bandHigh = expected + spread;
    const std::uint64_t most = *std::max_element(counts.begin(), counts.end());
    // The axis must hold the band as well as the tallest bar: the band's top can lie above every
    // bar. It is rounded up because the axis takes whole numbers, so 16.2 asks for 17.
    const auto highest =
        std::max(static_cast<std::int64_t>(most), static_cast<std::int64_t>(std::ceil(bandHigh)));
    const ValueAxis axis(0, highest, 8);
    const double labelsWidth = DIGIT_WIDTH * static_cast<double>(widestLabel(axis));
    // Long value labels push the chart to the right, so that neither they nor the rotated title
    // run off the page.
    const double left = std::max(LEFT_MIN, TITLE_ROOM + labelsWidth + ChartPanel::LABEL_GAP);
    // The panel's spin axis serves as the wheel here, one "spin" per pocket: xOfSpin(i) is the
    // left edge of slot i, and CHART_WIDTH makes each slot POCKET_WIDTH wide.
    const ChartPanel panel{left,         CHART_WIDTH, PANEL_TOP,
                           PANEL_HEIGHT, axis,        static_cast<std::int64_t>(POCKETS)};
    const double width = left + CHART_WIDTH + RIGHT_MARGIN;
    const double height = panel.bottom() + BOTTOM_MARGIN;

    SvgText out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << left << "\" y=\"26\" font-size=\"16\" font-weight=\"bold\">"
        << "veltrix-replay --stats: " << static_cast<std::int64_t>(stats.spins())
        << (stats.spins() == 1 ? " spin" : " spins") << "</text>\n"
        << "<text x=\"" << left << "\" y=\"46\">hits per pocket in wheel order; expected "
        << oneDecimal(expected) << ", band " << oneDecimal(bandLow) << " to "
        << oneDecimal(bandHigh) << " (two standard deviations)</text>\n";
    // The title names the sector's two ends, so it must hold at least one pocket.
    const std::vector<std::int32_t> pockets = sector.pockets();
    out << "<text x=\"" << left << "\" y=\"66\">hottest sector of " << std::int64_t{sector.width}
        << ": " << std::int64_t{pockets.front()} << " to " << std::int64_t{pockets.back()} << ", "
        << static_cast<std::int64_t>(sector.hits) << " hits against "
        << oneDecimal(n * sector.width / static_cast<double>(POCKETS)) << " expected</text>\n";

    // The sector behind the bars: one block, or two where it wraps past the end of the order.
    const std::size_t end = sector.start + sector.width;
    const auto block = [&](std::size_t from, std::size_t to) {
        out << "<rect class=\"hottest-sector\" x=\""
            << panel.xOfSpin(static_cast<std::int64_t>(from)) << "\" y=\"" << panel.top
            << "\" width=\""
            << panel.xOfSpin(static_cast<std::int64_t>(to)) -
                   panel.xOfSpin(static_cast<std::int64_t>(from))
            << "\" height=\"" << panel.height << "\" fill=\"" << SECTOR_COLOUR
            << "\" fill-opacity=\"0.5\"/>\n";
    };
    // With 37 pockets, a sector of 5 starting at index 35 has its end at 40: the first block
    // covers slots 35 and 36, the second slots 0 to 2.
    block(sector.start, std::min(end, POCKETS));
    if (end > POCKETS) block(0, end - POCKETS);

    // SVG paints in document order: the grid goes over the sector's tint but stays behind the
    // bars.
    panel.valueGrid(out);
    for (std::size_t i = 0; i < POCKETS; ++i) {
        const std::int32_t pocket = WHEEL_ORDER[i];
        const double x = panel.xOfSpin(static_cast<std::int64_t>(i));
        const auto hits = static_cast<std::int64_t>(counts[static_cast<std::size_t>(pocket)]);
        // y grows downwards in SVG, so a bar starts at its top and its height is the distance to
        // the zero line; no hits give height 0. Half the gap on each side leaves a bar of 17 px in
        // a slot of 20.
        out << "<rect class=\"pocket\" x=\"" << x + BAR_GAP / 2 << "\" y=\"" << panel.yOf(hits)
            << "\" width=\"" << POCKET_WIDTH - BAR_GAP << "\" height=\""
            << panel.yOf(0) - panel.yOf(hits) << "\" fill=\"" << colourOf(pocket) << "\"/>\n"
            << "<text x=\"" << x + POCKET_WIDTH / 2 << "\" y=\"" << panel.bottom() + 16
            << "\" text-anchor=\"middle\">" << std::int64_t{pocket} << "</text>\n";
    }
    // Over the bars, half seen through: a bar inside the band is within two deviations.
    out << "<rect class=\"band\" x=\"" << left << "\" y=\"" << panel.yAt(bandHigh) << "\" width=\""
        << CHART_WIDTH << "\" height=\"" << panel.yAt(bandLow) - panel.yAt(bandHigh) << "\" fill=\""
        << EXPECTED_COLOUR << "\" fill-opacity=\"0.25\"/>\n";
    out << "<line class=\"expected\" x1=\"" << left << "\" y1=\"" << panel.yAt(expected)
        << "\" x2=\"" << left + CHART_WIDTH << "\" y2=\"" << panel.yAt(expected) << "\" stroke=\""
        << EXPECTED_COLOUR << "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
    // The title is rotated about its own anchor, so it turns in place. TITLE_ROOM keeps that
    // anchor at least 12 px from the page's left edge.
    const double titleX = left - ChartPanel::LABEL_GAP - labelsWidth - 10;
    const double middle = (panel.top + panel.bottom()) / 2;
    out << "<text x=\"" << left + CHART_WIDTH << "\" y=\"" << panel.bottom() + 36
        << "\" text-anchor=\"end\" fill=\"#555\">pockets in wheel order</text>\n"
        << "<text class=\"axis-title\" x=\"" << titleX << "\" y=\"" << middle
        << "\" transform=\"rotate(-90 " << titleX << ' ' << middle
        << ")\" text-anchor=\"middle\" fill=\"#555\">hits</text>\n";
    panel.frame(out);
    out << "</svg>\n";
    return out.take();
}

}  // namespace veltrix::replay
