// veltrix-replay --sessions driven as a user drives it: the table's header and rows, the same
// bytes on any number of threads, windows of a permanence counted by hand, the charts, and the
// options it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_process.h"

namespace veltrix::replay::testing {
namespace {

// The 26 column names in the order every data row fills them, so a field is found by its place:
// plan is index 2 and law_mean_net is the last. The expected row in the hand-counted windows test
// follows this order too, so a column added or moved in the tool must be changed in both places.
const std::string HEADER =
    "progression,rid,plan,sessions,goal,ruin,time,p_goal,p_goal_low,p_goal_high,p_ruin,"
    "p_ruin_low,p_ruin_high,mean_net,mean_net_low,mean_net_high,net_p05,net_median,net_p95,"
    "mean_spins,mean_turnover,net_pct,mean_drawdown,drawdown_p95,largest_stake,law_mean_net";

TEST(StudyTool, SameBytesOnOneThreadAndOnTwo) {
    const std::vector<std::string> study{"--sessions=700", "--random",       "--seed=42",
                                         "--bankroll=50",  "--goal=10",      "--spins=120",
                                         "--sweep",        "--chances=rn,eo"};
    // The two argument lists differ only in --jobs, so a difference in the output can come only
    // from how the sessions are shared between threads. The fixed seed is needed for this, since
    // without it the runs would draw different spins.
    std::vector<std::string> one = study, two = study;
    one.push_back("--jobs=1");
    two.push_back("--jobs=2");
    const ToolRun first = runTool(one);
    const ToolRun second = runTool(two);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    // Standard error stays empty because the seed was given; a random study without --seed prints
    // the one it took.
    EXPECT_EQ(first.err, "");

    // Both plans of every setting, system first, in the sweep's order.
    const std::vector<std::string> lines = linesOf(first.out);
    // One header, then 26 settings with a system and a flat row each: 53 lines, so index 52 below
    // is the last row. The assertion stops the test before a short output is indexed past its end.
    ASSERT_EQ(lines.size(), 1U + 26 * 2);
    EXPECT_EQ(lines[0], HEADER);
    // rfind with position 0 can match only at the start of the line, so a result of 0 means the
    // row begins with this text. The trailing comma closes the field, so 7000 sessions would not
    // pass for 700.
    EXPECT_EQ(lines[1].rfind("imbattibile,1,system,700,", 0), 0U) << lines[1];
    EXPECT_EQ(lines[2].rfind("imbattibile,1,flat,700,", 0), 0U) << lines[2];
    EXPECT_EQ(lines[52].rfind("martingala,13,flat,700,", 0), 0U) << lines[52];
}

// Windows of four spins, each from a fresh table under martingala rid 1: 1 3 5 7 loses 1 and
// 2; 1 3 2 9 wins 1; the words that are not spins are passed over.
TEST(StudyTool, WindowsOfAPermanenceCountedByHand) {
    // The words reset and rid=4 leave ten spins: 1 3 5 7 1 3 2 9 9 9. Windows of four run on
    // across line breaks and take spins 1 to 4 and 5 to 8; the last two spins fill no window and
    // are not played.
    const TextFile permanence("1 3 reset 5 7\nrid=4 1 3 2 9\n9 9\n");
    // Five sessions are asked but the file holds only two windows, hence the 2 in the sessions
    // column. With --goal=0 a win ends nothing: the second window is 1 ahead and still plays all
    // four spins, so both sessions end by time and mean_spins is 4.00.
    const ToolRun run = runTool({"--sessions=5", "--spins=4", "--goal=0", permanence.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 3U);
    // The nets are -3 and 1. Their mean is -1, the sample deviation 2.83 and the standard error 2,
    // so the interval is -1 ± 1.96 × 2, or -4.92 to 2.92. The stakes are 1+2 and 1, a mean
    // turnover of 2, which makes net_pct -50. The drawdowns 3 and 0 average 1.50. For 0 goals or
    // ruins in 2 sessions the upper bound is 3.8416 / (2 + 3.8416) = 0.6576. The median of the two
    // nets is the lower one, -3.
    EXPECT_EQ(lines[1],
              "martingala,1,system,2,0,0,2,0.0000,0.0000,0.6576,0.0000,0.0000,0.6576,-1.00,-4.92,"
              "2.92,-3,-3,1,4.00,2.00,-50.000,1.50,3,2,-0.05");
    EXPECT_EQ(lines[2].rfind("martingala,1,flat,2,0,0,2,", 0), 0U) << lines[2];

    // A window every spin: windows start at spins 1..7 of the ten.
    const ToolRun strided =
        runTool({"--sessions=100", "--spins=4", "--stride=1", permanence.path()});
    ASSERT_EQ(strided.status, 0) << strided.err;
    EXPECT_EQ(linesOf(strided.out)[1].rfind("martingala,1,system,7,", 0), 0U);
}

// The shares bars of a chart: each has a time part, also when it is 0 wide.
std::size_t timeBars(const std::string& svg) {
    std::size_t bars = 0;
    // Each search starts one character past the last hit, so no bar is counted twice, and the loop
    // ends when find returns npos.
    for (std::size_t at = svg.find("class=\"time\""); at != std::string::npos;
         at = svg.find("class=\"time\"", at + 1)) {
        ++bars;
    }
    return bars;
}

TEST(StudyTool, PlotsTheHistogramAndTheSharesOfEverySetting) {
    const TempDir dir;
    const std::string single = dir.path() + "/single.svg";
    // No --plan is given, so the chart has to hold both default plans; the class names are looked
    // for instead of exact markup, which leaves the layout free to change.
    const ToolRun run =
        runTool({"--sessions=300", "--random", "--seed=5", "--plot=" + single, "--spins=100"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = readFile(single);
    EXPECT_NE(svg.find("class=\"system\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"flat\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"goal\""), std::string::npos);

    const std::string sweep = dir.path() + "/sweep.svg";
    const ToolRun swept = runTool(
        {"--sessions=50", "--random", "--seed=5", "--sweep", "--plot=" + sweep, "--spins=100"});
    ASSERT_EQ(swept.status, 0) << swept.err;
    const std::string shares = readFile(sweep);
    // 26 settings with a system and a flat bar each give 52. Counting the time part works because
    // a bar has one even when no session ended by time.
    EXPECT_EQ(timeBars(shares), 26U * 2);
}

// Either plan the chart draws may be drawn alone, or both in any order; plan names are read in
// any case, as every other word of the command line.
TEST(StudyTool, PlotsTheDrawnPlansThatWereAsked) {
    const TempDir dir;
    struct Case {
        // The list as typed on the command line, in mixed case, while the fields below hold the
        // lower-case names that the tool must print.
        std::string plans;
        // drawn and notDrawn are the plans whose marks must and must not be in the chart. rows is
        // the plan column from top to bottom, so its order matters: "Flat,system" must give flat
        // first, the reverse of the default order.
        std::vector<std::string> drawn, notDrawn, rows;
    };
    for (const Case& test : {Case{"flat", {"flat"}, {"system"}, {"flat"}},
                             Case{"SYSTEM", {"system"}, {"flat"}, {"system"}},
                             Case{"Flat,system", {"flat", "system"}, {}, {"flat", "system"}}}) {
        SCOPED_TRACE(test.plans);
        // Every case writes to the same path, so the tool has to replace the chart of the case
        // before. One left over from the flat case would fail the SYSTEM case, which allows no
        // flat marks.
        const std::string single = dir.path() + "/single.svg";
        const ToolRun run = runTool({"--sessions=200", "--random", "--seed=5", "--spins=100",
                                     "--plan=" + test.plans, "--plot=" + single});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = linesOf(run.out);
        // One line for the header and one for each plan asked, which also makes the indexing in
        // the loop below sound.
        ASSERT_EQ(lines.size(), 1 + test.rows.size());
        for (std::size_t row = 0; row < test.rows.size(); ++row)
            EXPECT_EQ(split(lines[1 + row], ',')[2], test.rows[row]);
        const std::string svg = readFile(single);
        for (const std::string& plan : test.drawn) {
            EXPECT_NE(svg.find("class=\"" + plan + "\""), std::string::npos) << plan;
            // The leading > ties the plan name to the start of a text element, so the name inside
            // another text or in a class attribute does not count. The next check takes the name
            // as the whole of a text.
            EXPECT_NE(svg.find(">" + plan + ": median net "), std::string::npos) << plan;
            EXPECT_NE(svg.find(">" + plan + "</text>"), std::string::npos) << plan;
        }
        for (const std::string& plan : test.notDrawn) {
            // The same three marks as for a drawn plan, each required to be absent, so a plan left
            // out leaves neither its shape nor an empty label behind.
            EXPECT_EQ(svg.find("class=\"" + plan + "\""), std::string::npos) << plan;
            EXPECT_EQ(svg.find(">" + plan + ": median net "), std::string::npos) << plan;
            EXPECT_EQ(svg.find(">" + plan + "</text>"), std::string::npos) << plan;
        }
    }

    // Under --sweep, a bar per setting for flat alone.
    const std::string sweep = dir.path() + "/sweep.svg";
    const ToolRun swept = runTool({"--sessions=50", "--random", "--seed=5", "--sweep",
                                   "--plan=flat", "--plot=" + sweep, "--spins=100"});
    ASSERT_EQ(swept.status, 0) << swept.err;
    const std::string shares = readFile(sweep);
    // Half the bars of the default sweep: one plan for each of the 26 settings. The search below
    // confirms that no label ends in the name of the plan left out.
    EXPECT_EQ(timeBars(shares), 26U);
    EXPECT_EQ(shares.find(", system<"), std::string::npos);
}

// A study that cannot have the memory of its figures says how much they need and what to ask
// for instead: refused before the sessions when they alone pass the address-space limit, and in
// the same words when the limit leaves them room but not the rest of the tool (1 MiB more).
TEST(StudyTool, OutOfMemorySaysWhatWasNeeded) {
    // GTEST_SKIP returns from the test, so no run below is started in a sanitized build.
    if (SANITIZED) GTEST_SKIP() << "no address-space limit under the sanitizer";
    struct Case {
        std::string sessions, plans;
        std::size_t addressSpace;
        std::string message;
    };
    // The figures take sessions × plans × 16 bytes: 100000000 × 9 × 16 is 14.4 GB, far above the
    // 512 MiB limit, and 10000000 × 1 × 16 is 160000000 bytes, exactly 1 MiB under the second
    // limit. The sizes in the messages are decimal, so 160000000 bytes reads 160.0 MB. The second
    // case also checks the singular "1 plan".
    for (const Case& test : {
             Case{"100000000",
                  "system,flat,martingale,dalembert,fibonacci,labouchere,paroli,oscar,1326",
                  std::size_t{512} << 20,
                  "a study of 100000000 sessions under 9 plans keeps 14.4 GB of figures"},
             Case{"10000000", "flat", 160'000'000 + (std::size_t{1} << 20),
                  "a study of 10000000 sessions under 1 plan keeps 160.0 MB of figures"},
         }) {
        SCOPED_TRACE(test.sessions);
        // A single job keeps the demand for address space steady, as each further thread would
        // need room for its own stack under the same limit.
        const ToolRun run = runTool({"--sessions=" + test.sessions, "--random", "--seed=1",
                                     "--jobs=1", "--plan=" + test.plans},
                                    withLimits(test.addressSpace));
        // Running out of memory exits with 1, apart from the 2 of a command line that is refused.
        EXPECT_EQ(run.status, 1);
        // The whole of standard error is compared, so nothing may come before or after the
        // message; giving --seed keeps the seed line out of it. Standard output must be empty as
        // well, without even the header.
        EXPECT_EQ(run.err, "veltrix-replay: out of memory: " + test.message +
                               " (16 bytes a session for each plan); run fewer sessions or fewer "
                               "plans\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(StudyTool, PrintsTheClockSeedToRepeatTheStudy) {
    const ToolRun first = runTool({"--sessions=20", "--random", "--spins=50"});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string prefix = "veltrix-replay: random seed ";
    // This has to hold before the seed is cut out, because the cut counts from the end of the
    // prefix.
    ASSERT_EQ(first.err.rfind(prefix, 0), 0U) << first.err;
    // Takes the text from the end of the prefix up to the next space, so the tool must keep a
    // space after the number. A line going on "random seed 123 ..." gives "123".
    const std::string seed =
        first.err.substr(prefix.size(), first.err.find(' ', prefix.size()) - prefix.size());
    // Every other option must stay as in the first run, since the seed repeats the study only with
    // the same settings. Only standard output is compared.
    const ToolRun again = runTool({"--sessions=20", "--random", "--spins=50", "--seed=" + seed});
    EXPECT_EQ(again.out, first.out);
}

// Blanks around a number are dropped, as the window's fields drop them.
TEST(StudyTool, TakesANumberWithBlanksAroundIt) {
    const std::vector<std::string> rest{"--random", "--seed=3", "--spins=40"};
    // The blanks stand on both sides of the number in the = form and after it in the two-argument
    // form. The plain list has no --goal, so the equal output also relies on 20 being the goal a
    // study takes by default; a new default must be written here too.
    std::vector<std::string> plain{"--sessions=10"}, blanks{"--sessions= \t10 ", "--goal", "20 "};
    plain.insert(plain.end(), rest.begin(), rest.end());
    blanks.insert(blanks.end(), rest.begin(), rest.end());
    const ToolRun expected = runTool(plain);
    const ToolRun got = runTool(blanks);
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, expected.out);
    // Equal output alone would also hold if both runs misread the number in the same way, so the
    // row is checked for the 10 sessions asked.
    EXPECT_EQ(linesOf(got.out)[1].rfind("martingala,1,system,10,", 0), 0U) << got.out;
}

// The nine plan names in the order the tool lists them. The refusals of an empty plan list and of
// an unknown plan end in this text, so a plan added or moved in the tool has to be changed here as
// well.
const std::string EVERY_PLAN =
    "system,flat,martingale,dalembert,fibonacci,labouchere,paroli,oscar,1326";

// Each plan a row, in the order asked; under --sweep the named plans only with the first setting,
// as their sessions are the same under every setting; system and flat with every one.
TEST(StudyTool, PlansInTheOrderAskedNamedPlansOncePerSweep) {
    const ToolRun run = runTool(
        {"--sessions=300", "--random", "--seed=8", "--spins=80", "--plan=1326,system,labouchere"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], HEADER);
    EXPECT_EQ(lines[1].rfind("martingala,1,1326,300,", 0), 0U) << lines[1];
    EXPECT_EQ(lines[2].rfind("martingala,1,system,300,", 0), 0U) << lines[2];
    EXPECT_EQ(lines[3].rfind("martingala,1,labouchere,300,", 0), 0U) << lines[3];
    // The system row is the one the default plans print.
    const ToolRun plain = runTool({"--sessions=300", "--random", "--seed=8", "--spins=80"});
    // Row 1 of the default run and row 2 of the run above are both the system plan, and they must
    // match in every column: the plans played beside it must not change the spins or figures of a
    // plan.
    EXPECT_EQ(linesOf(plain.out)[1], lines[2]);

    const ToolRun swept = runTool({"--sessions=40", "--random", "--seed=8", "--spins=80", "--sweep",
                                   "--plan=flat,oscar,system"});
    ASSERT_EQ(swept.status, 0) << swept.err;
    lines = linesOf(swept.out);
    // The header, three rows for the first setting, then two rows for each of the other 25, which
    // comes to 54 lines.
    ASSERT_EQ(lines.size(), 1U + 3 + 25 * 2);
    EXPECT_EQ(lines[1].rfind("imbattibile,1,flat,", 0), 0U) << lines[1];
    EXPECT_EQ(lines[2].rfind("imbattibile,1,oscar,", 0), 0U) << lines[2];
    EXPECT_EQ(lines[3].rfind("imbattibile,1,system,", 0), 0U) << lines[3];
    EXPECT_EQ(lines[4].rfind("imbattibile,2,flat,", 0), 0U) << lines[4];
    EXPECT_EQ(lines[5].rfind("imbattibile,2,system,", 0), 0U) << lines[5];
    // The search starts at the first row of the second setting, so the one oscar row that belongs
    // to the first setting is not found. The check of row 4 above shows that this starting point
    // exists.
    EXPECT_EQ(swept.out.find(",oscar,", swept.out.find("imbattibile,2,")), std::string::npos);
}

// What a study did that its rows cannot say goes to standard error: no bets at all, or fewer
// sessions than asked because the FILEs hold fewer windows.
TEST(StudyTool, SaysOnStandardErrorWhatTheRowsCannotSay) {
    // An empty --chances is accepted, with status 0 and a note, and is not refused as a usage
    // error. The seed is given so that the note is all there is on standard error.
    const ToolRun none = runTool({"--sessions=10", "--random", "--seed=1", "--chances="});
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.err,
              "veltrix-replay: --chances: every pair is switched off, so the study has no bets\n");

    const TextFile tenSpins("1 2 3 4 5 6 7 8 9 10\n");
    // Ten spins hold two windows of five, one fewer than asked. No --stride is given, and the note
    // shows that it then equals the window length, so the windows do not overlap.
    const ToolRun capped = runTool({"--sessions=3", "--spins=5", tenSpins.path()});
    ASSERT_EQ(capped.status, 0) << capped.err;
    EXPECT_EQ(capped.err,
              "veltrix-replay: --sessions: the input holds 2 windows of --spins=5 at --stride=5; "
              "2 sessions played, not 3\n");
    EXPECT_EQ(linesOf(capped.out)[1].rfind("martingala,1,system,2,", 0), 0U);

    // Asking for exactly the number of windows the file holds is the edge where the note must not
    // appear.
    const ToolRun exact = runTool({"--sessions=2", "--spins=5", tenSpins.path()});
    EXPECT_EQ(exact.err, "");
}

// The Markdown table says in words where the sampled mean's interval leaves out the law's mean:
// the martingale's rare ruinous losses go unsampled over a huge bankroll.
TEST(StudyTool, MarkdownWarnsOfTheUnsampledLosses) {
    // The bankroll is 2 to the 40th, the most the option takes, and --goal=0 lets the sessions run
    // on after a win. The seed is fixed because the warning depends on which losses the 50
    // sessions happen to draw.
    const ToolRun run =
        runTool({"--sessions=50", "--random", "--seed=1", "--bankroll=1099511627776", "--goal=0",
                 "--spins=20000", "--markdown", "--plan=martingale,flat"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The text stops at the minus sign, so the test holds the law's mean to be negative without
    // fixing its value.
    const std::string note =
        "- martingala rid 1, martingale: the sampled mean leaves out rare "
        "large losses: by the law of the game the mean is about -";
    // The two line breaks require an empty line before the note, which keeps the list apart from
    // the table in Markdown. The flat plan, played in the same run, must get no such note.
    EXPECT_NE(run.out.find("\n\n" + note), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("rid 1, flat:"), std::string::npos) << run.out;
}

// One command line that must be refused. The name becomes the end of the test's name, so it has to
// be unique and made of letters and digits only. An argument that is exactly FIVE_SPINS stands for
// a file with five spins, whose path is known only when the test runs.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

// Holds no state of its own; it only ties the Refusal parameter to the test below.
class StudyRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(StudyRefusals, ExitTwoNamingTheOption) {
    const TextFile fiveSpins("1 2 3 4 5\n");
    // A copy, because the parameter is const and the placeholder has to be overwritten with the
    // path of this run's file.
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "FIVE_SPINS") argument = fiveSpins.path();
    }
    // Some cases, such as --stride=2 alone, name no input. The empty standard input gives the tool
    // an end of file at once, so a case that is wrongly accepted cannot leave the test waiting for
    // input.
    EXPECT_TRUE(refusedAsUsage(runTool(arguments, withStdin("")), GetParam().message));
}

// The number cases keep two wordings apart. A whole number beyond the range is "outside" it, even
// 18446744073709551616, which is 2 to the 64th and one more than 64 bits hold; text such as 0x10,
// 1e3 or -1 is "not a whole number". Zero and the first value past the maximum test both ends of a
// range. Options that clash are refused even when their value would switch them off, as
// --stop-win=0. The function at the end builds each test's name from the name field.
INSTANTIATE_TEST_SUITE_P(
    StudyTool, StudyRefusals,
    ::testing::Values(
        Refusal{"BankrollZero",
                {"--sessions=1", "--random", "--bankroll=0"},
                "--bankroll: 0 is outside 1..1099511627776"},
        Refusal{"BankrollPastTwoToThe40",
                {"--sessions=1", "--random", "--bankroll=1099511627777"},
                "--bankroll: 1099511627777 is outside 1..1099511627776"},
        Refusal{"GoalNegative",
                {"--sessions=1", "--random", "--goal=-1"},
                "--goal: \"-1\" is not a whole number 0..1099511627776"},
        Refusal{"SpinsZero",
                {"--sessions=1", "--random", "--spins=0"},
                "--spins: 0 is outside 1..1000000"},
        Refusal{"SpinsPastAMillion",
                {"--sessions=1", "--random", "--spins=1000001"},
                "--spins: 1000001 is outside 1..1000000"},
        Refusal{
            "SessionsZero", {"--sessions=0", "--random"}, "--sessions: 0 is outside 1..100000000"},
        Refusal{"SessionsPastTenToTheEight",
                {"--sessions=100000001", "--random"},
                "--sessions: 100000001 is outside 1..100000000"},
        Refusal{"SessionsPast64Bits",
                {"--sessions=18446744073709551616", "--random"},
                "--sessions: 18446744073709551616 is outside 1..100000000"},
        Refusal{"SessionsEmpty",
                {"--sessions=", "--random"},
                "--sessions: empty; give a whole number 1..100000000"},
        Refusal{"BankrollInHex",
                {"--sessions=1", "--random", "--bankroll=0x10"},
                "--bankroll: \"0x10\" is not a whole number 1..1099511627776"},
        Refusal{"SpinsInExponentForm",
                {"--sessions=1", "--random", "--spins=1e3"},
                "--spins: \"1e3\" is not a whole number 1..1000000"},
        Refusal{"SeedPast64Bits",
                {"--sessions=1", "--random", "--seed=18446744073709551616"},
                "--seed: 18446744073709551616 is outside 0..18446744073709551615"},
        // Only blanks around the number are dropped: a line break is no blank.
        Refusal{"SessionsWithALineBreak",
                {"--sessions=10\n", "--random"},
                "--sessions: \"10\\x0a\" is not a whole number 1..100000000"},
        Refusal{"StrideWithRandomSpins",
                {"--sessions=5", "--random", "--stride=2"},
                "--stride needs permanence files: random sessions draw their own spins"},
        Refusal{"StrideWithoutSessions", {"--stride=2"}, "--stride needs --sessions"},
        Refusal{"GoalWithoutSessions", {"--goal=2"}, "--goal needs --sessions"},
        Refusal{"RandomCountInAStudy",
                {"--sessions=5", "--random=100"},
                "--random takes no count with --sessions: each session draws --spins"},
        Refusal{"RandomAndFiles",
                {"--sessions=5", "--random", "FIVE_SPINS"},
                "--random does not go with FILEs under --sessions: the sessions play either "
                "random spins or the FILEs' spins"},
        Refusal{"SummaryInAStudy",
                {"--sessions=5", "--random", "--summary"},
                "--summary does not go with --sessions: the study's rows hold its figures"},
        Refusal{"TooFewSpinsForOneWindow",
                {"--sessions=5", "--spins=6", "FIVE_SPINS"},
                "--spins: the input holds 5 spins, too few for one window of 6"},
        Refusal{"PlanListEmpty",
                {"--sessions=5", "--random", "--plan="},
                "--plan: no plan given; name one or more of " + EVERY_PLAN},
        Refusal{"PlanUnknown",
                {"--sessions=5", "--random", "--plan=flat,marty"},
                "--plan: \"marty\" is not a plan; name one or more of " + EVERY_PLAN},
        Refusal{"PlanTwice",
                {"--sessions=5", "--random", "--plan=oscar,system,oscar"},
                "--plan: \"oscar\" is named twice"},
        Refusal{"PlanWithoutSessions", {"--plan=flat"}, "--plan needs --sessions"},
        Refusal{"PlotOfOtherPlans",
                {"--sessions=5", "--random", "--plan=martingale", "--plot=x.svg"},
                "--plot draws the system and flat plans alone, not 'martingale': leave it out "
                "of --plan, or leave out --plot"},
        Refusal{"PlotOfADrawnAndAnOtherPlan",
                {"--sessions=5", "--random", "--plan=flat,Oscar", "--plot=x.svg"},
                "--plot draws the system and flat plans alone, not 'oscar': leave it out "
                "of --plan, or leave out --plot"},
        // A study ends its sessions by bankroll, goal and spins: the limits would change nothing.
        Refusal{"StopLossInAStudy",
                {"--sessions=5", "--random", "--stop-loss=3"},
                "--stop-loss does not go with --sessions: a study ends its sessions by "
                "--bankroll, --goal and --spins"},
        Refusal{"StopWinOffInAStudy",
                {"--sessions=5", "--random", "--stop-win=0"},
                "--stop-win does not go with --sessions: a study ends its sessions by "
                "--bankroll, --goal and --spins"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrix::replay::testing
