// veltrix-replay driven as a user drives it: the built binary, its arguments and standard
// input, and what comes back on standard output, standard error and as exit status.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "named_cases.h"
#include "tool_process.h"
#include "veltrix_version.h"

namespace veltrix::replay::testing {
namespace {

const std::string DATA_DIR = REPLAY_DATA_DIR;
const std::string EXPECTED_EVENTS =
    " (expected a number 0..36, reset, imbattibile, martingala, rid=N, table-max=N, "
    "chances=LIST, stop-loss=N, stop-win=N or alert-once=on|off)";

std::string data(const std::string& name) {
    return DATA_DIR + "/" + name;
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// --- runs whose whole CSV is checked in --------------------------------------------------

struct CsvCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string stdinFile;  // fed on standard input when set
    std::string expectedCsv;
};

VELTRIX_NAMED_CASES(CarnetCsv, CsvCase);

TEST_P(CarnetCsv, MatchesTheCheckedInCarnet) {
    const CsvCase& test = GetParam();
    const ToolRun run = runTool(
        test.arguments, withStdin(test.stdinFile.empty() ? "" : readFile(data(test.stdinFile))));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, readFile(data(test.expectedCsv)));
}

INSTANTIATE_TEST_SUITE_P(
    ReplayTool, CarnetCsv,
    ::testing::Values(
        CsvCase{"imbattibile_rid2_set_by_events",
                {data("imbattibile-rid2.txt")},
                "",
                "imbattibile-rid2.csv"},
        CsvCase{"martingala_rid1_the_start_state",
                {data("martingala-rid1.txt")},
                "",
                "martingala-rid1.csv"},
        CsvCase{"zeros_imbattibile_rid2_set_by_options",
                {"--progression=imbattibile", "--rid", "2", data("zeros.txt")},
                "",
                "zeros-imbattibile-rid2.csv"},
        CsvCase{"zeros_martingala_rid1", {data("zeros.txt")}, "", "zeros-martingala-rid1.csv"},
        CsvCase{"options_after_the_file",
                {data("zeros.txt"), "--progression", "IMBATTIBILE", "--rid=2"},
                "",
                "zeros-imbattibile-rid2.csv"},
        CsvCase{"comments_and_mixed_separators",
                {data("messy-separators.txt")},
                "",
                "imbattibile-rid2.csv"},
        CsvCase{"standard_input_without_file", {}, "imbattibile-rid2.txt", "imbattibile-rid2.csv"},
        CsvCase{"standard_input_named_dash", {"-"}, "imbattibile-rid2.txt", "imbattibile-rid2.csv"},
        CsvCase{"seeded_random_spins",
                {"--random=40", "--seed", "2024"},
                "",
                "random-40-seed-2024.csv"}),
    test::caseName);

// --- input that stops the run: exit 1, one message, the rows before it kept ---------------

struct RunErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string stdinText;
    std::string message;
    std::size_t rowsPrinted;
};

VELTRIX_NAMED_CASES(RunErrors, RunErrorCase);

TEST_P(RunErrors, StopWithOneMessageKeepingEarlierRows) {
    const RunErrorCase& test = GetParam();
    const ToolRun run = runTool(test.arguments, withStdin(test.stdinText));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "veltrix-replay: " + test.message + "\n");
    EXPECT_EQ(linesOf(run.out).size(), 1 + test.rowsPrinted);
}

INSTANTIATE_TEST_SUITE_P(
    ReplayTool, RunErrors,
    ::testing::Values(
        RunErrorCase{"unknown_token",
                     {},
                     "4 4\n7 foo 1",
                     "<stdin>:2: unknown event 'foo'" + EXPECTED_EVENTS,
                     3},
        RunErrorCase{"number_out_of_range",
                     {},
                     "1 37",
                     "<stdin>:1: '37' is not a number of the wheel (0..36)",
                     1},
        RunErrorCase{"double_zero",
                     {},
                     "5\n00",
                     "<stdin>:2: an American wheel's 00: VELTRIX plays the single-zero wheel",
                     1},
        RunErrorCase{"rid_out_of_range",
                     {},
                     "1\n# track bar\nrid=14 2",
                     "<stdin>:3: 'rid=14': Rid. Progressione takes a whole number from 1 to 13",
                     1},
        RunErrorCase{"missing_file_after_a_good_one",
                     {data("imbattibile-rid2.txt"), "/nonexistent/spins.txt"},
                     "",
                     "/nonexistent/spins.txt: cannot open: No such file or directory",
                     13},
        RunErrorCase{"directory_instead_of_file",
                     {DATA_DIR},
                     "",
                     DATA_DIR + ":1: cannot read: Is a directory",
                     0},
        RunErrorCase{
            "carnet_full",
            {},
            repeated("1\n", 9999),
            "<stdin>:9999: spin '1' refused: the carnet is full (9998 spins since the start "
            "or the last reset); put a 'reset' event before it, or run with --reset-when-full",
            9998},
        RunErrorCase{
            "endless_input_without_separators",
            {"/dev/zero"},
            "",
            "/dev/zero:1: \\x00 is not ASCII or UTF-8 text: save the file as UTF-8 (or as UTF-16 "
            "with a byte-order mark)",
            0},
        RunErrorCase{
            "number_too_long",
            {},
            "3 " + std::string(70, '1'),
            "<stdin>:1: '" + std::string(40, '1') + "...' is not a number of the wheel (0..36)",
            1},
        RunErrorCase{"lone_cr_line_ends_counted",
                     {},
                     "# header\r1 2 3 4 5\r6 7 x\r",
                     "<stdin>:3: unknown event 'x'" + EXPECTED_EVENTS,
                     7}),
    test::caseName);

// Line ends of any kind and a byte-order mark change nothing in the carnet.
TEST(ReplayTool, LineEndsAndByteOrderMarkLeaveTheCarnetAlone) {
    const std::string lf = readFile(data("imbattibile-rid2.txt"));
    std::string cr = lf, crlf;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& text : {cr, crlf, bom + lf, bom + cr}) {
        SCOPED_TRACE(text.substr(0, 20));
        const ToolRun run = runTool({}, withStdin(text));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, readFile(data("imbattibile-rid2.csv")));
    }
}

// --- results that cannot be written: exit 1, never a quiet success --------------------------

struct UnwritableCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string stdoutPath;
    std::string stderrPath;
    int status;
    std::string err;  // when standard error is not redirected
};

VELTRIX_NAMED_CASES(UnwritableResults, UnwritableCase);

TEST_P(UnwritableResults, AreErrors) {
    const UnwritableCase& test = GetParam();
    const ToolRun run = runTool(test.arguments, withOutputs(test.stdoutPath, test.stderrPath));
    EXPECT_EQ(run.status, test.status);
    EXPECT_EQ(run.err, test.err);
}

// A table with a header: its column of spins is read with a note on standard error.
const std::string TABLE_WITH_HEADER = std::string(SHAPES_DIR) + "/header-pocket.csv";

const std::string STDOUT_FULL =
    "veltrix-replay: standard output: write error: No space left on device\n";

INSTANTIATE_TEST_SUITE_P(
    ReplayTool, UnwritableResults,
    ::testing::Values(
        UnwritableCase{"carnet", {data("martingala-rid1.txt")}, "/dev/full", "", 1, STDOUT_FULL},
        UnwritableCase{"help", {"--help"}, "/dev/full", "", 1, STDOUT_FULL},
        UnwritableCase{"version", {"--version"}, "/dev/full", "", 1, STDOUT_FULL},
        UnwritableCase{
            "summary", {"--summary", data("martingala-rid1.txt")}, "/dev/null", "/dev/full", 1, ""},
        UnwritableCase{"stop_alerts",
                       {"--stop-loss=3", data("imbattibile-rid2.txt")},
                       "/dev/null",
                       "/dev/full",
                       1,
                       ""},
        UnwritableCase{
            "plot",
            {"--plot=/dev/full", data("martingala-rid1.txt")},
            "/dev/null",
            "",
            1,
            "veltrix-replay: /dev/full: cannot write the plot: No space left on device\n"},
        // Nothing was asked of standard error, so nothing was lost.
        UnwritableCase{"standard_error_unused",
                       {data("martingala-rid1.txt")},
                       "/dev/null",
                       "/dev/full",
                       0,
                       ""},
        // A note beside what was asked for is said when it can be; losing it loses nothing.
        UnwritableCase{"column_note", {TABLE_WITH_HEADER}, "/dev/null", "/dev/full", 0, ""},
        UnwritableCase{"seed_note", {"--random=40"}, "/dev/null", "/dev/full", 0, ""},
        UnwritableCase{"study_windows_note",
                       {"--sessions=1000", "--spins=2", TABLE_WITH_HEADER},
                       "/dev/null",
                       "/dev/full",
                       0,
                       ""},
        UnwritableCase{"stats_column_note",
                       {"--stats=groups", TABLE_WITH_HEADER},
                       "/dev/null",
                       "/dev/full",
                       0,
                       ""},
        // The summary after a lost note is still asked for, and still lost.
        UnwritableCase{"summary_after_a_note",
                       {"--summary", TABLE_WITH_HEADER},
                       "/dev/null",
                       "/dev/full",
                       1,
                       ""}),
    test::caseName);

// The whole carnet, and status 0, when the note of the column read cannot be written.
TEST(ReplayTool, CarnetIsWholeWhenANoteCannotBeWritten) {
    const ToolRun told = runTool({TABLE_WITH_HEADER});
    ASSERT_EQ(told.status, 0);
    ASSERT_NE(told.err, "");  // the note is there to lose
    const ToolRun lost = runTool({TABLE_WITH_HEADER}, withOutputs("", "/dev/full"));
    EXPECT_EQ(lost.status, 0);
    EXPECT_EQ(lost.out, told.out);
    EXPECT_EQ(linesOf(lost.out).size(), 1 + 3U);  // the heading and the three spins
}

// --- bad command lines: exit 2 and the usage hint, nothing run ----------------------------

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

VELTRIX_NAMED_CASES(UsageErrors, UsageCase);

TEST_P(UsageErrors, PrintUsageAndExit2) {
    EXPECT_TRUE(
        refusedAsUsage(runTool(GetParam().arguments, withStdin("1 2 3")), GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    ReplayTool, UsageErrors,
    ::testing::Values(
        UsageCase{"rid_above_13", {"--rid=14"}, "--rid: 14 is outside 1..13"},
        UsageCase{"rid_empty", {"--rid="}, "--rid: empty; give a whole number 1..13"},
        UsageCase{
            "rid_not_a_number", {"--rid", "two"}, "--rid: \"two\" is not a whole number 1..13"},
        UsageCase{"stop_loss_above_100", {"--stop-loss=101"}, "--stop-loss: 101 is outside 0..100"},
        UsageCase{"negative_random",
                  {"--random=-3"},
                  "--random: \"-3\" is not a whole number 0..18446744073709551615"},
        UsageCase{"table_max_zero", {"--table-max=0"}, "--table-max: 0 is outside 1..1073741824"},
        UsageCase{"table_max_past_two_to_the_30",
                  {"--table-max=1073741825"},
                  "--table-max: 1073741825 is outside 1..1073741824"},
        UsageCase{"table_max_huge",
                  {"--table-max=99999999999999999999999"},
                  "--table-max: 99999999999999999999999 is outside 1..1073741824"},
        UsageCase{
            "unknown_chance", {"--chances=rn,xx"}, "--chances: 'xx' is not one of rn, pm, eo"},
        UsageCase{"unknown_progression",
                  {"--progression=fibonacci"},
                  "--progression: 'fibonacci' is neither imbattibile nor martingala"},
        UsageCase{"value_missing", {"--plot"}, "--plot needs a value"},
        UsageCase{"value_on_a_flag", {"--summary=yes"}, "--summary takes no value"},
        UsageCase{"seed_without_random", {"--seed=1"}, "--seed needs --random or --stats"},
        UsageCase{"unknown_option", {"--bogus"}, "unknown option '--bogus'"},
        UsageCase{"short_option", {"-x"}, "unknown option '-x'"},
        UsageCase{"sweep_of_an_unknown_progression",
                  {"--sweep=fibonacci"},
                  "--sweep: 'fibonacci' is neither imbattibile nor martingala"},
        UsageCase{"sweep_with_an_empty_value",
                  {"--sweep="},
                  "--sweep: '' is neither imbattibile nor martingala"},
        UsageCase{"jobs_zero", {"--sweep", "--jobs=0"}, "--jobs: 0 is outside 1..256"},
        UsageCase{"jobs_too_many", {"--sweep", "--jobs", "257"}, "--jobs: 257 is outside 1..256"},
        UsageCase{
            "jobs_without_sweep", {"--jobs=2"}, "--jobs needs --sweep, --sessions or --stats"},
        UsageCase{"markdown_without_sweep",
                  {"--markdown"},
                  "--markdown needs --sweep, --sessions, --stats or --history"},
        UsageCase{"summary_with_sweep",
                  {"--summary", "--sweep"},
                  "--summary does not go with --sweep: the sweep's rows hold its figures"},
        UsageCase{"progression_with_sweep",
                  {"--sweep", "--progression=martingala"},
                  "--progression does not go with --sweep: narrow it with --sweep=imbattibile or "
                  "--sweep=martingala"},
        UsageCase{
            "rid_out_of_range_with_sweep", {"--sweep", "--rid=0"}, "--rid: 0 is outside 1..13"},
        // A second value would win silently over the first.
        UsageCase{
            "plot_twice", {"--plot=a.svg", "--plot=b.svg"}, "--plot is given twice; give it once"},
        UsageCase{"sessions_twice",
                  {"--sessions=2", "--sessions", "3", "--random"},
                  "--sessions is given twice; give it once"},
        UsageCase{"seed_twice",
                  {"--random=3", "--seed=1", "--seed=2"},
                  "--seed is given twice; give it once"},
        UsageCase{"sweep_twice",
                  {"--sweep", "--sweep=martingala"},
                  "--sweep is given twice; give it once"},
        UsageCase{
            "column_twice", {"--column=1", "--column=2"}, "--column is given twice; give it once"},
        UsageCase{"column_empty", {"--column="}, "--column needs a column's name or number"}),
    test::caseName);

// --- alerts, summary, plot ------------------------------------------------------------------

// K counts the run's spins across RESET; a zero right after RESET still sees the banked gain
// of before it, in its carnet row and in its stop test.
TEST(ReplayTool, StopAlertsGoToStandardErrorWithTheRunsSpinNumber) {
    const ToolRun run = runTool(
        {"--stop-loss=3", "--stop-win=1", data("imbattibile-rid2.txt"), "-"}, withStdin("reset 0"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, readFile(data("imbattibile-rid2-stop3-win1.alerts")));
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 1u + 14u);
    EXPECT_EQ(lines.back().substr(0, 15), "1,0,,,0,0,1,,,,");
}

TEST(ReplayTool, SummaryGoesToStandardError) {
    const ToolRun run = runTool({"--summary", data("martingala-rid1.txt")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, readFile(data("martingala-rid1.csv")));
    EXPECT_EQ(run.err, readFile(data("martingala-rid1.summary")));
}

TEST(ReplayTool, PlotIsWrittenToTheNamedFile) {
    const TempFile plot;
    const ToolRun run = runTool({"--plot=" + plot.path(), data("imbattibile-rid2.txt")});
    EXPECT_EQ(run.status, 0);
    const std::string svg = readFile(plot.path());
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("13 spins, 0 RESETs"), std::string::npos);
}

// Replaces "{dir}" in each word.
std::vector<std::string> inDir(std::vector<std::string> words, const std::string& dir) {
    for (std::string& word : words) {
        for (std::size_t at = word.find("{dir}"); at != std::string::npos; at = word.find("{dir}"))
            word.replace(at, 5, dir);
    }
    return words;
}

// A plot path that is an input or standard output would be overwritten after the run; it is
// refused before anything is read or printed, and the file stays as it was.
struct PlotClashCase {
    const char* name;
    std::vector<std::string> arguments;  // {dir}/spins.txt holds a permanence
    bool stdoutToSpins;                  // standard output goes to {dir}/spins.txt
    std::string message;                 // after "veltrix-replay: --plot: '{dir}/..."
};

VELTRIX_NAMED_CASES(PlotClashes, PlotClashCase);

TEST_P(PlotClashes, AreRefusedAsUsageErrors) {
    const PlotClashCase& test = GetParam();
    const TempDir dir;
    const std::string spins = dir.path() + "/spins.txt";
    const std::string permanence = readFile(data("martingala-rid1.txt"));
    std::ofstream(spins, std::ios::binary) << permanence;
    ASSERT_EQ(::link(spins.c_str(), (dir.path() + "/hard-link.txt").c_str()), 0);

    const ToolRun run = runTool(inDir(test.arguments, dir.path()),
                                test.stdoutToSpins ? withOutputs(spins) : withStdin(permanence));
    EXPECT_TRUE(refusedAsUsage(run, inDir({test.message}, dir.path())[0]));
    if (!test.stdoutToSpins) {
        EXPECT_EQ(readFile(spins), permanence);
    }
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"hard-link.txt", "spins.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    ReplayTool, PlotClashes,
    ::testing::Values(
        PlotClashCase{
            "plot_is_the_input",
            {"--plot={dir}/spins.txt", "{dir}/spins.txt"},
            false,
            "--plot: '{dir}/spins.txt' is also an input file; the chart would replace it"},
        PlotClashCase{
            "plot_is_a_later_input",
            {"--plot={dir}/spins.txt", data("zeros.txt"), "{dir}/spins.txt"},
            false,
            "--plot: '{dir}/spins.txt' is also an input file; the chart would replace it"},
        PlotClashCase{
            "plot_is_a_hard_link_to_the_input",
            {"--plot={dir}/hard-link.txt", "{dir}/spins.txt"},
            false,
            "--plot: '{dir}/hard-link.txt' is also an input file; the chart would replace it"},
        PlotClashCase{
            "plot_is_standard_error",
            {"--plot=/dev/stderr", "{dir}/spins.txt"},
            false,
            "--plot: '/dev/stderr' is standard error; the chart would replace its messages"},
        PlotClashCase{"plot_is_standard_input",
                      {"--plot=/dev/stdin"},
                      false,
                      "--plot: '/dev/stdin' is standard input; the chart would replace it"},
        PlotClashCase{
            "plot_is_standard_output",
            {"--plot={dir}/spins.txt", data("zeros.txt")},
            true,
            "--plot: '{dir}/spins.txt' is standard output; the chart would replace the carnet"}),
    test::caseName);

// The chart replaces a plot whole through a temporary file beside it, which never stays
// behind; a link to the plot stays a link.
TEST(ReplayTool, PlotReplacesTheOldOneAndLeavesNoTemporaryFile) {
    const TempDir dir;
    const std::string plot = dir.path() + "/run.svg";
    std::ofstream(plot) << "old chart";
    ASSERT_EQ(::chmod(plot.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("run.svg", (dir.path() + "/latest.svg").c_str()), 0);

    for (const std::string& named : {plot, dir.path() + "/latest.svg"}) {
        SCOPED_TRACE(named);
        const ToolRun run = runTool({"--plot=" + named, data("imbattibile-rid2.txt")});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_NE(readFile(plot).find("13 spins, 0 RESETs"), std::string::npos);
        struct stat file {};
        ASSERT_EQ(::lstat(plot.c_str(), &file), 0);
        EXPECT_TRUE(S_ISREG(file.st_mode));
        EXPECT_EQ(file.st_mode & 0777, 0640u);
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"latest.svg", "run.svg"}));
    }
    struct stat link {};
    ASSERT_EQ(::lstat((dir.path() + "/latest.svg").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
}

// Only regular files can be replaced by the chart; a device is written in place, also when
// standard output is that same device.
TEST(ReplayTool, PlotToADeviceIsWrittenInPlace) {
    for (const std::string device : {"/dev/null", "/dev/stdout"}) {
        SCOPED_TRACE(device);
        const ToolRun run =
            runTool({"--plot=" + device, data("martingala-rid1.txt")}, withOutputs("/dev/null"));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
    }
}

// A pipe or a terminal that is standard output or standard error is not replaced, but the
// chart would run into the carnet or the messages there: refused like a regular file.
struct StreamPlotCase {
    const char* name;
    bool terminal;  // else a pipe
    bool onStderr;  // else standard output
};

VELTRIX_NAMED_CASES(StreamPlots, StreamPlotCase);

// Reads what is waiting on a terminal's master side.
std::string drain(int master) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

TEST_P(StreamPlots, AreRefusedAsUsageErrors) {
    const StreamPlotCase& test = GetParam();
    const std::string plot = test.onStderr ? "/dev/stderr" : "/dev/stdout";
    const std::vector<std::string> arguments{"--plot=" + plot, data("martingala-rid1.txt")};
    const TempDir dir;
    std::string stream;  // the path the stream goes to
    std::string received;
    ToolRun run;
    if (test.terminal) {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            GTEST_SKIP() << "no pseudo-terminal here";
        }
        stream = ::ptsname(master);
        // Held open, so that a hang-up loses nothing; raw, so that "\n" arrives as written.
        const int held = ::open(stream.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(held, 0);
        termios mode{};
        ASSERT_EQ(::tcgetattr(held, &mode), 0);
        ::cfmakeraw(&mode);
        ASSERT_EQ(::tcsetattr(held, TCSANOW, &mode), 0);
        run = runTool(arguments, test.onStderr ? withOutputs({}, stream) : withOutputs(stream));
        received = drain(master);
        ::close(held);
        ::close(master);
    } else {
        stream = dir.path() + "/pipe";
        ASSERT_EQ(::mkfifo(stream.c_str(), 0600), 0);
        std::thread reader([&] {
            std::ifstream pipe(stream, std::ios::binary);
            received.assign(std::istreambuf_iterator<char>(pipe), {});
        });
        run = runTool(arguments, test.onStderr ? withOutputs({}, stream) : withOutputs(stream));
        reader.join();
    }
    const std::string message =
        usageErrorText("--plot: '" + plot + "' is standard " +
                       (test.onStderr ? "error; the chart would run into its messages"
                                      : "output; the chart would run into the carnet"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(test.onStderr ? received : run.err, message);
    EXPECT_EQ(test.onStderr ? run.out : received, "");
}

INSTANTIATE_TEST_SUITE_P(ReplayTool, StreamPlots,
                         ::testing::Values(StreamPlotCase{"stdout_pipe", false, false},
                                           StreamPlotCase{"stderr_pipe", false, true},
                                           StreamPlotCase{"stdout_terminal", true, false},
                                           StreamPlotCase{"stderr_terminal", true, true}),
                         test::caseName);

// A link that leads nowhere yet stays a link: the file it names is created, through a chain
// of links too, each relative to its own folder.
TEST(ReplayTool, PlotThroughADanglingLinkWritesItsTarget) {
    const TempDir dir;
    ASSERT_EQ(::mkdir((dir.path() + "/charts").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("charts/run.svg", (dir.path() + "/latest.svg").c_str()), 0);
    ASSERT_EQ(::symlink("../latest.svg", (dir.path() + "/charts/again.svg").c_str()), 0);

    for (const std::string named : {"/latest.svg", "/charts/again.svg"}) {
        SCOPED_TRACE(named);
        ::unlink((dir.path() + "/charts/run.svg").c_str());
        const ToolRun run = runTool({"--plot=" + dir.path() + named, data("imbattibile-rid2.txt")});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_NE(readFile(dir.path() + "/charts/run.svg").find("13 spins, 0 RESETs"),
                  std::string::npos);
        for (const std::string link : {"/latest.svg", "/charts/again.svg"}) {
            struct stat file {};
            ASSERT_EQ(::lstat((dir.path() + link).c_str(), &file), 0);
            EXPECT_TRUE(S_ISLNK(file.st_mode)) << link;
        }
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"charts", "latest.svg"}));
    }
}

// A plot that cannot be written is found before the run, not after all of it: nothing is
// printed, and a sweep does not run.
struct UnwritablePlotCase {
    const char* name;
    std::string plot;    // {dir} holds the file spins.txt, link.svg -> nowhere/run.svg, a FIFO fifo
    std::string reason;  // empty: any, the file system's own
};

VELTRIX_NAMED_CASES(UnwritablePlots, UnwritablePlotCase);

TEST_P(UnwritablePlots, AreFoundBeforeTheRun) {
    const UnwritablePlotCase& test = GetParam();
    // In a chroot /sys may be a plain folder, which root can write to.
    struct statfs sys {};
    if (test.plot.starts_with("/sys/") &&
        (::statfs("/sys", &sys) != 0 || sys.f_type != SYSFS_MAGIC))
        GTEST_SKIP() << "/sys is no sysfs here";
    const TempDir dir;
    std::ofstream(dir.path() + "/spins.txt") << "1 2 3";
    ASSERT_EQ(::symlink("nowhere/run.svg", (dir.path() + "/link.svg").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
    const std::string plot = inDir({test.plot}, dir.path())[0];
    for (const std::string sweep : {"", "--sweep"}) {
        SCOPED_TRACE(sweep);
        std::vector<std::string> arguments{"--plot=" + plot, data("martingala-rid1.txt")};
        if (!sweep.empty()) arguments.push_back(sweep);
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        const std::string prefix = "veltrix-replay: " + plot + ": cannot write the plot: ";
        EXPECT_EQ(run.err.substr(0, prefix.size()), prefix);
        if (!test.reason.empty()) {
            EXPECT_EQ(run.err, prefix + test.reason + "\n");
        }
        EXPECT_EQ(linesOf(run.err).size(), 1u) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReplayTool, UnwritablePlots,
    ::testing::Values(
        UnwritablePlotCase{"missing_folder", "/nonexistent/run.svg", "No such file or directory"},
        UnwritablePlotCase{"folder_is_a_file", "{dir}/spins.txt/run.svg", "Not a directory"},
        UnwritablePlotCase{"missing_folder_of_a_link_target", "{dir}/link.svg",
                           "No such file or directory"},
        // sysfs takes no new files, not even from root, whom no permission stops.
        UnwritablePlotCase{"folder_that_takes_no_files", "/sys/run.svg", ""},
        // A file of /proc: its folder is there, but takes no new file.
        UnwritablePlotCase{"file_of_proc", "/proc/version",
                           "its folder takes no new files, and the chart is written to a new file "
                           "that then takes the place of the old one"},
        // A FIFO without a reader would hold the run at its end.
        UnwritablePlotCase{"fifo", "{dir}/fifo",
                           "it is a FIFO or a socket; give a regular file or a device"}),
    test::caseName);

TEST(ReplayTool, PlotThatCannotReplaceItsTargetLeavesNoTemporaryFile) {
    const TempDir dir;
    ASSERT_EQ(::mkdir((dir.path() + "/run.svg").c_str(), 0755), 0);
    const ToolRun run = runTool({"--plot=" + dir.path() + "/run.svg", data("zeros.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "veltrix-replay: " + dir.path() +
                           "/run.svg: cannot write the plot: Is a directory\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"run.svg"});
}

// The reader of the carnet going away ends only the carnet: the summary and the chart still
// cover the whole run.
TEST(ReplayTool, OutputClosedEarlyStillWritesSummaryAndPlot) {
    const TempDir dir;
    const std::string plot = dir.path() + "/run.svg";
    const ToolRun run = runToolClosingOutputEarly(
        {"--random=200000", "--seed=1", "--reset-when-full", "--summary", "--plot=" + plot}, 4096);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              "summary: 200000 spins, 20 RESETs (20 when the carnet was full)");
    EXPECT_NE(readFile(plot).find("200000 spins, 20 RESETs"), std::string::npos);
}

// Names from the command line may hold any byte; messages show them escaped, so a newline
// in a name cannot start a line of its own.
struct HostileNameCase {
    const char* name;
    std::vector<std::string> arguments;  // {dir} holds "a\nveltrix-replay: forged" with "1 x"
    int status;
    std::string message;
};

VELTRIX_NAMED_CASES(HostileNames, HostileNameCase);

TEST_P(HostileNames, AreEscapedInMessages) {
    const HostileNameCase& test = GetParam();
    const TempDir dir;
    std::ofstream(dir.path() + "/a\nveltrix-replay: forged") << "1 x";
    const ToolRun run = runTool(inDir(test.arguments, dir.path()), withStdin("2"));
    EXPECT_EQ(run.status, test.status);
    const std::string message = "veltrix-replay: " + inDir({test.message}, dir.path())[0] + "\n";
    EXPECT_EQ(run.err.substr(0, message.size()), message);
    EXPECT_EQ(linesOf(run.err).size(), test.status == 2 ? 3u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    ReplayTool, HostileNames,
    ::testing::Values(
        HostileNameCase{
            "input_file",
            {"{dir}/a\nveltrix-replay: forged"},
            1,
            "{dir}/a\\x0aveltrix-replay: forged:1: unknown event 'x'" + EXPECTED_EVENTS},
        HostileNameCase{"missing_file",
                        {"{dir}/b\n\x1b[2Jc"},
                        1,
                        "{dir}/b\\x0a\\x1b[2Jc: cannot open: No such file or directory"},
        HostileNameCase{"plot_file",
                        {"--plot={dir}/no/p\n.svg"},
                        1,
                        "{dir}/no/p\\x0a.svg: cannot write the plot: No such file or directory"},
        HostileNameCase{"unknown_option", {"--bo\ngus"}, 2, "unknown option '--bo\\x0agus'"},
        HostileNameCase{
            "option_value", {"--rid=\r1"}, 2, "--rid: \"\\x0d1\" is not a whole number 1..13"}),
    test::caseName);

// --- the carnet's 9998 rows ------------------------------------------------------------------

TEST(ReplayTool, ResetEventEmptiesTheCarnet) {
    const ToolRun run = runTool({}, withStdin(repeated("1 ", 9998) + "reset 2 3"));
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 1u + 10000u);
    EXPECT_EQ(lines[9998].substr(0, 7), "9998,1,");
    EXPECT_EQ(lines[9999].substr(0, 4), "1,2,");
}

// The real permanence, 187,630 spins, through 18 automatic RESETs. The digest pins every row:
// a change in it is a change in what the program advises.
TEST(ReplayTool, ResetWhenFullRunsTheWholePermanence) {
    const TempFile csv;
    const ToolRun run =
        runTool({"--reset-when-full", "--summary", EXAMPLES_DIR "/wiesbaden-t1.txt"},
                withOutputs(csv.path()));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              "summary: 187630 spins, 18 RESETs (18 when the carnet was full)");
    const std::vector<std::string> lines = linesOf(readFile(csv.path()));
    ASSERT_EQ(lines.size(), 1u + 187630u);
    EXPECT_EQ(lines[9998].substr(0, 5), "9998,");
    EXPECT_EQ(lines[9999].substr(0, 2), "1,");

    // After an intended change of the advice: veltrix-replay --reset-when-full
    // examples/wiesbaden-t1.txt | sha256sum
    const ToolRun digest = runProgram(CMAKE_COMMAND_PATH, {"-E", "sha256sum", csv.path()});
    EXPECT_EQ(digest.out.substr(0, 64),
              "b9e25bbbbe0e8886b6adcfb5fe4537ed870525fb888ff549dbaf3f449d16bb2a");
}

// --- random spins ----------------------------------------------------------------------------

TEST(ReplayTool, ClockSeedIsPrintedAndRepeatsTheRun) {
    const ToolRun first = runTool({"--random=200", "--reset-when-full"});
    ASSERT_EQ(first.status, 0);
    const std::string prefix = "veltrix-replay: random seed ";
    ASSERT_EQ(first.err.rfind(prefix, 0), 0u) << first.err;
    const std::string seed =
        first.err.substr(prefix.size(), first.err.find(' ', prefix.size()) - prefix.size());
    EXPECT_EQ(first.err, prefix + seed + " (repeat this run with --seed=" + seed + ")\n");

    const ToolRun again = runTool({"--random=200", "--seed=" + seed, "--reset-when-full"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out, first.out);
}

// --- the tool itself --------------------------------------------------------------------------

TEST(ReplayTool, OutputClosedEarlyEndsQuietly) {
    // The second run names a file that is not there: once the carnet has no reader, the run
    // stops before it would open it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--random=3000000", "--seed=1", "--reset-when-full"},
          std::vector<std::string>{"--reset-when-full", EXAMPLES_DIR "/wiesbaden-t1.txt",
                                   "/nonexistent/spins.txt"}}) {
        SCOPED_TRACE(arguments[1]);
        const ToolRun run = runToolClosingOutputEarly(arguments, 4096);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(
            run.out.rfind(",perm,sort,Mrn,MT,MS,MG,,sort,Mpm,MT,MS,MG,,sort,Meo,MT,MS,MG\n1,", 0),
            0u);
    }
}

TEST(ReplayTool, VersionAndHelp) {
    const ToolRun version = runTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "veltrix-replay " VELTRIX_VERSION "\n");
    const ToolRun help = runTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: veltrix-replay [OPTIONS] [FILE ...]\n", 0), 0u);
    // Every word of the input, the settings a saved session holds included.
    for (const std::string word : {"reset", "imbattibile", "martingala", "rid=", "table-max=",
                                   "chances=", "stop-loss=", "stop-win=", "alert-once="}) {
        EXPECT_NE(help.out.find("\n  " + word), std::string::npos) << word;
    }
}

// In the least address space in which the tool starts at all, a run cannot have its output
// buffer: it says so and exits 1, never aborting.
TEST(ReplayTool, OutOfMemoryIsAnErrorNotAnAbort) {
    if (SANITIZED) GTEST_SKIP() << "no address-space limit under the sanitizer";
    std::size_t low = std::size_t{1} << 20, high = std::size_t{256} << 20;
    ASSERT_EQ(runTool({"--version"}, withLimits(high)).status, 0);
    while (high - low > 64 * 1024) {
        const std::size_t middle = low + (high - low) / 2;
        (runTool({"--version"}, withLimits(middle)).status == 0 ? high : low) = middle;
    }
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--random=5", "--seed=1"},
          std::vector<std::string>{"--sweep", "--random=5", "--seed=1"}}) {
        SCOPED_TRACE(arguments[0]);
        const ToolRun run = runTool(arguments, withLimits(high));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "veltrix-replay: out of memory\n");
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace veltrix::replay::testing
