// The study's command line as the window shows it: typed in a terminal, veltrix-replay prints
// the very rows the library computes for the same setup.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "named_cases.h"
#include "study_command.h"
#include "tool_process.h"

namespace veltrix::replay::testing {
namespace {

using analysis::SessionRules;
using analysis::StudySetup;

// One study as the window would hold it, written as data: setupOf turns it into a StudySetup.
// Rules given as {} take the defaults of SessionRules, so the first case follows them if they
// change.
struct CommandCase {
    const char* name;
    Progression progression;
    std::int32_t rid;
    std::array<bool, CHANCE_PAIRS> chances;
    Amount tableMax;
    std::uint64_t seed;
    SessionRules rules;
    std::vector<analysis::StakePlan> plans;
};
VELTRIX_NAMED_CASES(StudyCommandLine, CommandCase);

// Builds the one setup that is used twice: once spelled out as a command and once run in the
// process. Sessions are fixed at 200 for every case, so a case can't vary them.
StudySetup setupOf(const CommandCase& c) {
    StudySetup setup;
    setup.start.setting = {c.progression, c.rid};
    setup.start.settings.chances = c.chances;
    setup.start.settings.tableMax = c.tableMax;
    setup.rules = c.rules;
    setup.spins = analysis::StudySpins::random(c.seed);
    setup.sessions = 200;
    setup.plans = c.plans;
    return setup;
}

// Runs the command that studyCommandLine writes and compares its standard output with the rows
// runStudy gives for the same setup. An option that is missing, misspelled or read differently by
// the tool shows up as differing rows or a failed run.
TEST_P(StudyCommandLine, PrintsTheRowsOfTheSameStudy) {
    const StudySetup setup = setupOf(GetParam());
    const std::optional<std::string> command = analysis::studyCommandLine(setup);
    ASSERT_TRUE(command);
    // The command is cut at single spaces, so this holds only while no option contains a space or
    // needs quotes.
    std::vector<std::string> words = split(*command, ' ');
    ASSERT_EQ(words.front(), "veltrix-replay");
    // runTool takes the arguments alone, so the program's name has to come off first.
    words.erase(words.begin());

    const ToolRun run = runTool(words);
    ASSERT_EQ(run.status, 0) << *command << "\n" << run.err;
    // Every pair off is told on standard error, as the study has no bets.
    const bool anyPair =
        std::ranges::any_of(setup.start.settings.chances, [](bool on) { return on; });
    // Checks both directions: with a pair on, standard error must be empty, and with NO_PAIR it
    // must not be.
    EXPECT_EQ(run.err.empty(), anyPair) << run.err;
    const std::optional<analysis::StudyResult> study = analysis::runStudy(setup, 1);
    ASSERT_TRUE(study);
    // Header and rows are joined with nothing between them, so the line ends are part of the
    // comparison.
    EXPECT_EQ(run.out, std::string(analysis::STUDY_CSV_HEADER) +
                           analysis::studyCsvRows(study->setting, analysis::planRows(*study)))
        << *command;
}

// The first flag is red/black; the other two are passe/manque and even/odd.
constexpr std::array<bool, CHANCE_PAIRS> RED_BLACK{true, false, false};
constexpr std::array<bool, CHANCE_PAIRS> ALL_PAIRS{true, true, true};
constexpr std::array<bool, CHANCE_PAIRS> NO_PAIR{false, false, false};
constexpr std::array<bool, CHANCE_PAIRS> PASSE_MANQUE_EVEN_ODD{false, true, true};
const std::vector<analysis::StakePlan> DEFAULTS(analysis::DEFAULT_PLANS.begin(),
                                                analysis::DEFAULT_PLANS.end());
const std::vector<analysis::StakePlan> EVERY_PLAN(analysis::ALL_PLANS.begin(),
                                                  analysis::ALL_PLANS.end());

// The values sit at the edges on purpose: seeds from 0 to 18446744073709551615, the largest 64-bit
// number, and table maxima from 1 to TABLE_MAX_LIMIT. A narrower or signed type anywhere on the
// way through the text would change the spins.
INSTANTIATE_TEST_SUITE_P(
    Study, StudyCommandLine,
    ::testing::Values(CommandCase{"WindowDefaults",
                                  Progression::MARTINGALA,
                                  1,
                                  RED_BLACK,
                                  TABLE_MAX_LIMIT,
                                  5,
                                  {},
                                  DEFAULTS},
                      CommandCase{"ImbattibileOnEveryPairUnderALowTableMaximum",
                                  Progression::IMBATTIBILE,
                                  7,
                                  ALL_PAIRS,
                                  8,
                                  0,
                                  {500, 0, 150},
                                  EVERY_PLAN},
                      // An empty --chances= is every pair off, not the tool's default of red/black.
                      CommandCase{"EveryPairOff",
                                  Progression::MARTINGALA,
                                  3,
                                  NO_PAIR,
                                  TABLE_MAX_LIMIT,
                                  18446744073709551615ULL,
                                  {50, 10, 100},
                                  DEFAULTS},
                      CommandCase{"TwoPairsWithTheLargestBankroll",
                                  Progression::IMBATTIBILE,
                                  13,
                                  PASSE_MANQUE_EVEN_ODD,
                                  1,
                                  42,
                                  {SessionRules::BANKROLL_MAX, 1, 30},
                                  {analysis::StakePlan::LABOUCHERE, analysis::StakePlan::SYSTEM}}),
    test::caseName);

// Pins the exact spelling and order of the options. Only the setting, seed and sessions are set
// here; bankroll, goal, spins, chances and table maximum show the defaults, so changing a default
// changes this text.
TEST(StudyCommandLineText, NamesEveryOptionOfTheStudy) {
    StudySetup setup;
    setup.start.setting = {Progression::MARTINGALA, 1};
    setup.spins = analysis::StudySpins::random(5);
    setup.sessions = 10000;
    EXPECT_EQ(analysis::studyCommandLine(setup),
              "veltrix-replay --sessions=10000 --bankroll=100 --goal=20 --spins=200 --random "
              "--seed=5 --progression=martingala --rid=1 --chances=rn --table-max=1073741824");
}

// The tool cannot start from an open session's state, nor name the permanence's file.
TEST(StudyCommandLineText, NoneFromHereOrOnAPermanence) {
    // A single spin in the prelude is enough to leave the study without a command.
    StudySetup fromHere;
    fromHere.sessions = 10;
    fromHere.start.prelude.push_back({TableEvent::Kind::SPIN, 17});
    EXPECT_EQ(analysis::studyCommandLine(fromHere), std::nullopt);

    // The start is left at its defaults here, so the spins alone cause the empty result.
    StudySetup windows;
    windows.sessions = 1;
    windows.spins = analysis::StudySpins::windows({1, 2, 3}, 1);
    EXPECT_EQ(analysis::studyCommandLine(windows), std::nullopt);
}

}  // namespace
}  // namespace veltrix::replay::testing
