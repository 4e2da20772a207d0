#include "sweep_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "replay_session.h"
#include "replay_sweep.h"
#include "table.h"
#include "wheel_draw.h"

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

// The series a sweep draws for a setting is, spin by spin, the net result of a plain table with
// that setting: the three systems' real results summed, across a RESET too.
TEST(SweepSettingNet, FollowsAPlainTableSpinBySpin) {
    ReplayOptions options;
    options.plotPath = "chart.svg";  // asks for the series; nothing is written here
    std::vector<TableEvent> events;
    WheelDraw draw(7);
    for (int i = 0; i < 600; ++i) events.push_back({TableEvent::Kind::SPIN, draw.next()});
    events.insert(events.begin() + 300, {TableEvent::Kind::RESET, 0});
    for (const SweepSetting setting :
         {SweepSetting{Progression::IMBATTIBILE, 3}, SweepSetting{Progression::MARTINGALA, 1}}) {
        const SweepResult result = analysis::runSweepSetting(sweepPlan(options), setting, events);
        Table table(setting.progression, tableSettings(options, setting.progression, setting.rid),
                    Table::Memory::NONE, 0);
        std::vector<Amount> expected;
        for (const TableEvent& event : events) {
            table.apply(event);
            if (event.kind != TableEvent::Kind::SPIN) continue;
            Amount net = 0;
            for (ChancePair pair : {RED_BLACK, PASSE_MANQUE, EVEN_ODD})
                net += table.engine().system(pair).net();
            expected.push_back(net);
        }
        ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](Amount a) { return a != 0; }));
        ASSERT_TRUE(result.net.has_value());
        // Fewer spins than pixel columns: one column a spin.
        const auto& columns = result.net->columns();
        ASSERT_EQ(columns.size(), expected.size());
        for (std::size_t spin = 0; spin < expected.size(); ++spin) {
            EXPECT_EQ(columns[spin].low, expected[spin]) << "spin " << spin + 1;
            EXPECT_EQ(columns[spin].high, expected[spin]) << "spin " << spin + 1;
        }
        EXPECT_EQ(result.figures.spins(), 600);
    }
}

}  // namespace
}  // namespace veltrix::replay
