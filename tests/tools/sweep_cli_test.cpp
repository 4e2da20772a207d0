// veltrix-replay --sweep driven as a user drives it: every setting's row checked against a
// plain run of that setting with --summary, the order and narrowing of the rows, the same
// output on any number of threads, and errors reported once as a plain run reports them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "named_cases.h"
#include "text_search.h"
#include "tool_process.h"

namespace veltrix::replay::testing {
namespace {

// The build has to define REPLAY_DATA_DIR as a string literal.
const std::string DATA_DIR = REPLAY_DATA_DIR;
// Serves both as the expected first line and as the column names under which sweepRows files the
// cells. A new or renamed column has to be changed here, in expectedRow and in the literal rows of
// the test without bets.
const std::string HEADER =
    "progression,rid,pair,spins,bets,won,lost,zeros_on_bet,turnover,net,net_pct,lowest_balance,"
    "largest_stake,banked_all_cycles,stop_loss_alerts,stop_win_alerts";
// The order matters twice: it is the order of the four rows of a setting, and the index into the
// cells of a summary line, where 3 is the total.
const std::vector<std::string> PAIRS{"rn", "pm", "eo", "all"};

std::string data(const std::string& name) {
    return DATA_DIR + "/" + name;
}

// A sweep's CSV rows by the header's column names.
using Row = std::map<std::string, std::string>;

// Checks the header and the width of each row while reading. It returns a value, so it can't use
// the ASSERT macros, which return nothing; the explicit return for empty output keeps front() from
// being called on an empty list.
std::vector<Row> sweepRows(const std::string& csv) {
    const std::vector<std::string> lines = linesOf(csv);
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return {};
    EXPECT_EQ(lines.front(), HEADER);
    const std::vector<std::string> names = split(HEADER, ',');
    std::vector<Row> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = split(lines[i], ',');
        // The header has 16 columns. A row with an empty net_pct must still split into 16 cells,
        // so split has to keep empty fields.
        EXPECT_EQ(cells.size(), names.size()) << lines[i];
        Row row;
        // A row of the wrong width has already failed above; stopping at the shorter length avoids
        // reading past either list. A column left out this way makes a later at() throw.
        for (std::size_t c = 0; c < std::min(cells.size(), names.size()); ++c) {
            row[names[c]] = cells[c];
        }
        rows.push_back(row);
    }
    return rows;
}

// Gives a key such as "martingala,7,pm", the form in which the tests below look rows up and list
// the expected order.
std::string keyOf(const Row& row) {
    return row.at("progression") + "," + row.at("rid") + "," + row.at("pair");
}

// Tests the characters only and parses nothing: "-3.50" and "-" pass, "(MS)" does not. A label
// ending in a bare number would therefore lose that word to the figures.
bool isFigure(const std::string& token) {
    return token == "-" || token.find_first_not_of("-0123456789.") == std::string::npos;
}

// The --summary text: its label -> the cells of its line (three pairs, then the total).
struct Summary {
    std::string spins;
    // The label is the line's words joined by single spaces, so column padding in the summary
    // doesn't affect the lookup.
    std::map<std::string, std::vector<std::string>> lines;
};

// Reads the table from the right, since labels have a varying number of words. In "net / turnover
// % -1.20 - 0.50 -0.40" the last four words are figures, and what is left, "net / turnover %", is
// the label.
Summary parseSummary(const std::string& text) {
    Summary summary;
    for (const std::string& line : linesOf(text)) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (line.rfind("summary: ", 0) == 0) summary.spins = tokens.at(1);
        std::size_t figures = 0;
        // Counts figures from the end of the line. The size check comes first, so a line made of
        // figures alone ends the loop before the index runs below zero.
        while (figures < tokens.size() && isFigure(tokens[tokens.size() - 1 - figures])) {
            ++figures;
        }
        // Headings and prose have fewer than three trailing figures, and a line of figures alone
        // has no label; both are skipped. Three is the limit, not four, because the lines of
        // lowest balance and largest stake have no total.
        if (figures < 3 || figures == tokens.size()) continue;
        std::string label;
        for (std::size_t t = 0; t + figures < tokens.size(); ++t) {
            label += (t == 0 ? "" : " ") + tokens[t];
        }
        summary.lines[label] = {tokens.end() - static_cast<std::ptrdiff_t>(figures), tokens.end()};
    }
    return summary;
}

// Throws on text that doesn't start with a number, such as the "-" of an empty percentage, so that
// cell is compared as text instead.
std::int64_t number(const std::string& text) {
    return std::stoll(text);
}

// The sweep row of pair `p` (3 for all) as the plain run's summary shows it.
Row expectedRow(const Summary& summary, std::size_t p) {
    // Both lookups use at(), so a label that the summary no longer prints stops the test with an
    // exception instead of comparing against an empty cell.
    const auto cell = [&](const std::string& label) { return summary.lines.at(label).at(p); };
    const auto figures = [&](const std::string& label) { return summary.lines.at(label); };
    Row row;
    row["spins"] = summary.spins;
    row["bets"] = cell("bets settled");
    row["won"] = cell("won");
    row["lost"] = cell("lost");
    row["zeros_on_bet"] = cell("zeros on a pending bet");
    row["turnover"] = cell("turnover");
    row["net"] = cell("net result");
    // The same absence has two spellings: "-" in the summary and an empty field in the CSV.
    row["net_pct"] = cell("net / turnover %") == "-" ? "" : cell("net / turnover %");
    row["banked_all_cycles"] = cell("banked gain, all cycles");
    if (p < 3) {
        row["lowest_balance"] = cell("lowest balance (MS)");
        row["largest_stake"] = cell("largest stake (MT)");
    } else {  // the summary shows these per pair only
        // The total is worked out from the three pairs. Lowest balances of -12, -3 and 0 give -12,
        // and largest stakes of 2, 8 and 1 give 8. They are compared as numbers, since as text "8"
        // would sort above "16".
        std::vector<std::int64_t> lowest, largest;
        for (const std::string& v : figures("lowest balance (MS)")) lowest.push_back(number(v));
        for (const std::string& v : figures("largest stake (MT)")) largest.push_back(number(v));
        row["lowest_balance"] = std::to_string(*std::min_element(lowest.begin(), lowest.end()));
        row["largest_stake"] = std::to_string(*std::max_element(largest.begin(), largest.end()));
    }
    return row;
}

// --- each row is what a plain run of its setting shows in --summary ---------------------------

struct AgreementCase {
    const char* name;
    std::vector<std::string> arguments;  // the input and the options shared by every setting
    std::vector<std::pair<std::string, int>> settings;  // checked against plain runs
};

VELTRIX_NAMED_CASES(SweepAgreement, AgreementCase);

// Sweeps once, then makes a plain run for each listed setting on the same input and compares the
// four rows. Only the listed settings are checked this way; for the others the test merely
// requires that their rows exist.
TEST_P(SweepAgreement, EveryRowEqualsAPlainRunWithSummary) {
    const AgreementCase& test = GetParam();
    std::vector<std::string> sweepArguments{"--sweep"};
    sweepArguments.insert(sweepArguments.end(), test.arguments.begin(), test.arguments.end());
    const ToolRun sweep = runTool(sweepArguments);
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_EQ(sweep.err, "");
    std::map<std::string, Row> rows;
    for (const Row& row : sweepRows(sweep.out)) rows[keyOf(row)] = row;
    // Two progressions, 13 rids and four rows each make 104. The rows are in a map by key, so a
    // repeated row would leave the count short.
    ASSERT_EQ(rows.size(), 26u * 4u);
    // The plain run counts alerts of both kinds together; a limit that is off tells the kind.
    const auto given = [&](const std::string& option) {
        // Matches by prefix, so "--stop-loss" finds "--stop-loss=3".
        return std::any_of(test.arguments.begin(), test.arguments.end(),
                           [&](const std::string& a) { return a.rfind(option, 0) == 0; });
    };
    std::int64_t alertsOfAllSettings = 0;

    for (const auto& [progression, rid] : test.settings) {
        SCOPED_TRACE(progression + " rid " + std::to_string(rid));
        std::vector<std::string> plainArguments{"--progression=" + progression,
                                                "--rid=" + std::to_string(rid), "--summary"};
        plainArguments.insert(plainArguments.end(), test.arguments.begin(), test.arguments.end());
        // The summary and the alerts are read from standard error, so the ordinary output isn't
        // needed.
        const ToolRun plain = runTool(plainArguments, withOutputs("/dev/null"));
        ASSERT_EQ(plain.status, 0) << plain.err;
        // Drops the alert lines that come before the summary, which could otherwise be taken for
        // table lines. Without a summary, find returns npos and substr throws, so the case fails
        // here.
        const Summary summary = parseSummary(plain.err.substr(plain.err.find("summary: ")));
        std::int64_t alertsSeen = 0;
        for (std::size_t p = 0; p < PAIRS.size(); ++p) {
            SCOPED_TRACE(PAIRS[p]);
            const Row& row = rows.at(progression + "," + std::to_string(rid) + "," + PAIRS[p]);
            // Covers the 11 columns that expectedRow fills. The progression, rid and pair are
            // already in the key, and the two alert columns are checked separately below.
            for (const auto& [column, expected] : expectedRow(summary, p)) {
                EXPECT_EQ(row.at(column), expected) << column;
            }
            // The summary has one figure for both kinds of alert, so only their sum can be
            // compared with it.
            const std::int64_t alerts =
                number(row.at("stop_loss_alerts")) + number(row.at("stop_win_alerts"));
            EXPECT_EQ(alerts, number(summary.lines.at("stop alerts").at(p)));
            if (!given("--stop-loss")) {
                EXPECT_EQ(row.at("stop_loss_alerts"), "0");
            }
            if (!given("--stop-win")) {
                EXPECT_EQ(row.at("stop_win_alerts"), "0");
            }
            // Row 3 already holds the sum of the pairs; adding it too would count each alert
            // twice.
            if (p < 3) alertsSeen += alerts;
        }
        // The plain run printed each alert as a line of its own.
        EXPECT_EQ(alertsSeen,
                  static_cast<std::int64_t>(linesOf(plain.err).size()) -
                      static_cast<std::int64_t>(
                          linesOf(plain.err.substr(plain.err.find("summary: "))).size()));
        alertsOfAllSettings += alertsSeen;
    }
    // Keeps the alert checks from passing on zeros alone: when a limit is set, at least one of the
    // listed settings must have reached it.
    if (given("--stop-loss") || given("--stop-win")) {
        EXPECT_GT(alertsOfAllSettings, 0);
    }
}

// Each argument list goes unchanged to the sweep and to the plain runs, so it must not itself name
// a progression or a rid. The long random inputs need --reset-when-full, as 9999 spins without a
// reset already end in an error in the SweepErrors cases.
INSTANTIATE_TEST_SUITE_P(
    ReplayTool, SweepAgreement,
    ::testing::Values(
        // Spins under the setting, then the input's own progression and rid events.
        AgreementCase{
            "input_events_still_apply",
            {data("zeros.txt"), data("imbattibile-rid2.txt"), data("martingala-rid1.txt")},
            {{"imbattibile", 1}, {"imbattibile", 13}, {"martingala", 1}, {"martingala", 7}}},
        AgreementCase{
            "stop_limits_on_every_pair",
            {"--chances=rn,pm,eo", "--stop-loss=3", "--stop-win=1", data("zeros.txt"),
             data("martingala-rid1.txt"), data("zeros.txt")},
            {{"imbattibile", 2}, {"imbattibile", 5}, {"martingala", 1}, {"martingala", 13}}},
        AgreementCase{
            "random_spins_through_resets_when_full",
            {"--random=25000", "--seed=11", "--reset-when-full", "--table-max=64", "--chances=pm",
             "--stop-loss=40"},
            {{"imbattibile", 1}, {"imbattibile", 9}, {"martingala", 3}, {"martingala", 13}}},
        // More events than the sweep holds at once: the settings carry on from block to block.
        AgreementCase{"input_longer_than_a_block",
                      {"--random=150000", "--seed=21", "--reset-when-full", "--chances=rn,pm,eo",
                       "--stop-loss=60", "--stop-win=30"},
                      {{"imbattibile", 4}, {"martingala", 11}}},
        AgreementCase{"stop_win_alone",
                      {"--random=3000", "--seed=2", "--chances=rn,eo", "--stop-win=2"},
                      {{"imbattibile", 6}, {"martingala", 2}}}),
    test::caseName);

// --- the rows: order, narrowing, totals ---------------------------------------------------------

struct NarrowingCase {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> progressions;
    std::vector<int> rids;
};

VELTRIX_NAMED_CASES(SweepRows, NarrowingCase);

// Builds the expected keys with progression outermost, then rid, then pair, and compares whole
// lists. A missing, repeated, extra or misplaced row fails.
TEST_P(SweepRows, ComeInTheOrderOfProgressionRidAndPair) {
    const NarrowingCase& test = GetParam();
    std::vector<std::string> arguments = test.options;
    // The input file goes last so that it can't come between "--rid" and its value in the case
    // that passes them as two words.
    arguments.push_back(data("martingala-rid1.txt"));
    const ToolRun run = runTool(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> expected;
    for (const std::string& progression : test.progressions) {
        for (int rid : test.rids) {
            for (const std::string& pair : PAIRS) {
                expected.push_back(progression + "," + std::to_string(rid) + "," + pair);
            }
        }
    }
    std::vector<std::string> keys;
    for (const Row& row : sweepRows(run.out)) keys.push_back(keyOf(row));
    EXPECT_EQ(keys, expected);
}

const std::vector<int> ALL_RIDS{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// The cases also cover the ways of writing the options: --sweep with and without a value, a value
// in capitals, --rid before or after --sweep, and its value after "=" or as a separate word.
INSTANTIATE_TEST_SUITE_P(
    ReplayTool, SweepRows,
    ::testing::Values(
        NarrowingCase{"all_26_settings", {"--sweep"}, {"imbattibile", "martingala"}, ALL_RIDS},
        NarrowingCase{"one_progression", {"--sweep=martingala"}, {"martingala"}, ALL_RIDS},
        NarrowingCase{
            "one_progression_any_case", {"--sweep=IMBATTIBILE"}, {"imbattibile"}, ALL_RIDS},
        NarrowingCase{"one_rid", {"--rid=7", "--sweep"}, {"imbattibile", "martingala"}, {7}},
        NarrowingCase{"one_setting", {"--sweep=imbattibile", "--rid", "13"}, {"imbattibile"}, {13}}),
    test::caseName);

// The total row sums the pairs' counts and money, and takes the deepest balance and the
// largest stake; its percentage is that of its own net and turnover.
TEST(ReplayTool, SweepTotalRowsSumOrTakeTheExtremeOfThePairs) {
    const ToolRun run = runTool({"--sweep", "--random=20000", "--seed=5", "--reset-when-full",
                                 "--chances=rn,pm,eo", "--stop-loss=30", "--stop-win=20"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Row> rows = sweepRows(run.out);
    ASSERT_EQ(rows.size(), 26u * 4u);
    bool anyAlert = false;
    // Relies on the row order tested above: each group of four is rn, pm, eo and then the total at
    // first + 3.
    for (std::size_t first = 0; first < rows.size(); first += 4) {
        const Row& total = rows[first + 3];
        SCOPED_TRACE(keyOf(total));
        // Spins are left out of the sums because all three pairs see the same spins: each pair's
        // row shows 20000, and adding them would give 60000.
        for (const char* column : {"bets", "won", "lost", "zeros_on_bet", "turnover", "net",
                                   "banked_all_cycles", "stop_loss_alerts", "stop_win_alerts"}) {
            std::int64_t sum = 0;
            for (std::size_t p = 0; p < 3; ++p) sum += number(rows[first + p].at(column));
            EXPECT_EQ(number(total.at(column)), sum) << column;
        }
        // Starting both at 0 takes it that a lowest balance is never above 0 and a largest stake
        // never below it, as in the rows without bets.
        std::int64_t lowest = 0, largest = 0;
        for (std::size_t p = 0; p < 3; ++p) {
            lowest = std::min(lowest, number(rows[first + p].at("lowest_balance")));
            largest = std::max(largest, number(rows[first + p].at("largest_stake")));
            EXPECT_EQ(rows[first + p].at("spins"), "20000");
        }
        EXPECT_EQ(number(total.at("lowest_balance")), lowest);
        EXPECT_EQ(number(total.at("largest_stake")), largest);
        // The percentage can't be had from the pairs' percentages. Nets of -1 on 10 and 1 on 100
        // are -10.00 and 1.00, but together they are 0 on 110, which is 0.00. The division needs a
        // turnover other than zero, which this long input supplies.
        char percent[32];
        std::snprintf(percent, sizeof percent, "%.2f",
                      100.0 * static_cast<double>(number(total.at("net"))) /
                          static_cast<double>(number(total.at("turnover"))));
        EXPECT_EQ(total.at("net_pct"), percent);
        anyAlert = anyAlert || total.at("stop_loss_alerts") != "0";
        anyAlert = anyAlert || total.at("stop_win_alerts") != "0";
    }
    EXPECT_TRUE(anyAlert);  // the limits were met, so the alert columns were tested
}

// Nothing staked: no percentage, as --summary's "-"; an empty CSV field, "-" in Markdown.
TEST(ReplayTool, SweepWithoutBetsLeavesThePercentageEmpty) {
    // One spin with no bets, read from standard input because no file or --random is given. The
    // two commas in a row in the expected lines are the empty net_pct.
    const ToolRun csv = runTool({"--sweep=martingala", "--rid=1"}, withStdin("17"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, HEADER +
                           "\nmartingala,1,rn,1,0,0,0,0,0,0,,0,0,0,0,0\n"
                           "martingala,1,pm,1,0,0,0,0,0,0,,0,0,0,0,0\n"
                           "martingala,1,eo,1,0,0,0,0,0,0,,0,0,0,0,0\n"
                           "martingala,1,all,1,0,0,0,0,0,0,,0,0,0,0,0\n");
    const ToolRun markdown =
        runTool({"--sweep=martingala", "--rid=1", "--markdown"}, withStdin("17"));
    ASSERT_EQ(markdown.status, 0) << markdown.err;
    EXPECT_EQ(linesOf(markdown.out).front(),
              "1 spin; settings by net result, all three pairs together, best first.");
    // The "-" is the sixth cell, net %. The row shows the total of the setting, so there is one
    // line where the CSV has four.
    EXPECT_EQ(linesOf(markdown.out).back(),
              "| 1 | martingala | 1 | 0 | 0 | - | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 |");
}

// --- Markdown, plot, threads ----------------------------------------------------------------

// The Markdown table holds the total rows of the CSV, best net result first.
TEST(ReplayTool, SweepMarkdownListsTheTotalsBestFirst) {
    // The CSV and Markdown runs must share the seed, since their figures are compared with each
    // other.
    const std::vector<std::string> arguments{"--sweep", "--random=20000", "--seed=3",
                                             "--reset-when-full"};
    const ToolRun csv = runTool(arguments);
    std::vector<std::string> withMarkdown = arguments;
    withMarkdown.push_back("--markdown");
    const ToolRun markdown = runTool(withMarkdown);
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(markdown.status, 0) << markdown.err;

    // Each setting is erased once its Markdown row is matched. A setting listed twice then makes
    // at() throw, and one that is left out remains for the final check.
    std::map<std::string, std::string> netOf;  // "progression,rid" -> total net
    for (const Row& row : sweepRows(csv.out)) {
        if (row.at("pair") == "all")
            netOf[row.at("progression") + "," + row.at("rid")] = row.at("net");
    }
    const std::vector<std::string> lines = linesOf(markdown.out);
    ASSERT_EQ(lines.size(), 4u + 26u);
    EXPECT_EQ(lines[0],
              "20000 spins; settings by net result, all three pairs together, best first.");
    EXPECT_EQ(lines[2].rfind("| # | progression | rid | net | turnover | net % |", 0), 0u);
    // Starts at the largest value so that the first row always passes. Equal results may follow
    // each other, so the order among ties isn't fixed here.
    std::int64_t previous = INT64_MAX;
    for (std::size_t i = 4; i < lines.size(); ++i) {
        // A row has 15 columns inside 16 bars, and the empty pieces before the first bar and after
        // the last bring the split to 17. That makes cells[1] the rank and cells[4] the net
        // result.
        const std::vector<std::string> cells = split(lines[i], '|');
        ASSERT_EQ(cells.size(), 17u) << lines[i];
        // Removes the one space of padding on each side, so " 7 " becomes "7". The cell must have
        // at least two characters.
        const auto trimmed = [](std::string text) { return text.substr(1, text.size() - 2); };
        EXPECT_EQ(trimmed(cells[1]), std::to_string(i - 3));
        const std::string setting = trimmed(cells[2]) + "," + trimmed(cells[3]);
        EXPECT_EQ(trimmed(cells[4]), netOf.at(setting)) << setting;
        EXPECT_LE(number(trimmed(cells[4])), previous);
        previous = number(trimmed(cells[4]));
        netOf.erase(setting);
    }
    EXPECT_TRUE(netOf.empty());
}

// Compares the CSV, the Markdown and the plot from one thread with those from four, so results
// must not depend on which thread finishes first.
TEST(ReplayTool, SweepGivesTheSameOutputOnOneThreadAndOnFour) {
    const TempDir dir;
    std::vector<std::string> outputs;
    for (const std::string jobs : {"1", "4"}) {
        for (const bool markdown : {false, true}) {
            std::vector<std::string> arguments{"--sweep",
                                               "--jobs=" + jobs,
                                               "--random=30000",
                                               "--seed=9",
                                               "--reset-when-full",
                                               "--stop-loss=25",
                                               "--plot=" + dir.path() + "/" + jobs + ".svg"};
            // The outputs are stored as CSV then Markdown for one thread, followed by the same for
            // four, which is why index 0 is compared with 2 and 1 with 3. The Markdown run writes
            // its plot to the same path as the CSV run before it, so the plots compared are those
            // of the Markdown runs.
            if (markdown) arguments.push_back("--markdown");
            const ToolRun run = runTool(arguments);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            outputs.push_back(run.out);
        }
    }
    EXPECT_EQ(outputs[0], outputs[2]);
    EXPECT_EQ(outputs[1], outputs[3]);
    EXPECT_EQ(readFile(dir.path() + "/1.svg"), readFile(dir.path() + "/4.svg"));
}

using veltrix::testing::occurrences;

// The best, median and worst settings by total net result, each drawn once.
struct SweepPlotCase {
    const char* name;
    std::vector<std::string> options;
    // One entry for each line drawn. A single entry names all the roles together, for a sweep
    // where one setting fills them all.
    std::vector<std::string> labels;
};

VELTRIX_NAMED_CASES(SweepPlot, SweepPlotCase);

// Takes the expected labels from the Markdown table of the same run, so no results are written
// into the test and the plot and table must agree.
TEST_P(SweepPlot, DrawsTheBestMedianAndWorstSetting) {
    const SweepPlotCase& test = GetParam();
    const TempFile plot;
    std::vector<std::string> arguments = test.options;
    arguments.push_back("--plot=" + plot.path());
    arguments.push_back("--markdown");
    const ToolRun run = runTool(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = readFile(plot.path());
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    // Counts the drawn net lines, so a setting that fills several roles can't be drawn more than
    // once.
    EXPECT_EQ(occurrences(svg, "<path class=\"net\""), test.labels.size());
    // The Markdown rows hold each setting's net result: ranks 1, middle and last.
    const std::vector<std::string> lines = linesOf(run.out);
    // Takes off the four lines above the table's rows, which leaves the number of settings and so
    // the rank of the worst.
    const std::size_t settings = lines.size() - 4;
    const auto labelOf = [&](std::size_t rank, const std::string& roles) {
        const std::vector<std::string> cells = split(lines[3 + rank], '|');
        return roles + ":" + cells[2].substr(0, cells[2].size() - 1) + " rid" +
               cells[3].substr(0, cells[3].size() - 1) + ", net result" +
               cells[4].substr(0, cells[4].size() - 1);
    };
    std::vector<std::string> expected;
    if (test.labels.size() == 3) {
        // With 26 settings the median is rank (26 + 1) / 2 = 13, the better of the two in the
        // middle. With one setting all three ranks would be 1, hence the other branch.
        expected = {labelOf(1, test.labels[0]), labelOf((settings + 1) / 2, test.labels[1]),
                    labelOf(settings, test.labels[2])};
    } else {
        expected = {labelOf(1, test.labels[0])};
    }
    for (const std::string& label : expected) {
        // The closing tag and the ">" in front make the label match the whole text of an element,
        // so a longer text that merely contains it doesn't count.
        EXPECT_NE(svg.find(">" + label + "</text>"), std::string::npos) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(ReplayTool, SweepPlot,
                         ::testing::Values(SweepPlotCase{"all_settings",
                                                         {"--sweep", "--random=5000", "--seed=4",
                                                          "--chances=rn,pm,eo"},
                                                         {"best", "median", "worst"}},
                                           SweepPlotCase{"one_setting_holds_every_role",
                                                         {"--sweep=imbattibile", "--rid=4",
                                                          data("imbattibile-rid2.txt")},
                                                         {"best, median, worst"}}),
                         test::caseName);

// --- errors ---------------------------------------------------------------------------------

// Bad input stops the sweep before any setting runs, with the one message a plain run gives,
// and no table.
struct SweepErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    // Left empty by the cases that take their spins from files or from --random.
    std::string stdinText;
};

VELTRIX_NAMED_CASES(SweepErrors, SweepErrorCase);

// The plain run supplies the expected message, so the wording isn't repeated here. The line count
// is checked as well, since an error reported by each of the 26 settings would give many lines.
TEST_P(SweepErrors, AreReportedOnceAsInAPlainRun) {
    const SweepErrorCase& test = GetParam();
    const ToolRun plain = runTool(test.arguments, withStdin(test.stdinText));
    std::vector<std::string> arguments{"--sweep"};
    arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
    const ToolRun sweep = runTool(arguments, withStdin(test.stdinText));
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(sweep.status, 1);
    EXPECT_EQ(linesOf(sweep.err).size(), 1u) << sweep.err;
    EXPECT_EQ(sweep.err, plain.err);
    EXPECT_EQ(sweep.out, "");
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The full carnet is reached by three routes, each with 9999 spins. In the reset case the 5 comes
// before the reset and doesn't count: 9998 twos and the final 0 make up the 9999. The missing file
// comes second, so the error has to stop the sweep even after a readable file.
INSTANTIATE_TEST_SUITE_P(
    ReplayTool, SweepErrors,
    ::testing::Values(
        SweepErrorCase{"unknown_token", {}, "4 4\n7 foo 1"},
        SweepErrorCase{
            "missing_file_after_a_good_one", {data("zeros.txt"), "/nonexistent/spins.txt"}, ""},
        SweepErrorCase{"carnet_full", {}, repeated("1\n", 9999)},
        SweepErrorCase{
            "carnet_full_after_a_reset_event", {}, "5 reset\n" + repeated("2 ", 9998) + "\n0"},
        SweepErrorCase{"carnet_full_on_a_random_draw", {"--random=9999", "--seed=8"}, ""}),
    test::caseName);

// The input streams through: three million events, 24 MB as a list, sweep in 24 MiB of
// address space.
TEST(ReplayTool, SweepStreamsAnInputLargerThanItsMemory) {
    if (SANITIZED) GTEST_SKIP() << "no address-space limit under the sanitizer";
    // The limit is 25165824 bytes. Holding the events as a list would take 24000000 of them and
    // leave little over 1 MB for the program itself, so raising the limit or lowering the number
    // of spins would weaken the test.
    const ToolRun run = runTool(
        {"--sweep=martingala", "--rid=1", "--random=3000000", "--seed=1", "--reset-when-full"},
        withLimits(std::size_t{24} << 20));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<Row> rows = sweepRows(run.out);
    ASSERT_EQ(rows.size(), 4u);
    // The spins are counted across the resets, so the full three million must appear in each row,
    // the total included.
    for (const Row& row : rows) EXPECT_EQ(row.at("spins"), "3000000");
}

// Threads that cannot be started leave the sweep to the thread it has: the same table, and a
// line that says so.
TEST(ReplayTool, SweepFallsBackToOneThreadWhenNoneCanStart) {
    if (SANITIZED) GTEST_SKIP() << "no address-space limit under the sanitizer";
    // The four jobs are asked for explicitly so that the sweep tries to start threads whatever the
    // machine's number of cores.
    const std::vector<std::string> arguments{"--sweep", "--jobs=4", "--random=3000", "--seed=3",
                                             "--stop-loss=20"};
    const ToolRun free = runTool(arguments);
    ASSERT_EQ(free.status, 0) << free.err;
    // A new thread's stack is the stack limit, 1 GiB, in 512 MiB of address space.
    const ToolRun limited =
        runTool(arguments, withLimits(std::size_t{512} << 20, std::size_t{1} << 30));
    EXPECT_EQ(limited.status, 0);
    // The text in brackets is the system's own wording for EAGAIN, so this line depends on the
    // platform. The failure is only a notice: the status stays 0 and the table must equal that of
    // the unlimited run.
    EXPECT_EQ(limited.err,
              "veltrix-replay: --sweep: cannot start a thread (Resource temporarily "
              "unavailable); the sweep runs on one thread\n");
    EXPECT_EQ(limited.out, free.out);
}

// Without --seed the seed is printed once, not once per setting, and repeats the sweep.
TEST(ReplayTool, SweepPrintsTheClockSeedOnce) {
    const ToolRun first = runTool({"--sweep", "--random=300"});
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(linesOf(first.err).size(), 1u) << first.err;
    // Skips the 7 characters of "--seed=". The seed then runs up to the closing bracket of the
    // message, where the next call cuts it, so changing the message's form breaks this test.
    const std::string seed = first.err.substr(first.err.find("--seed=") + 7);
    const ToolRun again =
        runTool({"--sweep", "--random=300", "--seed=" + seed.substr(0, seed.find(')'))});
    EXPECT_EQ(again.status, 0);
    // Equal output shows that the printed seed is the one the sweep used.
    EXPECT_EQ(again.out, first.out);
}

}  // namespace
}  // namespace veltrix::replay::testing
