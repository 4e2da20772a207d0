#include "sweep_plot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace veltrix::replay {
namespace {

// A series of a million spins stays within the pixel columns, and a one-spin dip and peak
// both survive the merging.
TEST(NetSeries, LongRunIsDownsampledWithoutLosingExtremes) {
    constexpr std::int64_t SPINS = 1'000'003;
    constexpr std::int64_t DIP_AT = 777'777;
    constexpr std::int64_t PEAK_AT = 123'457;
    NetSeries series;
    for (std::int64_t spin = 1; spin <= SPINS; ++spin) {
        series.add(spin == DIP_AT ? -(Amount{1} << 40) : spin == PEAK_AT ? 9000 : spin % 100);
    }
    const auto& columns = series.columns();
    EXPECT_LE(columns.size(), 2 * NetSeries::COLUMNS);
    EXPECT_GE(columns.size(), NetSeries::COLUMNS);
    EXPECT_EQ(series.spins(), SPINS);
    // Every spin is in a column, and only the last column is part-filled.
    EXPECT_GE(static_cast<std::int64_t>(columns.size()) * series.spinsPerColumn(), SPINS);
    EXPECT_LT(static_cast<std::int64_t>(columns.size() - 1) * series.spinsPerColumn(), SPINS);
    const std::size_t dipColumn = static_cast<std::size_t>((DIP_AT - 1) / series.spinsPerColumn());
    const std::size_t peakColumn =
        static_cast<std::size_t>((PEAK_AT - 1) / series.spinsPerColumn());
    EXPECT_EQ(columns[dipColumn].low, -(Amount{1} << 40));
    EXPECT_EQ(columns[peakColumn].high, 9000);
    EXPECT_EQ(columns[peakColumn + 1].high, 99);
}

TEST(NetSeries, ShortRunKeepsEverySpin) {
    NetSeries series;
    for (Amount net : {3, -2, 5}) series.add(net);
    ASSERT_EQ(series.columns().size(), 3u);
    EXPECT_EQ(series.spinsPerColumn(), 1);
    EXPECT_EQ(series.columns()[1].low, -2);
    EXPECT_EQ(series.columns()[1].high, -2);
}

// Labels are text of the document: markup characters in them cannot open an element.
TEST(SweepPlotSvg, EscapesMarkupInLabels) {
    NetSeries series;
    series.add(1);
    const std::string svg = sweepPlotSvg("a <b> & c", {{"best: x<y", "#000", &series}});
    EXPECT_NE(svg.find(">a &lt;b> &amp; c</text>"), std::string::npos);
    EXPECT_NE(svg.find(">best: x&lt;y</text>"), std::string::npos);
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
}

}  // namespace
}  // namespace veltrix::replay
