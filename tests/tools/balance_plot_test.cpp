#include "balance_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "named_cases.h"
#include "text_search.h"

namespace veltrix::replay {
namespace {

CarnetRow rowWith(Amount balance, Amount gain, Amount net = 0) {
    CarnetRow row;
    for (CarnetPairCells& cells : row.pairs) {
        cells.balance = balance;
        cells.gain = gain;
        cells.net = net;
    }
    return row;
}

using veltrix::testing::occurrences;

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
        const Amount net = spin == DIP_AT ? -(Amount{1} << 40) : -spin;
        plot.spinDone(rowWith(balance, gain, net));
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
    EXPECT_EQ(columns[dipColumn].net[EVEN_ODD].low, -(Amount{1} << 40));
    EXPECT_EQ(columns.back().net[EVEN_ODD].low, -SPINS);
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
    for (const char* text :
         {">red/black<", ">passe/manque<", ">even/odd<", ">open balance (MS)<",
          ">banked gain (MG)<", ">net result<", ">RESET<", "2 spins, 1 RESET<"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
}

// The net result is a line of its own in every panel, and its range sets the value axis too:
// here it falls far below the books, which a progression switch can leave at 0.
TEST(BalancePlot, NetResultIsDrawnPerPairAndWidensTheAxis) {
    BalancePlot plot;
    plot.spinDone(rowWith(0, 0, -5));
    plot.spinDone(rowWith(0, 0, -4000));
    const std::string svg = plot.svg();
    EXPECT_EQ(occurrences(svg, "<path fill=\"none\" stroke=\"#7d3c98\""), CHANCE_PAIRS);
    EXPECT_NE(svg.find(">-4000<"), std::string::npos) << "no value label reaches the net's low";
}

// Every match of `pattern` in the SVG, as the numbers of its groups.
std::vector<std::vector<double>> numbersOf(const std::string& svg, const std::string& pattern) {
    std::vector<std::vector<double>> found;
    const std::regex expression(pattern);
    for (auto match = std::sregex_iterator(svg.begin(), svg.end(), expression);
         match != std::sregex_iterator(); ++match) {
        std::vector<double> numbers;
        for (std::size_t group = 1; group < match->size(); ++group) {
            numbers.push_back(std::stod((*match)[group].str()));
        }
        found.push_back(numbers);
    }
    return found;
}

// The rotated "units" title must not run into the value labels, however wide they are. Text
// is 12 px; the measures are those of DejaVu Sans, the usual sans-serif on Linux: digits
// 0.636 em wide, the minus 0.361 em, ascent 0.76 em, descent 0.24 em.
struct AxisCase {
    const char* name;
    std::int32_t balance, gain;
};

VELTRIX_NAMED_CASES(AxisTitle, AxisCase);

TEST_P(AxisTitle, ClearsTheWidestValueLabel) {
    BalancePlot plot;
    plot.spinDone(rowWith(GetParam().balance, GetParam().gain));
    plot.spinDone(rowWith(0, 0));
    const std::string svg = plot.svg();

    constexpr double EM = 12;
    const auto titles = numbersOf(svg, R"re(<text class="axis-title" x="([-0-9.]+)")re");
    ASSERT_EQ(titles.size(), CHANCE_PAIRS);
    const std::regex label(R"re(<text class="value" x="([-0-9.]+)"[^>]*>(-?)([0-9]+)<)re");
    double labelsLeft = std::numeric_limits<double>::max();
    std::size_t labels = 0;
    for (auto match = std::sregex_iterator(svg.begin(), svg.end(), label);
         match != std::sregex_iterator(); ++match, ++labels) {
        const double width = (*match)[2].length() * 0.361 * EM +
                             static_cast<double>((*match)[3].length()) * 0.636 * EM;
        labelsLeft = std::min(labelsLeft, std::stod((*match)[1].str()) - width);
    }
    ASSERT_GE(labels, 2 * CHANCE_PAIRS);
    for (const auto& title : titles) {
        EXPECT_LT(title[0] + 0.24 * EM, labelsLeft);
        EXPECT_GE(title[0] - 0.76 * EM, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BalancePlot, AxisTitle,
    ::testing::Values(AxisCase{"small_values", -3, 2}, AxisCase{"six_digits", -250000, 1000},
                      AxisCase{"lowest_amount", std::numeric_limits<std::int32_t>::min(), 0},
                      AxisCase{"both_extremes", std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()}),
    test::caseName);

// A few RESETs are lines across each panel; hundreds would hatch the chart, so they become
// short ticks on the panel's top edge, never closer together than a few pixels.
TEST(BalancePlot, ManyResetsStayReadable) {
    struct {
        int resets;
        bool acrossThePanel;
    } cases[] = {{3, true}, {500, false}, {20000, false}};
    const std::string reset =
        R"re(<line class="reset" x1="([-0-9.]+)" y1="([-0-9.]+)" x2="[-0-9.]+" y2="([-0-9.]+)")re";
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.resets) + " RESETs");
        BalancePlot plot;
        for (int i = 0; i < test.resets; ++i) {
            plot.spinDone(rowWith(-i % 7, i % 5));
            plot.resetApplied();
            plot.spinDone(rowWith(0, 0));
        }
        const auto marks = numbersOf(plot.svg(), reset);
        if (test.acrossThePanel) {
            EXPECT_EQ(marks.size(), static_cast<std::size_t>(test.resets) * CHANCE_PAIRS);
        } else {
            EXPECT_LE(marks.size(), CHANCE_PAIRS * (BalancePlot::COLUMNS / 3 + 1));
            EXPECT_GE(marks.size(), CHANCE_PAIRS * 100);
        }
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const double length = marks[i][2] - marks[i][1];
            if (test.acrossThePanel) {
                EXPECT_GE(length, 150) << "mark " << i;
            } else {
                EXPECT_LE(length, 8) << "mark " << i;
            }
            if (!test.acrossThePanel && i > 0 && marks[i][1] == marks[i - 1][1]) {
                EXPECT_GE(marks[i][0] - marks[i - 1][0], 3.0) << "mark " << i;
            }
        }
    }
}

}  // namespace
}  // namespace veltrix::replay
