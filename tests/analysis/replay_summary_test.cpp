// The summary's text from figures already counted: the total column of amounts near the end
// of the 64-bit range, whose sum no longer fits.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "replay_summary.h"
#include "summary_rows.h"

namespace veltrix::analysis {
namespace {

using testing::summaryRow;

// Each pair's turnover is exact, the total of the three is not: it shows as an overflow and
// is named, and every other figure stays exact.
TEST(SummaryReport, TotalPastThe64BitRangeIsShownAsAnOverflow) {
    std::array<ReplaySummary::PairFigures, CHANCE_PAIRS> pairs{};
    for (ReplaySummary::PairFigures& figures : pairs) {
        figures.won = 1'500'000'000;
        figures.lost = 1'400'000'000;
        figures.turnover = 3'100'000'000'000'000'000;
        figures.net = -1'000'000'000'000'000'000;
    }
    pairs[2].net = 7;
    const ReplaySummary summary(pairs, 4'000'000'000, 2, 1);
    std::string report;
    ASSERT_NO_THROW(report = summary.report());
    EXPECT_EQ(report.rfind("summary: 4000000000 spins, 2 RESETs (1 when the carnet was full)\n", 0),
              0u);
    EXPECT_EQ(summaryRow(report, "turnover"),
              (std::vector<std::string>{"3100000000000000000", "3100000000000000000",
                                        "3100000000000000000", "overflow"}));
    EXPECT_EQ(summaryRow(report, "net result"),
              (std::vector<std::string>{"-1000000000000000000", "-1000000000000000000", "7",
                                        "-1999999999999999993"}));
    EXPECT_EQ(summaryRow(report, "bets settled"),
              (std::vector<std::string>{"2900000000", "2900000000", "2900000000", "8700000000"}));
    EXPECT_EQ(summaryRow(report, "net / turnover %"),
              (std::vector<std::string>{"-32.26", "-32.26", "0.00", "overflow"}));
    EXPECT_EQ(summary.totalOverflow(), std::optional<std::string>("turnover"));
}

TEST(SummaryReport, NoOverflowIsNamedWhenEveryTotalFits) {
    std::array<ReplaySummary::PairFigures, CHANCE_PAIRS> pairs{};
    for (ReplaySummary::PairFigures& figures : pairs) figures.turnover = 3'000'000'000'000'000'000;
    const ReplaySummary summary(pairs, 1, 0, 0);
    EXPECT_EQ(summaryRow(summary.report(), "turnover").back(), "9000000000000000000");
    EXPECT_EQ(summary.totalOverflow(), std::nullopt);
}

}  // namespace
}  // namespace veltrix::analysis
