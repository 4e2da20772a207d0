// veltrix-replay --stats driven as a user drives it: the four tables' headers and row order, a
// short permanence with zeros and event words checked by hand, the FILEs read as one sequence,
// random draws, a permanence longer than a carnet, the same figures for a seed on any number of
// threads, the Markdown report with its verdict, the chart, the power rows and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "named_cases.h"
#include "text_search.h"
#include "tool_process.h"
#include "wheel_draw.h"

namespace veltrix::replay::testing {
namespace {

const std::string EXAMPLES = EXAMPLES_DIR;
const std::string GROUPS_HEADER = "table,name,hits,expected,z,absence,longest_absence";
const std::string TESTS_HEADER = "test,spins,statistic,df,p,p_bonferroni,p_family";
const std::string RUNS_HEADER = "pair,length,observed,expected";
const std::string POWER_HEADER = "pocket_odds,alpha,power,spins_needed,test,method";

// Spin:  1  2  3  4  5  6  7  8
// Number 1  0  2  2  0  0  3  19, with a comment and event words between them.
const std::string HAND = "# eight spins, three zeros\n1 0 2 2\nreset rid=4 stop-loss=3\n0 0 3 19\n";

// The blocks of `text` between empty lines, each as its lines.
std::vector<std::vector<std::string>> blocksOf(const std::string& text) {
    std::vector<std::vector<std::string>> blocks(1);
    for (const std::string& line : linesOf(text)) {
        if (line.empty()) {
            blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    return blocks;
}

// The first `cells` comma-separated cells of each line.
std::vector<std::string> keys(const std::vector<std::string>& lines, std::size_t cells) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        std::size_t end = 0;
        for (std::size_t c = 0; c < cells && end != std::string::npos; ++c)
            end = line.find(',', end == 0 ? 0 : end + 1);
        found.push_back(line.substr(0, end));
    }
    return found;
}

using veltrix::testing::occurrences;

TEST(StatsTool, EveryTableUnderItsHeaderInItsOrder) {
    const TextFile permanence(HAND);
    const ToolRun run = runTool({"--stats", "--seed=1", permanence.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::vector<std::string>> blocks = blocksOf(run.out);
    ASSERT_EQ(blocks.size(), 4u) << run.out;

    std::vector<std::string> groups{"table,name"};
    for (int n = 0; n <= 36; ++n) groups.push_back("number," + std::to_string(n));
    for (const char* name :
         {"dozen,D1", "dozen,D2", "dozen,D3", "column,C1", "column,C2", "column,C3", "side,R",
          "side,N", "side,M", "side,P", "side,O", "side,E"})
        groups.push_back(name);
    ASSERT_FALSE(blocks[0].empty());
    EXPECT_EQ(blocks[0].front(), GROUPS_HEADER);
    EXPECT_EQ(keys(blocks[0], 2), groups);

    ASSERT_FALSE(blocks[1].empty());
    EXPECT_EQ(blocks[1].front(), TESTS_HEADER);
    EXPECT_EQ(keys(blocks[1], 1),
              (std::vector<std::string>{"test", "numbers", "dozens", "columns", "red-black",
                                        "passe-manque", "even-odd", "hottest-number",
                                        "hottest-sector", "runs-red-black", "runs-passe-manque",
                                        "runs-even-odd", "family"}));

    // Lengths 1 to 10 for each pair: no run here is longer.
    std::vector<std::string> runs{"pair,length"};
    for (const char* pair : {"red-black", "passe-manque", "even-odd"}) {
        for (int length = 1; length <= 10; ++length)
            runs.push_back(std::string(pair) + "," + std::to_string(length));
    }
    ASSERT_FALSE(blocks[2].empty());
    EXPECT_EQ(blocks[2].front(), RUNS_HEADER);
    EXPECT_EQ(keys(blocks[2], 2), runs);

    EXPECT_EQ(keys(blocks[3], 1),
              (std::vector<std::string>{"pocket_odds", "30", "30", "30", "30"}));
    EXPECT_EQ(blocks[3][1], "30,0.05,0.8,17460,numbers,noncentral chi-square");
}

// Every figure below was worked out by hand or apart from the program: the chi-square sums from
// the counts (66 = 16·37/8 - 8 for the numbers); with expected counts under 5, the groups' exact
// p by counting tables: the dozens 4 1 0 are passed only by 5 0 0 and 4 1 0 in any order,
// (3 + 6·5)/3^5 = 33/243; the columns 2 2 1 and the sides 3 2 are the least extreme there are,
// p = 1; passe-manque 4 1 is passed by 5 0 and 4 1 either way, 12/32. The binomial tails by
// exact sums, the runs tests from the letters R N N R R, M M M M P and O E E O O.
TEST(StatsTool, AShortPermanenceWithZerosCountedByHand) {
    const TextFile permanence(HAND);
    const ToolRun tests = runTool(
        {"--stats=tests", "--seed=7", "--replicates=1000", "--sector=9", permanence.path()});
    ASSERT_EQ(tests.status, 0) << tests.err;
    EXPECT_EQ(tests.out, TESTS_HEADER + "\n" +
                             // The numbers' p simulated from 1,000 replicates of seed 7, as
                             // p_family and the family row are: pinned, the same on every
                             // platform.
                             "numbers,8,66.0000,36,0.0129870,,\n"
                             "dozens,5,5.2000,2,0.135802,,\n"
                             "columns,5,0.4000,2,1.00000,,\n"
                             "red-black,5,0.2000,1,1.00000,,\n"
                             "passe-manque,5,1.8000,1,0.375000,,\n"
                             "even-odd,5,0.2000,1,1.00000,,\n"
                             "hottest-number,8,3,,0.000998249,0.0369352,0.0429570\n"
                             "hottest-sector,8,7,,0.000317278,0.0117393,0.00799201\n"
                             "runs-red-black,5,-0.4364,,0.662521,,\n"
                             "runs-passe-manque,5,-1.2247,,0.220671,,\n"
                             "runs-even-odd,5,-0.4364,,0.662521,,\n"
                             // 4 · 0.0149850, the count block; Holm: 11 · 0.0117393.
                             "family,8,,,0.0599401,0.129132,0.0149850\n");

    const ToolRun groups = runTool({"--stats=groups", permanence.path()});
    ASSERT_EQ(groups.status, 0) << groups.err;
    const std::vector<std::string> lines = linesOf(groups.out);
    ASSERT_EQ(lines.size(), 1u + 49u);
    for (const char* expected : {"number,0,3,0.2162,6.0693,2,2", "number,1,1,0.2162,1.7088,7,7",
                                 "number,19,1,0.2162,1.7088,0,7", "number,36,0,0.2162,-0.4714,8,8",
                                 "dozen,D1,4,2.5946,1.0614,1,2", "dozen,D3,0,2.5946,-1.9596,8,8",
                                 "column,C1,2,2.5946,-0.4491,0,6", "side,R,3,3.8919,-0.6309,0,5",
                                 "side,M,4,3.8919,0.0765,1,2", "side,P,1,3.8919,-2.0456,0,7"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }

    const ToolRun runs = runTool({"--stats=runs", permanence.path()});
    ASSERT_EQ(runs.status, 0) << runs.err;
    const std::vector<std::string> runLines = linesOf(runs.out);
    // Five letters: (5 - k + 3) / 2^(k+1) runs of k expected for k < 5, 2/32 for k = 5.
    for (const char* expected :
         {"red-black,1,1,1.7500", "red-black,2,2,0.7500", "red-black,5,0,0.0625",
          "red-black,6,0,0.0000", "passe-manque,1,1,1.7500", "passe-manque,4,1,0.1250",
          "even-odd,2,2,0.7500"}) {
        EXPECT_NE(std::find(runLines.begin(), runLines.end(), expected), runLines.end())
            << expected;
    }
}

// The spins are one sequence in the order given, across FILEs and standard input, and the
// event words between them change nothing: absences and runs would show any other order.
TEST(StatsTool, FilesAndStandardInputAreOneSequenceAndWordsChangeNothing) {
    const TextFile whole("1 0 2 2 0 0 3 19\n");
    const TextFile words(HAND);
    const TextFile first("1 0 2\nimbattibile\n");
    const TextFile last("0 0 3 19 alert-once=on\n");
    const std::vector<std::string> options{"--stats", "--seed=3", "--replicates=200"};
    const auto stats = [&](std::vector<std::string> inputs, const std::string& input) {
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        return runTool(arguments, withStdin(input));
    };
    const ToolRun expected = stats({whole.path()}, "");
    ASSERT_EQ(expected.status, 0) << expected.err;
    const ToolRun pieces = stats({first.path(), "-", last.path()}, "reset 2 table-max=5\n");
    EXPECT_EQ(pieces.status, 0) << pieces.err;
    EXPECT_EQ(pieces.out, expected.out);
    EXPECT_EQ(stats({words.path()}, "").out, expected.out);
    EXPECT_EQ(stats({}, "1 0 2 2 0 0 3 19").out, expected.out);
}

TEST(StatsTool, RandomDrawsAreTheSeedsSpins) {
    WheelDraw draw(9);
    std::string spins;
    for (int i = 0; i < 5000; ++i) spins += std::to_string(draw.next()) + " ";
    const TextFile drawn(spins);
    const ToolRun random = runTool({"--stats=groups", "--random=5000", "--seed=9"});
    const ToolRun file = runTool({"--stats=groups", drawn.path()});
    ASSERT_EQ(random.status, 0) << random.err;
    EXPECT_EQ(random.err, "");
    EXPECT_EQ(random.out, file.out);
}

// 187,630 spins: far past a carnet, which the statistics never fill.
TEST(StatsTool, APermanenceOfAnyLengthWithoutResets) {
    const ToolRun run = runTool({"--stats=tests", "--seed=1", EXAMPLES + "/wiesbaden-t1.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[1].rfind("numbers,187630,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[12].rfind("family,187630,,,", 0), 0u) << lines[12];
    EXPECT_EQ(lines[7].rfind("hottest-number,187630,", 0), 0u) << lines[7];
}

TEST(StatsTool, TheSameFiguresForASeedOnAnyNumberOfThreads) {
    const TextFile permanence(HAND);
    const ToolRun one = runTool({"--stats=tests", "--seed=5", "--jobs=1", permanence.path()});
    const ToolRun two = runTool({"--stats=tests", "--seed=5", "--jobs=2", permanence.path()});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, two.out);

    // Without --seed the replicates' seed comes from the clock and is told, to repeat the run.
    const ToolRun clock = runTool({"--stats=tests", permanence.path()});
    ASSERT_EQ(clock.status, 0) << clock.err;
    const std::string prefix = "veltrix-replay: random seed ";
    ASSERT_EQ(clock.err.rfind(prefix, 0), 0u) << clock.err;
    const std::string seed =
        clock.err.substr(prefix.size(), clock.err.find(' ', prefix.size()) - prefix.size());
    EXPECT_EQ(runTool({"--stats=tests", "--seed=" + seed, permanence.path()}).out, clock.out);
    // No replicates, no seed.
    EXPECT_EQ(runTool({"--stats=groups", permanence.path()}).err, "");
}

TEST(StatsTool, MarkdownIsOneReportWithTheVerdict) {
    const ToolRun run = runTool({"--stats", "--markdown", "--random=40000", "--seed=3",
                                 "--replicates=500", "--bias=30", "--bias=35"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& report = run.out;
    EXPECT_EQ(report.rfind("# Wheel statistics\n\n40000 spins, ", 0), 0u) << report;
    EXPECT_NE(report.find("p_family from 500 fair-wheel replicates, seed 3."), std::string::npos);
    for (const char* piece :
         {"## Verdict\n\n- Verdict: ", "one time in twenty", "is not due",
          "\n## Tests\n\n| test | spins | statistic | df | p | p_bonferroni | p_family | p if "
          "named in advance |\n",
          "\n| family | 40000 | - | - | ",
          "A number is a sleeper when its absence passes 240 spins", "\n## Groups\n\n",
          "| side | E | ", "\n## Runs\n\n", "| even-odd | 10 | ", "\n## Power of the tests\n\n",
          "| 30 | 0.05 | 0.8 | 17460 | numbers | noncentral chi-square |\n",
          "| 35 | 0.05 | 0.8 | 291116 | numbers | noncentral chi-square |\n",
          "| 35 | 0.05 | 0.8 | 6235 | dozens | noncentral chi-square |\n",
          " | hottest-sector | simulated |\n"}) {
        EXPECT_NE(report.find(piece), std::string::npos) << piece;
    }
    // A figure that does not apply shows as "-".
    EXPECT_NE(report.find("| 36 | 0.370744 | - | - |"), std::string::npos) << report;
}

TEST(StatsTool, PlotsThePocketsInWheelOrderWithTheHottestSector) {
    const TextFile permanence(HAND);
    const TempDir dir;
    const std::string plot = dir.path() + "/wheel.svg";
    const ToolRun run =
        runTool({"--stats=groups", "--sector=9", "--plot=" + plot, permanence.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = readFile(plot);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(occurrences(svg, "class=\"pocket\""), 37u);
    EXPECT_EQ(occurrences(svg, "class=\"expected\""), 1u);
    EXPECT_EQ(occurrences(svg, "class=\"band\""), 1u);
    // 3 26 0 32 15 19 4 21 2 came 7 times: the sector wraps past the end of the wheel order,
    // so it is drawn as two blocks.
    EXPECT_EQ(occurrences(svg, "class=\"hottest-sector\""), 2u);
    EXPECT_NE(svg.find("hottest sector of 9: 3 to 2, 7 hits"), std::string::npos) << svg;
    // The pockets' numbers under the bars, in wheel order.
    std::string order;
    for (std::size_t at = svg.find("text-anchor=\"middle\">"); at != std::string::npos;
         at = svg.find("text-anchor=\"middle\">", at + 1)) {
        const std::size_t from = at + std::string("text-anchor=\"middle\">").size();
        order += svg.substr(from, svg.find('<', from) - from) + " ";
    }
    EXPECT_NE(order.find("0 32 15 19 4 21 2 25 17 34 6 27 13 36 11 30 8 23 10 5 24 16 33 1 20 "
                         "14 31 9 22 18 29 7 28 12 35 3 26 "),
              std::string::npos)
        << order;

    // The plot's target is checked as for the other charts.
    EXPECT_TRUE(refusedAsUsage(
        runTool({"--stats", "--plot=" + permanence.path(), permanence.path()}),
        "--plot: '" + permanence.path() + "' is also an input file; the chart would replace it"));
}

TEST(StatsTool, ARowOfThePowerTableForEachBias) {
    // Standard input is not read: the power table is of the test alone.
    const ToolRun run =
        runTool({"--stats=power", "--bias=30", "--bias", "33", "--bias=35", "--bias=50"},
                withStdin("not a spin"));
    ASSERT_EQ(run.status, 0) << run.err;
    // The chi-squares' rows are computed; the hottest rows are simulated from fixed seeds, so
    // pinned here too. A cold pocket (1 in 50) is never the hottest: no hottest rows for it.
    EXPECT_EQ(run.out, POWER_HEADER + "\n" +
                           "30,0.05,0.8,17460,numbers,noncentral chi-square\n"
                           "30,0.05,0.8,375,dozens,noncentral chi-square\n"
                           "30,0.05,0.8,10784,hottest-number,simulated\n"
                           "30,0.05,0.8,51456,hottest-sector,simulated\n"
                           "33,0.05,0.8,64699,numbers,noncentral chi-square\n"
                           "33,0.05,0.8,1387,dozens,noncentral chi-square\n"
                           "33,0.05,0.8,37888,hottest-number,simulated\n"
                           "33,0.05,0.8,185344,hottest-sector,simulated\n"
                           "35,0.05,0.8,291116,numbers,noncentral chi-square\n"
                           "35,0.05,0.8,6235,dozens,noncentral chi-square\n"
                           "35,0.05,0.8,160768,hottest-number,simulated\n"
                           "35,0.05,0.8,847872,hottest-sector,simulated\n"
                           "50,0.05,0.8,14062,numbers,noncentral chi-square\n"
                           "50,0.05,0.8,300,dozens,noncentral chi-square\n");
}

// Bad input stops the statistics with a plain run's message.
TEST(StatsTool, BadInputIsReportedAsAPlainRunReportsIt) {
    const TextFile permanence("1 2\n0 37\n");
    const ToolRun stats = runTool({"--stats", "--seed=1", permanence.path()});
    const ToolRun plain = runTool({permanence.path()});
    EXPECT_EQ(stats.status, 1);
    EXPECT_EQ(stats.out, "");
    EXPECT_EQ(stats.err, plain.err);
    EXPECT_NE(stats.err.find(permanence.path() + ":2: '37'"), std::string::npos) << stats.err;
}

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};
VELTRIX_NAMED_CASES(StatsRefusals, Refusal);

TEST_P(StatsRefusals, ExitTwoNamingTheOption) {
    EXPECT_TRUE(refusedAsUsage(runTool(GetParam().arguments, withStdin("")), GetParam().message));
}

const std::string NO_SYSTEM =
    " does not go with --stats: the statistics are of the spins alone, under no system or setting";

INSTANTIATE_TEST_SUITE_P(
    StatsTool, StatsRefusals,
    ::testing::Values(
        Refusal{"UnknownTable",
                {"--stats=zeros"},
                "--stats: 'zeros' is not one of groups, tests, runs, power"},
        Refusal{"SectorZero", {"--stats", "--sector=0"}, "--sector: 0 is outside 1..18"},
        Refusal{
            "SectorPastHalfTheWheel", {"--stats", "--sector=19"}, "--sector: 19 is outside 1..18"},
        Refusal{"ReplicatesTooFew",
                {"--stats", "--replicates=99"},
                "--replicates: 99 is outside 100..10000000"},
        Refusal{"ReplicatesTooMany",
                {"--stats", "--replicates=10000001"},
                "--replicates: 10000001 is outside 100..10000000"},
        Refusal{"BiasOfOne", {"--stats", "--bias=1"}, "--bias: 1 is outside 2..1000"},
        Refusal{"BiasOfAFairPocket",
                {"--stats", "--bias=37"},
                "--bias: 37 is no bias; a pocket of a fair wheel comes 1 time in 37"},
        Refusal{"BiasNotANumber",
                {"--stats", "--bias=1/30"},
                "--bias: \"1/30\" is not a whole number 2..1000"},
        Refusal{"RandomWithoutACount", {"--stats", "--random"}, "--random needs a value"},
        Refusal{"Sweep", {"--stats", "--sweep"}, "--sweep" + NO_SYSTEM},
        Refusal{"Sessions", {"--stats", "--sessions=5"}, "--sessions" + NO_SYSTEM},
        Refusal{"Summary", {"--summary", "--stats"}, "--summary" + NO_SYSTEM},
        Refusal{
            "Progression", {"--stats", "--progression=imbattibile"}, "--progression" + NO_SYSTEM},
        Refusal{"Rid", {"--stats", "--rid=2"}, "--rid" + NO_SYSTEM},
        Refusal{"Chances", {"--stats", "--chances=pm"}, "--chances" + NO_SYSTEM},
        Refusal{"StopLoss", {"--stats", "--stop-loss=5"}, "--stop-loss" + NO_SYSTEM},
        Refusal{"TableMax", {"--stats", "--table-max=5"}, "--table-max" + NO_SYSTEM},
        Refusal{"ResetWhenFull", {"--stats", "--reset-when-full"}, "--reset-when-full" + NO_SYSTEM},
        Refusal{"SectorWithoutStats", {"--sector=9"}, "--sector needs --stats"},
        Refusal{"ReplicatesWithoutStats", {"--replicates=500"}, "--replicates needs --stats"},
        Refusal{"BiasWithoutStats", {"--bias=30"}, "--bias needs --stats"},
        Refusal{"ReplicatesWithoutTheTestsTable",
                {"--stats=groups", "--replicates=500"},
                "--replicates needs the tests table: --stats, --stats=tests or --markdown"},
        Refusal{"JobsWithoutTheTestsTable",
                {"--stats=runs", "--jobs=2"},
                "--jobs with --stats needs the tests table: --stats, --stats=tests or --markdown"},
        Refusal{"SectorWithNeitherTestsNorPlot",
                {"--stats=power", "--sector=5"},
                "--sector needs the tests table or the plot: --stats, --stats=tests, --markdown "
                "or --plot"},
        Refusal{"BiasWithoutThePowerTable",
                {"--stats=tests", "--bias=30"},
                "--bias needs the power table: --stats, --stats=power or --markdown"},
        Refusal{"SeedWithNothingToDraw",
                {"--stats=runs", "--seed=4"},
                "--seed with --stats needs --random or the tests table: --stats, --stats=tests "
                "or --markdown"},
        Refusal{"PowerTableOfAFile",
                {"--stats=power", "spins.txt"},
                "--stats=power reads no spins: the power table is of the test alone; give no "
                "FILE or --random"},
        Refusal{"PowerTableOfRandomSpins",
                {"--stats=power", "--random=10"},
                "--stats=power reads no spins: the power table is of the test alone; give no "
                "FILE or --random"},
        Refusal{"MarkdownOfOneTable",
                {"--stats=groups", "--markdown"},
                "--markdown writes every table of --stats: give --stats without a name"}),
    test::caseName);

}  // namespace
}  // namespace veltrix::replay::testing
