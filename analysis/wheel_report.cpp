// The wheel statistics as words and tables: the verdict, the CSV of each table and the
// Markdown report. Numbers are written with std::to_chars, so no locale changes them: the
// window sets one, and shows the same texts as the tool.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "absence_yardstick.h"
#include "wheel_tests.h"

namespace veltrix::analysis {

namespace {

// The shortest text that reads back as `value`: 0.05, 0.8.
std::string shortest(double value) {
    // Called without a precision, to_chars gives the fewest digits that read back exactly; a
    // double needs at most 24 characters for that, so 32 are enough.
    char digits[32];
    return {digits, std::to_chars(digits, digits + sizeof digits, value).ptr};
}

// A missing value becomes an empty cell, which stays empty in the CSV and which appendMarkdown
// shows as "-".
std::string optionalText(const std::optional<double>& value, std::string (*text)(double)) {
    return value ? text(*value) : std::string();
}

std::string fourDecimals(double value) {
    return fixedText(value, 4);
}

// A hottest count is whole; the chi-square sums and the runs' z have four decimals.
std::string statisticText(const TestRow& row) {
    if (!row.statistic) return {};
    // The statistic is held as a double even when it is a count; without this branch 41 hits would
    // read as 41.0000.
    if (row.test == WheelTest::HOTTEST_NUMBER || row.test == WheelTest::HOTTEST_SECTOR)
        return wholeText(static_cast<std::uint64_t>(*row.statistic));
    return fixedText(*row.statistic, 4);
}

using Cells = std::vector<std::string>;

// Cells are joined as they are, with no quoting, so a name containing a comma or a line break
// would shift the columns after it.
void appendCsv(std::string& text, const Cells& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += ',';
        text += cells[i];
    }
    text += '\n';
}

// A Markdown row; an empty cell shows as "-", a figure that does not apply.
void appendMarkdown(std::string& text, const Cells& cells) {
    // Each cell closes with its own bar, so the cells "a" and "" give "| a | - |". Nothing is
    // escaped: a bar inside a cell would open another column.
    text += '|';
    for (const std::string& cell : cells) {
        text += ' ';
        text += cell.empty() ? std::string("-") : cell;
        text += " |";
    }
    text += '\n';
}

// The heading row and the alignment row: the first `left` columns are names.
void appendMarkdownHeading(std::string& text, const Cells& names, std::size_t left) {
    // With three names and left at 1 the second row is "|---|---:|---:|": names to the left,
    // figures to the right. A left of 0 aligns every column to the right.
    appendMarkdown(text, names);
    text += '|';
    for (std::size_t i = 0; i < names.size(); ++i) text += i < left ? "---|" : "---:|";
    text += '\n';
}

// Runs over every pair and every length shown, in the table's order.
template <typename Row>
void forEachRunRow(const WheelStats& stats, const Row& row) {
    // The number of lengths is worked out pair by pair, so a pair with a longer run gets more rows
    // than the others. Both the CSV and the Markdown go through here and so list the same rows.
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const auto chance = static_cast<ChancePair>(pair);
        const std::uint64_t shown = runLengthsShown(stats.runs(chance));
        for (std::uint64_t length = 1; length <= shown; ++length)
            row(statsRunCells(stats, chance, length));
    }
}

// A test without a p is not unusual, and neither is a p exactly equal to VERDICT_ALPHA.
bool unusual(const std::optional<double>& p) {
    return p && *p < VERDICT_ALPHA;
}

// "p = 0.0123457, below 0.05"
std::string pSaid(const char* name, double p) {
    // The comparison uses the unrounded p, so 0.0499999999 reads "0.0500000, below 0.05". The
    // words spell out 0.05 while the test reads VERDICT_ALPHA: a change to one needs the other
    // changed too.
    return std::string(name) + " = " + pValueText(p) + (p < VERDICT_ALPHA ? ", below 0.05" : "");
}

// "1 time", "12 times".
std::string timesSaid(std::uint64_t count) {
    return wholeText(count) + (count == 1 ? " time" : " times");
}

// A test that carried the verdict, with its own p: "the dozens (p = 0.000123)".
std::string carrierSaid(const TestRow& row, const WheelTests& tests) {
    // Each branch dereferences a p, so the row must have one; wheelVerdict passes only rows whose
    // adjusted p is present and low. For the hottest number and sector the single-test p is not
    // quoted, since it ignores that they were picked after the spins: p_family is used when there
    // is one, else p_bonferroni.
    switch (row.test) {
        case WheelTest::NUMBERS:
            return "the 37 numbers together (p = " + pValueText(*row.p) + ")";
        case WheelTest::DOZENS:
            return "the dozens (p = " + pValueText(*row.p) + ")";
        case WheelTest::COLUMNS:
            return "the columns (p = " + pValueText(*row.p) + ")";
        case WheelTest::HOTTEST_NUMBER:
            return "the hottest number, " + wholeText(tests.hottest.number) + " (" +
                   (row.pFamily ? "p_family = " + pValueText(*row.pFamily)
                                : "p_bonferroni = " + pValueText(*row.pBonferroni)) +
                   ")";
        case WheelTest::HOTTEST_SECTOR:
            return "the hottest sector (" +
                   (row.pFamily ? "p_family = " + pValueText(*row.pFamily)
                                : "p_bonferroni = " + pValueText(*row.pBonferroni)) +
                   ")";
        case WheelTest::RUNS_RED_BLACK:
        case WheelTest::RUNS_PASSE_MANQUE:
        case WheelTest::RUNS_EVEN_ODD:
            // Leaves out the first five characters of the test's name, as the sentence already
            // says "the runs of". Renaming a runs test has to keep a prefix of that length, or the
            // name is cut in the wrong place.
            return "the runs of " + std::string(testName(row.test).substr(5)) +
                   " (p = " + pValueText(*row.p) + ")";
        // The three even-chance splits end up here. A test added to WheelTest without a case of
        // its own would be called a split too.
        default:
            return "the " + std::string(testName(row.test)) + " split (p = " + pValueText(*row.p) +
                   ")";
    }
}

// Whether the one test that carried the verdict is said in the plural.
bool pluralCarrier(const WheelTests& tests, const FamilyWise& family) {
    // Answers for the first unusual row alone, so it means something only when a single test
    // carried the verdict, which is when wheelVerdict asks. "The dozens" and "the runs of" take
    // "are"; a hottest number, a hottest sector or a split takes "is".
    for (const TestRow& row : tests.rows) {
        if (!unusual(family.adjusted[static_cast<std::size_t>(row.test)])) continue;
        return row.test != WheelTest::HOTTEST_NUMBER && row.test != WheelTest::HOTTEST_SECTOR &&
               row.test != WheelTest::RED_BLACK && row.test != WheelTest::PASSE_MANQUE &&
               row.test != WheelTest::EVEN_ODD;
    }
    return false;
}

// How the family-wise p was found.
std::string familyMethodSaid(const FamilyWise& family, const std::optional<FamilyResult>& run) {
    // Both conditions are needed: the replicates and the seed are read from run, and
    // family.simulated is dereferenced, so it must hold a value whenever fromReplicates() is true.
    if (family.fromReplicates() && run) {
        const std::string block = "the eight count tests by a min-p Monte Carlo over " +
                                  wholeText(run->setup.replicates) + " fair wheels (seed " +
                                  wholeText(run->setup.seed) + "; " +
                                  pSaid("p", *family.simulated) + ")";
        // The eight count tests make one block and each runs test that applies makes another. With
        // 4 blocks the text says 3 runs tests and each p times 4; below 2 there is no runs test to
        // join, and returning here keeps blocks - 1 at 1 or more below.
        if (family.blocks < 2)
            return "The family-wise p weighs the tests at once: " + block +
                   "; no runs test applies.";
        return "The family-wise p weighs the eleven tests at once: " + block +
               ", joined with the " + wholeText(family.blocks - 1) +
               (family.blocks == 2 ? " runs test" : " runs tests") +
               " by Bonferroni (each p times " + wholeText(family.blocks) + ").";
    }
    return "The family-wise p is the Holm bound over the eleven tests (the hottest number and "
           "sector by p_bonferroni), as the fair wheels were not drawn.";
}

// The sleepers' yardsticks, for the groups table.
std::string yardstickSaid(const WheelStats& stats) {
    std::uint64_t longest = 0;
    // The first POCKETS groups are the single numbers, each at the index equal to the number;
    // dozens, colours and other groups come after and are left out. wheelVerdict relies on the
    // same layout when it looks up the hottest number's expected count.
    for (std::size_t number = 0; number < POCKETS; ++number)
        longest = std::max(longest, stats.group(number).longestAbsence);
    return "A number is a sleeper when its absence passes " +
           wholeText(currentAbsenceYardstick(ANY_LENGTH)) +
           " spins: 95 % of fair wheels of this length keep every number away less long. The "
           "longest absence of these spins is " +
           wholeText(longest) + "; 95 % of fair wheels of this length stay within " +
           wholeText(longestAbsenceYardstick(stats.spins())) + ".";
}

std::string sectorSaid(const HottestSector& sector) {
    const std::vector<std::int32_t> pockets = sector.pockets();
    std::string text =
        "the " + wholeText(sector.width) + (sector.width == 1 ? " pocket " : " pockets ");
    // The pockets are written in the order pockets() gives them and must not be sorted here:
    // wheelVerdict follows this text with "in wheel order".
    for (std::size_t i = 0; i < pockets.size(); ++i) {
        text += i == 0 ? "" : " ";
        text += wholeText(pockets[i]);
    }
    return text;
}

// How the hottest number or sector is judged as the hottest of 37: by the replicates when
// they were run, else by the Bonferroni bound.
std::string familySaid(const TestRow& row, const std::optional<FamilyResult>& family) {
    // The sentence quotes the replicates and the seed, so a p_family without its FamilyResult
    // falls through to the bound. That last sentence dereferences pBonferroni, which the rows for
    // the hottest number and sector must therefore hold.
    if (row.pFamily && family) {
        return "a fair wheel's hottest came as often or more in " +
               pSaid("p_family", *row.pFamily) + " (" + wholeText(family->setup.replicates) +
               " simulated wheels of the same spins, seed " + wholeText(family->setup.seed) + ")";
    }
    return "judged as the hottest of 37, " + pSaid("p_bonferroni", *row.pBonferroni) +
           " (an upper bound; the simulated p_family was not run)";
}

// A tests row for the reader: the hottest number's and sector's single-test p moves last, and
// their p column holds the p they are judged by.
Cells markdownTestCells(const TestRow& row) {
    // Starts from the cells of the CSV and relies on their positions: 0 is the name and 4 the
    // single-test p. Reordering statsTestCells without changing the index here would overwrite the
    // wrong figure.
    Cells cells = statsTestCells(row);
    const bool hottest =
        row.test == WheelTest::HOTTEST_NUMBER || row.test == WheelTest::HOTTEST_SECTOR;
    // The single-test p is copied to the end before cell 4 is replaced, or it would be lost. Other
    // tests get an empty last cell, so that every row has the eight columns of the heading.
    cells.push_back(hottest ? cells[4] : std::string());
    if (hottest) cells[4] = optionalText(row.pFamily ? row.pFamily : row.pBonferroni, pValueText);
    return cells;
}

}  // namespace

// Gives one row for both the CSV and the Markdown table, so the order of the cells has to match
// STATS_GROUPS_HEADER and the heading in statsMarkdown alike.
std::vector<std::string> statsGroupCells(const WheelStats& stats, std::size_t group) {
    const GroupInfo& info = groupInfo(group);
    const GroupFigures figures = stats.group(group);
    // With no spin a z has no value, so its cell is empty.
    return {std::string(info.table),
            std::string(info.name),
            wholeText(figures.hits),
            fourDecimals(figures.expected),
            stats.spins() == 0 ? std::string() : fourDecimals(figures.z),
            wholeText(figures.absence),
            wholeText(figures.longestAbsence)};
}

// Absent figures become empty cells and are not left out, so each row keeps seven cells. Here the
// p column holds the single-test p for every test; markdownTestCells changes that for the hottest
// rows only.
std::vector<std::string> statsTestCells(const TestRow& row) {
    return {std::string(testName(row.test)),
            wholeText(row.spins),
            statisticText(row),
            row.df ? wholeText(*row.df) : std::string(),
            optionalText(row.p, pValueText),
            optionalText(row.pBonferroni, pValueText),
            optionalText(row.pFamily, pValueText)};
}

std::uint64_t runLengthsShown(const PairRuns& runs) {
    // Pads a short table and never cuts a long one: lengths up to RUN_LENGTHS_SHOWN are listed
    // even when no such run came, and a run three longer than that adds three rows.
    return std::max(RUN_LENGTHS_SHOWN, runs.longestRun);
}

std::vector<std::string> statsRunCells(const WheelStats& stats, ChancePair pair,
                                       std::uint64_t length) {
    const PairRuns& runs = stats.runs(pair);
    return {std::string(pairName(pair)), wholeText(length), wholeText(runs.observed(length)),
            fourDecimals(expectedRuns(runs.letters, length))};
}

// Alpha and power are written by shortest, so 0.05 and 0.8 appear as such and not padded to four
// decimals.
std::vector<std::string> statsPowerCells(const PowerRow& row) {
    return {wholeText(row.pocketOdds),
            shortest(row.alpha),
            shortest(row.power),
            wholeText(row.spinsNeeded),
            std::string(testName(row.test)),
            std::string(powerMethod(row.test))};
}

// Gives six significant digits whatever the size. 0.0123457 is first written as 1.23457e-02; its
// exponent of -2 asks for 5 + 2 = 7 decimals, which gives 0.0123457 again. 0.0000123 has the
// exponent -5 and stays 1.23000e-05, while 1 becomes 1.00000.
std::string pValueText(double p) {
    constexpr int SIGNIFICANT = 6;
    char digits[64];
    const char* end = std::to_chars(digits, digits + sizeof digits, p,
                                    std::chars_format::scientific, SIGNIFICANT - 1)
                          .ptr;
    // to_chars leaves no terminating zero and atoi needs one, so the characters go into a string
    // first.
    const std::string scientific(static_cast<const char*>(digits), end);
    // As printf's %#.6g: fixed while the exponent is from -4 to 5, keeping trailing zeros.
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    if (exponent < -4 || exponent >= SIGNIFICANT) return scientific;
    return fixedText(p, SIGNIFICANT - 1 - exponent);
}

// Builds the verdict one sentence group per line, for the caller to lay out. Without spins there
// is one line saying so; otherwise come the verdict, how its p was found, the 37 numbers, the
// hottest number and the hottest sector, in that order. The four closing remarks follow in either
// case, giving five or nine lines.
std::vector<std::string> wheelVerdict(const WheelStats& stats, const WheelTests& tests) {
    std::vector<std::string> lines;
    const std::uint64_t n = stats.spins();
    const FamilyWise& family = tests.familyWise;
    if (n == 0) {
        lines.push_back("No spins yet: there is nothing to test.");
    } else {
        // This branch comes before any look at the p, so a low p on a short recording makes no
        // call. The text spells the limit as 185, which is 37 times 5: at 184 spins a number is
        // expected 4.97 times. It has to change together with NUMBERS_TEST_SPINS.
        if (n < NUMBERS_TEST_SPINS) {
            lines.push_back("Verdict: too few spins to judge: " + wholeText(n) +
                            ", below 185, so no number is expected 5 times. The tests are "
                            "printed, each with its p, but no call is made on them.");
        } else if (unusual(family.p)) {
            std::vector<std::string> carried;
            for (const TestRow& row : tests.rows) {
                // The adjusted p decides who is named, not the row's own: a test with a single p
                // of 0.03 can be left out once the eleven are weighed together. carrierSaid then
                // quotes the row's own figure, which may differ from the one compared here.
                const std::optional<double>& adjusted =
                    family.adjusted[static_cast<std::size_t>(row.test)];
                if (unusual(adjusted)) carried.push_back(carrierSaid(row, tests));
            }
            std::string which;
            // One name stands alone, two read "a and b", three read "a, b and c": the last name
            // takes " and ", the first nothing, those between a comma.
            for (std::size_t i = 0; i < carried.size(); ++i)
                which += (i == 0 ? "" : i + 1 == carried.size() ? " and " : ", ") + carried[i];
            // "is" needs both a single carrier and one that is said in the singular; two splits
            // together take "are".
            const bool one = carried.size() == 1;
            lines.push_back("Verdict: at the 5 % level, " + which +
                            (one && !pluralCarrier(tests, family) ? " is" : " are") +
                            " unusual for a fair wheel (" + pSaid("family-wise p", *family.p) +
                            "). That is a reason to keep recording and test again on new spins, "
                            "not proof of a bias.");
        } else {
            // unusual() is also false for a missing p, and this branch dereferences it, so
            // family.p must hold a value from NUMBERS_TEST_SPINS spins on.
            lines.push_back("Verdict: nothing here is unusual for a fair wheel at the 5 % level (" +
                            pSaid("family-wise p", *family.p) +
                            "). That does not show the wheel is fair: a small bias takes many "
                            "spins to show (see the power table).");
        }
        // From here on the lines are added for short recordings too: the figures are shown even
        // when no call is made on them.
        lines.push_back(familyMethodSaid(family, tests.family));
        const TestRow& numbers = tests[WheelTest::NUMBERS];
        // The way the p was found is added only when it is not the chi-square law, which the
        // opening words of the sentence already suggest.
        lines.push_back("The 37 numbers together (chi-square, 36 df): " + pSaid("p", *numbers.p) +
                        (numbers.method == PMethod::ASYMPTOTIC
                             ? std::string()
                             : ", " + pMethodText(numbers, tests.family)) +
                        ".");
        const TestRow& number = tests[WheelTest::HOTTEST_NUMBER];
        const TestRow& sector = tests[WheelTest::HOTTEST_SECTOR];
        lines.push_back(
            "The hottest number, " + wholeText(tests.hottest.number) + ", came " +
            timesSaid(tests.hottest.hits) + " against " +
            fixedText(stats.group(static_cast<std::size_t>(tests.hottest.number)).expected, 1) +
            " expected; " + familySaid(number, tests.family) + ".");
        // n is turned into a double before the division, so the fraction is kept: 100 spins and a
        // width of 3 give 300 / 37, shown as 8.1 and not 8.0.
        lines.push_back(
            "The hottest sector, " + sectorSaid(tests.sector) + " in wheel order, came " +
            timesSaid(tests.sector.hits) + " against " +
            fixedText(static_cast<double>(n) * tests.sector.width / static_cast<double>(POCKETS),
                      1) +
            " expected; " + familySaid(sector, tests.family) + ".");
    }
    lines.push_back(
        "A fair wheel fails a 5 % test one time in twenty: that is why the verdict weighs the "
        "eleven tests together, and a single p below 0.05 in the table is what chance alone "
        "gives now and then.");
    lines.push_back(
        "A number that has stayed away long (a sleeper) is not due: the wheel has no memory, and "
        "it still has 1 chance in 37 on every spin.");
    lines.push_back(
        "The hottest number's single-test p is the p of a number named before the spins; picked "
        "afterwards as the hottest of 37, it is judged by p_family or p_bonferroni, which are "
        "much larger.");
    lines.push_back(
        "A z is a description, not a test: among the 49 groups a few beyond +-2 are expected.");
    return lines;
}

// Has the seven columns of statsTestCells so that it can close the same table, but two of them
// carry something else: the Holm bound stands under p_bonferroni and the simulated p of the count
// tests under p_family. A statistic and degrees of freedom do not exist for a family, so those
// cells stay empty.
std::vector<std::string> statsFamilyCells(const WheelStats& stats, const FamilyWise& family) {
    return {std::string(FAMILY_ROW_NAME),
            wholeText(stats.spins()),
            std::string(),
            std::string(),
            optionalText(family.p, pValueText),
            optionalText(family.holm, pValueText),
            optionalText(family.simulated, pValueText)};
}

std::string pMethodText(const TestRow& row, const std::optional<FamilyResult>& family) {
    switch (row.method) {
        case PMethod::EXACT:
            return "p exact (expected counts under 5)";
        case PMethod::SIMULATED:
            // Without a FamilyResult the count is written as 0, so callers should hand over the
            // run that the simulated p came from.
            return "p simulated from " + wholeText(family ? family->setup.replicates : 0) +
                   " fair wheels (expected counts under 5)";
        case PMethod::ASYMPTOTIC:
            break;
    }
    // Reached for the asymptotic method alone: a row with degrees of freedom is a chi-square, and
    // one without is a z.
    return row.df ? "p from the chi-square law" : "p from the normal law";
}

std::string statsGroupsCsv(const WheelStats& stats) {
    std::string text(STATS_GROUPS_HEADER);
    for (std::size_t group = 0; group < GROUPS; ++group)
        appendCsv(text, statsGroupCells(stats, group));
    return text;
}

std::string statsTestsCsv(const WheelStats& stats, const WheelTests& tests) {
    std::string text(STATS_TESTS_HEADER);
    for (const TestRow& row : tests.rows) appendCsv(text, statsTestCells(row));
    // The family row goes last, after the single tests, so a reader of the CSV that wants the
    // tests alone has to leave out the row named FAMILY_ROW_NAME.
    appendCsv(text, statsFamilyCells(stats, tests.familyWise));
    return text;
}

std::string statsRunsCsv(const WheelStats& stats) {
    std::string text(STATS_RUNS_HEADER);
    forEachRunRow(stats, [&](const Cells& cells) { appendCsv(text, cells); });
    return text;
}

std::string statsPowerCsv(std::span<const PowerRow> rows) {
    // The rows are written as handed in, in the caller's order; nothing is computed or sorted
    // here.
    std::string text(STATS_POWER_HEADER);
    for (const PowerRow& row : rows) appendCsv(text, statsPowerCells(row));
    return text;
}

// Joins the same cells as the CSV functions into one document, in the order verdict, tests,
// groups, runs, power. Only the tests table differs from its CSV, through markdownTestCells and
// one more column. With no spins every section is still written.
std::string statsMarkdown(const WheelStats& stats, const WheelTests& tests,
                          std::span<const PowerRow> power) {
    std::string text = "# Wheel statistics\n\n" + wholeText(stats.spins()) + " spins, " +
                       wholeText(stats.zeros()) + " of them zero; sectors of " +
                       wholeText(tests.sector.width) + " pockets";
    // The replicates and seed are named only when the fair wheels were drawn; the full stop added
    // afterwards closes the sentence in both cases.
    if (tests.family) {
        text += "; p_family from " + wholeText(tests.family->setup.replicates) +
                " fair-wheel replicates, seed " + wholeText(tests.family->setup.seed);
    }
    text += ".\n\n## Verdict\n\n";
    for (const std::string& line : wheelVerdict(stats, tests)) text += "- " + line + "\n";

    text += "\n## Tests\n\n";
    appendMarkdownHeading(text,
                          {"test", "spins", "statistic", "df", "p", "p_bonferroni", "p_family",
                           "p if named in advance"},
                          1);
    for (const TestRow& row : tests.rows) appendMarkdown(text, markdownTestCells(row));
    Cells family = statsFamilyCells(stats, tests.familyWise);
    // The family row has seven cells and the table eight columns; the empty one added here shows
    // as "-" under "p if named in advance".
    family.emplace_back();
    appendMarkdown(text, family);
    text +=
        "\nThe hottest number's and sector's p is the p they are judged by as the hottest of "
        "37 (p_family, or p_bonferroni before the fair wheels are drawn); their single-test "
        "p, the p of a number or sector named before the spins, stands last. The family row's "
        "p is the family-wise p of the verdict, its p_bonferroni the Holm bound over the "
        "eleven tests, its p_family the count tests' min-p Monte Carlo.";
    // Only tests whose p did not come from the usual law get a note. Each starts with a space
    // because it continues the paragraph above, and the line break after the loop ends that
    // paragraph even when no note was added.
    for (const TestRow& row : tests.rows) {
        if (row.method != PMethod::ASYMPTOTIC)
            text +=
                " " + std::string(testName(row.test)) + ": " + pMethodText(row, tests.family) + ".";
    }
    text += "\n";

    text += "\n## Groups\n\n";
    appendMarkdownHeading(
        text, {"table", "name", "hits", "expected", "z", "absence", "longest absence"}, 2);
    for (std::size_t group = 0; group < GROUPS; ++group)
        appendMarkdown(text, statsGroupCells(stats, group));

    text += "\n" + yardstickSaid(stats) + "\n";

    text += "\n## Runs\n\n";
    appendMarkdownHeading(text, {"pair", "length", "observed", "expected"}, 1);
    forEachRunRow(stats, [&](const Cells& cells) { appendMarkdown(text, cells); });

    text += "\n## Power of the tests\n\n";
    appendMarkdownHeading(text,
                          {"odds (1 in B)", "alpha", "power", "spins needed", "test", "method"}, 0);
    for (const PowerRow& row : power) appendMarkdown(text, statsPowerCells(row));
    // The sector width named here is the default one, while the opening line of the report gives
    // the width this study used, so the two can differ; the power rows passed in have to belong to
    // the default width for this text to hold.
    text +=
        "\nThe spins each test needs to find, at the 5 % level 8 times in 10, one pocket "
        "coming 1 time in B (the numbers, the hottest number and the hottest sector of " +
        wholeText(SECTOR_WIDTH_DEFAULT) +
        " pockets), or a dozen whose 12 pockets each come 1 time in B (the dozens). The "
        "chi-squares' rows come from the noncentral chi-square law; the hottest rows, judged "
        "by p_family, are simulated on 2000 fair and 2000 biased wheels at each length tried, "
        "good to a few per cent. The verdict splits its 5 % among the tests, so it needs "
        "somewhat more spins than any one row.\n";
    return text;
}

}  // namespace veltrix::analysis
