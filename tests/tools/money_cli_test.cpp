// Money as the player sees it in veltrix-replay's output: exact 64-bit amounts, stakes within
// the table maximum, and a net result that is what betting the carnet's advice really gave.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "named_cases.h"
#include "summary_rows.h"
#include "tool_process.h"

namespace veltrix::replay::testing {
namespace {

using veltrix::testing::summaryRow;

constexpr std::int64_t TWO_TO_THE_30 = std::int64_t{1} << 30;
// Carnet columns of each pair: outcome, advised side, stake, balance, gain.
constexpr std::array<int, 3> PAIR_COLUMN{2, 8, 14};

std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t comma = line.find(','); comma != std::string::npos;
             comma = line.find(',', start)) {
            cells.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

// What a player who bets the side and stake each carnet row shows won, per pair: a run
// without RESET.
std::array<std::int64_t, 3> playerNet(const std::vector<std::vector<std::string>>& rows) {
    std::array<std::int64_t, 3> net{};
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (std::size_t pair = 0; pair < 3; ++pair) {
            const auto column = static_cast<std::size_t>(PAIR_COLUMN[pair]);
            const std::string& advised = rows[r - 1][column + 1];
            if (advised.empty()) continue;
            const std::int64_t stake = std::stoll(rows[r - 1][column + 2]);
            net[pair] += rows[r][column] == advised ? stake : -stake;
        }
    }
    return net;
}

std::string fortyZerosCase() {
    std::string input = "1 2 3 ";
    for (int i = 0; i < 40; ++i) input += "0 ";
    return input + "19 1 2 20 21 3 4\n";
}

TEST(ExactMoney, FortyZerosBankNoGainThatWasNotWonBack) {
    const ToolRun run = runTool({"--summary"}, withStdin(fortyZerosCase()));
    ASSERT_EQ(run.status, 0) << run.err;
    // Passe/manque lost 1, 2, ..., 2^30 and nine more 2^30 to the zeros, then won three bets
    // of 2^30: it is still about 9 x 2^30 behind, and nothing may be banked.
    for (const std::vector<std::string>& row : csvRows(run.out)) ASSERT_EQ(row[12], "0");
    EXPECT_EQ(summaryRow(run.err, "banked gain, all cycles")[1], "0");
    const std::int64_t net = std::stoll(summaryRow(run.err, "net result")[1]);
    EXPECT_LT(net, -8 * TWO_TO_THE_30);
    EXPECT_GT(net, -10 * TWO_TO_THE_30);
    // The deepest point: after the zeros, 19 wins one 2^30 back, then 1 and 2 lose two more.
    EXPECT_EQ(summaryRow(run.err, "lowest balance (MS)")[1],
              std::to_string(-((std::int64_t{1} << 31) - 1 + 10 * TWO_TO_THE_30)));
}

// A thousand zeros at the table maximum take passe/manque past a trillion units: figures as
// wide as a column still stand apart, so each row reads as its three or four figures.
TEST(ExactMoney, SummaryFiguresWiderThanAColumnStayApart) {
    std::string input = "1 2 3 ";
    for (int i = 0; i < 1000; ++i) input += "0 ";
    const ToolRun run = runTool({"--summary"}, withStdin(input + "19 1 2 20 21 3 4\n"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lowest = summaryRow(run.err, "lowest balance (MS)");
    ASSERT_EQ(lowest.size(), 3u);
    EXPECT_GE(lowest[1].size(), 14u) << "the case does not reach a full column";
    for (const std::string label : {"lowest balance (MS)", "net result", "turnover"}) {
        SCOPED_TRACE(label);
        const std::vector<std::string> figures = summaryRow(run.err, label);
        ASSERT_EQ(figures.size(), label == std::string("lowest balance (MS)") ? 3u : 4u);
        std::int64_t sum = 0;
        for (std::size_t pair = 0; pair < 3; ++pair) {
            std::size_t used = 0;
            sum += std::stoll(figures[pair], &used);
            EXPECT_EQ(used, figures[pair].size()) << figures[pair];
        }
        if (figures.size() == 4) {
            EXPECT_EQ(figures[3], std::to_string(sum));
        }
    }
    // The heading's pair names stand over their figures: each row ends where the heading does.
    std::istringstream lines(run.err);
    std::string line, heading;
    std::getline(lines, line);
    std::getline(lines, heading);
    while (std::getline(lines, line)) {
        if (line.rfind("(", 0) == 0) continue;
        if (line.rfind("lowest balance", 0) == 0 || line.rfind("largest stake", 0) == 0) continue;
        EXPECT_EQ(line.size(), heading.size()) << line;
    }
}

TEST(ExactMoney, NetResultIsWhatBettingTheAdviceGaveAcrossProgressionSwitches) {
    std::string input = "imbattibile 11 5 23 martingala 21 ";
    for (int i = 0; i < 3000; ++i) {
        input += std::to_string((i * 7919 + i / 13) % 37) + " ";
        if (i % 500 == 499) input += i % 1000 == 999 ? "martingala " : "imbattibile rid=3 ";
    }
    const ToolRun run = runTool({"--summary", "--chances=rn,pm,eo"}, withStdin(input));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::array<std::int64_t, 3> expected = playerNet(csvRows(run.out));
    const std::vector<std::string> net = summaryRow(run.err, "net result");
    ASSERT_EQ(net.size(), 4u);
    for (std::size_t pair = 0; pair < 3; ++pair)
        EXPECT_EQ(net[pair], std::to_string(expected[pair]));
    EXPECT_EQ(net[3], std::to_string(expected[0] + expected[1] + expected[2]));
    EXPECT_EQ(summaryRow(run.err, "lowest balance (MS)").size(), 3u) << "no total of minima";
}

struct TableMaxCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
};

VELTRIX_NAMED_CASES(TableMax, TableMaxCase);

TEST_P(TableMax, CapsEveryAdvisedStake) {
    const ToolRun run = runTool(GetParam().arguments, withStdin(GetParam().input));
    ASSERT_EQ(run.status, 0) << run.err;
    std::int64_t largest = 0;
    for (const std::vector<std::string>& row : csvRows(run.out)) {
        for (int column : PAIR_COLUMN) {
            const std::int64_t stake = std::stoll(row[static_cast<std::size_t>(column) + 2]);
            ASSERT_LE(stake, 5);
            largest = std::max(largest, stake);
        }
    }
    EXPECT_EQ(largest, 5);
}

INSTANTIATE_TEST_SUITE_P(
    ReplayTool, TableMax,
    ::testing::Values(
        TableMaxCase{"option_martingala", {"--table-max=5", "--random=3000", "--seed=4"}, ""},
        TableMaxCase{
            "option_imbattibile",
            {"--table-max=5", "--progression=imbattibile", "--rid=1", "--random=3000", "--seed=4"},
            ""},
        // Standard input ("-") is read before the random spins.
        TableMaxCase{"event_word", {"--random=3000", "--seed=4", "-"}, "TABLE-MAX=5"},
        TableMaxCase{"event_word_after_the_option",
                     {"--table-max=2", "--random=3000", "--seed=4", "-"},
                     "table-max=5"}),
    test::caseName);

}  // namespace
}  // namespace veltrix::replay::testing

namespace veltrix::replay::testing {
namespace {

// The words a saved session is made of set the table as the options do: the same run either
// way prints the same carnet and the same alerts.
TEST(SettingWords, ActLikeTheOptions) {
    std::string spins;
    for (int i = 0; i < 600; ++i) spins += std::to_string((i * 31 + i / 7) % 37) + " ";
    const ToolRun byOptions =
        runTool({"--chances=pm,eo", "--stop-loss=3", "--stop-win=2", "--table-max=4", "-"},
                withStdin(spins));
    const ToolRun byWords =
        runTool({}, withStdin("chances=pm+eo stop-loss=3 stop-win=2 table-max=4 rid=1\n" + spins));
    ASSERT_EQ(byOptions.status, 0) << byOptions.err;
    ASSERT_EQ(byWords.status, 0) << byWords.err;
    EXPECT_EQ(byWords.out, byOptions.out);
    EXPECT_EQ(byWords.err, byOptions.err);
    EXPECT_NE(byWords.err.find("spin "), std::string::npos) << "the run raised no alert";

    // "alert once" holds back an alert the spin before already showed.
    const ToolRun once = runTool({}, withStdin("chances=pm+eo stop-loss=3 stop-win=2 "
                                               "table-max=4 alert-once=on\n" +
                                               spins));
    ASSERT_EQ(once.status, 0) << once.err;
    EXPECT_EQ(once.out, byOptions.out);
    EXPECT_LT(once.err.size(), byOptions.err.size());
    EXPECT_NE(once.err.find("spin "), std::string::npos);
}

}  // namespace
}  // namespace veltrix::replay::testing
