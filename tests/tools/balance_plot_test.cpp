#include "balance_plot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace veltrix::replay {
namespace {

CarnetRow rowWith(std::int32_t balance, std::int32_t gain) {
    CarnetRow row;
    for (CarnetPairCells& cells : row.pairs) {
        cells.balance = balance;
        cells.gain = gain;
    }
    return row;
}

TEST(BalancePlot, ShortRunKeepsEverySpin) {
    BalancePlot plot;
    for (std::int32_t spin = 1; spin <= 10; ++spin) plot.spinDone(rowWith(-spin, spin / 2));
    ASSERT_EQ(plot.spinsPerColumn(), 1);
    ASSERT_EQ(plot.columns().size(), 10u);
    EXPECT_EQ(plot.columns()[6].balance[EVEN_ODD].low, -7);
    EXPECT_EQ(plot.columns()[6].gain[EVEN_ODD].high, 3);
}

// A million spins stay within the pixel columns, and a single-spin dip, a single-spin peak
// and a RESET in the middle of the run all survive the merging.
TEST(BalancePlot, LongRunIsDownsampledWithoutLosingExtremes) {
    constexpr std::int64_t SPINS = 1'000'003;
    constexpr std::int64_t DIP_AT = 777'777;
    constexpr std::int64_t PEAK_AT = 123'457;
    constexpr std::int64_t RESET_BEFORE = 500'001;
    BalancePlot plot;
    for (std::int64_t spin = 1; spin <= SPINS; ++spin) {
        if (spin == RESET_BEFORE) plot.resetApplied();
        const auto balance = spin == DIP_AT ? -5000 : -static_cast<std::int32_t>(spin % 100);
        const auto gain = spin == PEAK_AT ? 9000 : static_cast<std::int32_t>(spin % 50);
        plot.spinDone(rowWith(balance, gain));
    }

    const auto& columns = plot.columns();
    EXPECT_LE(columns.size(), 2 * BalancePlot::COLUMNS);
    EXPECT_GE(columns.size(), BalancePlot::COLUMNS);
    EXPECT_EQ(static_cast<std::int64_t>(columns.size()),
              (SPINS + plot.spinsPerColumn() - 1) / plot.spinsPerColumn());

    const auto dipColumn = static_cast<std::size_t>((DIP_AT - 1) / plot.spinsPerColumn());
    const auto peakColumn = static_cast<std::size_t>((PEAK_AT - 1) / plot.spinsPerColumn());
    const auto resetColumn = static_cast<std::size_t>((RESET_BEFORE - 1) / plot.spinsPerColumn());
    EXPECT_EQ(columns[dipColumn].balance[RED_BLACK].low, -5000);
    EXPECT_EQ(columns[peakColumn].gain[PASSE_MANQUE].high, 9000);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].reset, i == resetColumn) << "column " << i;
        if (i != dipColumn) {
            EXPECT_GE(columns[i].balance[RED_BLACK].low, -99) << "column " << i;
        }
    }
}

TEST(BalancePlot, SvgHasAPanelPerPairAndALegend) {
    BalancePlot plot;
    plot.spinDone(rowWith(0, 0));
    plot.resetApplied();
    plot.spinDone(rowWith(-3, 1));
    const std::string svg = plot.svg();
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    for (const char* text : {">red/black<", ">passe/manque<", ">even/odd<", ">open balance (MS)<",
                             ">banked gain (MG)<", ">RESET<", "2 spins, 1 RESET<"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace veltrix::replay
