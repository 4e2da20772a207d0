/*
 * Turns the command line into a ReplayOptions, or throws UsageError with a message for the user.
 * parseReplayOptions goes through the arguments once, looks each name up in the option table, and
 * hands its value to apply, which converts it and stores it. What a single option cannot tell is
 * left until the whole line is read: checkCombinations then refuses options that mean nothing
 * together, using the stored values and a `Given` array of the options that were typed. The
 * functions at the end derive from the finished options what a run needs, such as the sweep's
 * settings, the session rules and the list of inputs. They check nothing again, so they count on
 * options that passed the parser.
 */
#include "replay_options.h"

#include "replay_option_table.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <variant>

#include "archive_build.h"
#include "engine.h"
#include "event_words.h"
#include "quoting.h"
#include "study_plot.h"
#include "study_rules.h"
#include "wheel_tests.h"

namespace veltrix::replay {

namespace {

// The text ends in an empty line, which sets it apart from the "Options:" block that replayHelp
// puts after it.
constexpr std::string_view HELP_BEFORE = R"(Usage: veltrix-replay [OPTIONS] [FILE ...]
Runs a permanence (recorded spins) or random spins through the spin cycle of VELTRIX and
prints the carnet as CSV on standard output, one line per spin.

Input: the FILEs in order, or standard input when there is no FILE or a FILE is '-'.
The first lines tell each file's shape:
  plain  "17 5 0, 32; reset 4": the tokens below, any number on a line
  table  "Round,Winning Number,Winning Index,Color" then "1,17,5,Black": the
         column named number, pocket, result, winning number or outcome;
         "1,17" "2,5" "3,0" or "2024-05-01 17:03:09 17": without a header,
         the column left once a first column counting the spins, dates and
         times are set aside (a note says which); otherwise --column
  JSON   "[17, 5, "0"]": an array of numbers, or of strings holding them
UTF-16 with a byte-order mark is read; other encodings than ASCII and UTF-8
are refused.
Tokens are separated by white space, commas or semicolons; '#' starts a comment.
Lines end in LF, CRLF or CR; a UTF-8 byte-order mark at the start is skipped.
  0..36          a spin (leading zeros allowed, 000 is 0; 00 is refused)
  reset          the menu command RESET
  imbattibile    the menu command IMBATTIBILE (track bar to 5)
  martingala     the menu command MARTINGALA (track bar to 1)
  rid=N          the track bar "Rid. Progressione" to N, 1..13
  table-max=N    the table maximum to N, 1..1073741824
  chances=LIST   the chance switches: rn, pm, eo joined by '+', or none
  stop-loss=L    the stop-loss limit, 0..100; 0 is off
  stop-win=W     the stop-win limit, 0..100; 0 is off
  alert-once=on|off
                 when on, a limit alerts when a pair first reaches it, and again
                 only after it was left
Words are case-insensitive; a saved session is made of them.

)";

// The raw string opens with a line break, so an empty line follows the last option. Exit statuses
// and ranges written in these texts are plain words: a change of the code does not reach them.
constexpr std::string_view HELP_AFTER = R"(
Each option may be given once; --bias alone again.
Stop alerts go to standard error as "spin K: MESSAGE".
Exit status: 0 done (also when the reader of the output closed it early),
1 bad input, unreadable file, full carnet, or an output, summary, alert or plot
that could not be written, 2 bad options (also FILEs too short for one window of
--sessions).
)";

constexpr std::string_view USAGE_HINT =
    "Usage: veltrix-replay [OPTIONS] [FILE ...]\n"
    "Try 'veltrix-replay --help' for more information.\n";

// Names and values from the command line, escaped: they may hold any byte.
std::string quoted(std::string_view text) {
    return "'" + formats::escapeBytes(text) + "'";
}

// Every whole number of the command line is read as the window reads its fields, in the same
// words; the text is escaped, as the value may hold any byte.
std::uint64_t checkedNumber(std::string_view option,
                            std::variant<std::uint64_t, std::string> number) {
    // The variant holds either the number or the text of the problem. Testing for the text first
    // is what lets std::get below take the number without throwing.
    if (const auto* problem = std::get_if<std::string>(&number)) {
        throw UsageError(std::string(option) + ": " + formats::escapeBytes(*problem));
    }
    return std::get<std::uint64_t>(number);
}

// Both bounds are inclusive, and callers rely on them when they cast the result to a narrower
// type. A new caller that casts must pass a `high` that fits its type.
std::uint64_t parseWhole(std::string_view option, std::string_view value, std::uint64_t low,
                         std::uint64_t high) {
    return checkedNumber(option, analysis::parseWholeNumber(value, low, high));
}

// For numbers that belong to a study: the range comes with the field from the analysis code, so it
// is not written a second time here.
std::uint64_t parseField(std::string_view option, analysis::StudyField field,
                         std::string_view value) {
    return checkedNumber(option, analysis::parseStudyField(field, value));
}

std::int32_t parseLimit(std::string_view option, std::string_view value) {
    return static_cast<std::int32_t>(parseWhole(option, value, 0, TableSettings::LIMIT_MAX));
}

Progression parseProgression(std::string_view option, std::string_view value) {
    // The names compared are those of analysis::progressionName, in any case, so "Martingala" is
    // taken as well. --progression and --sweep both come here, and `option` makes the message name
    // the one that was typed.
    for (const Progression progression : {Progression::IMBATTIBILE, Progression::MARTINGALA}) {
        if (formats::equalsIgnoringCase(value, analysis::progressionName(progression)))
            return progression;
    }
    throw UsageError(std::string(option) + ": " + quoted(value) +
                     " is neither imbattibile nor martingala");
}

std::array<bool, CHANCE_PAIRS> parseChances(std::string_view list) {
    // An empty list is a valid choice, not a missing one: "--chances=" switches every chance pair
    // off.
    if (list.empty()) return {};
    std::string_view unknown;
    // The separator is a comma here, while the event word chances=LIST joins its names with '+',
    // as a comma ends a token in the input. On failure `unknown` holds the name to show in the
    // message.
    if (const auto chances = formats::chancesNamed(list, ',', unknown)) return *chances;
    throw UsageError("--chances: " + quoted(unknown) + " is not one of rn, pm, eo");
}

std::vector<analysis::StakePlan> parsePlans(std::string_view option, std::string_view list) {
    auto plans = analysis::parsePlanList(list);
    if (const auto* problem = std::get_if<std::string>(&plans))
        throw UsageError(std::string(option) + ": " + formats::escapeBytes(*problem));
    // The move takes the vector out of the local variant instead of copying it; the error text has
    // been ruled out just above.
    return std::get<std::vector<analysis::StakePlan>>(std::move(plans));
}

using StatsTable = ReplayOptions::StatsTable;
using History = ReplayOptions::History;

// The value of `option` among its named choices, in any case; the message lists them.
template <typename Choice, std::size_t N>
Choice parseChoice(std::string_view option, std::string_view value,
                   const std::array<std::pair<std::string_view, Choice>, N>& choices) {
    // Collects the names passed over so far. When no name matches, the loop has seen them all, so
    // "--history=days" is answered with "is not one of sessions, weeks, months", in the order of
    // the array.
    std::string names;
    for (const auto& [name, choice] : choices) {
        if (formats::equalsIgnoringCase(value, name)) return choice;
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    throw UsageError(std::string(option) + ": " + quoted(value) + " is not one of " + names);
}

History parseHistory(std::string_view option, std::string_view value) {
    return parseChoice(option, value,
                       std::array<std::pair<std::string_view, History>, 3>{{
                           {"sessions", History::SESSIONS},
                           {"weeks", History::WEEKS},
                           {"months", History::MONTHS},
                       }});
}

// StatsTable::ALL is not among the names: it comes from --stats without a value, which apply
// handles before calling this.
StatsTable parseStatsTable(std::string_view option, std::string_view value) {
    return parseChoice(option, value,
                       std::array<std::pair<std::string_view, StatsTable>, 4>{{
                           {"groups", StatsTable::GROUPS},
                           {"tests", StatsTable::TESTS},
                           {"runs", StatsTable::RUNS},
                           {"power", StatsTable::POWER},
                       }});
}

std::uint32_t parseBias(std::string_view option, std::string_view value) {
    const auto odds = static_cast<std::uint32_t>(
        parseWhole(option, value, analysis::POCKET_ODDS_MIN, analysis::POCKET_ODDS_MAX));
    // 37 lies inside the accepted range, so the range check lets it through and it needs this test
    // of its own.
    if (odds == analysis::POCKETS) {
        throw UsageError(std::string(option) +
                         ": 37 is no bias; a pocket of a fair wheel comes 1 time in 37");
    }
    return odds;
}

// Which options the command line gave, for those whose value cannot tell.
using Given = std::array<bool, OPTION_COUNT>;

constexpr std::uint64_t JOBS_MAX = 256;

// Decides whether the argument after --random is its count. The size does not matter here: a
// number too long is still taken as the count and left to parseWhole, not opened as a FILE.
bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Converts and stores one option. The caller must have set `value` for every option that the table
// marks Takes::VALUE, as those cases dereference it unchecked; the OPTIONAL and COUNT options test
// it first. Rules between options do not belong here, since the rest of the line is still unread.
void apply(ReplayOptions& options, Option option, std::string_view name,
           std::optional<std::string_view> value) {
    constexpr auto ANY = std::numeric_limits<std::uint64_t>::max();
    // The switch has no default, so a compiler that warns of unhandled enumerators points here
    // when an option is added.
    switch (option) {
        case Option::PROGRESSION:
            options.progression = parseProgression(name, *value);
            break;
        case Option::RID:
            options.rid = static_cast<std::int32_t>(
                parseWhole(name, *value, Engine::RID_MIN, Engine::RID_MAX));
            break;
        case Option::CHANCES:
            options.chances = parseChances(*value);
            break;
        case Option::STOP_LOSS:
            options.stopLoss = parseLimit(name, *value);
            break;
        case Option::STOP_WIN:
            options.stopWin = parseLimit(name, *value);
            break;
        case Option::TABLE_MAX:
            options.tableMax =
                static_cast<Amount>(parseWhole(name, *value, TABLE_MAX_MIN, TABLE_MAX_LIMIT));
            break;
        case Option::RANDOM:
            // Two facts are kept apart: that random spins were asked for, and how many. A missing
            // count is right with --sessions and wrong without it, which checkStudy settles once
            // it knows.
            options.random = true;
            options.randomSpins.reset();
            if (value) options.randomSpins = parseWhole(name, *value, 0, ANY);
            break;
        case Option::SESSIONS:
            options.sessions = parseField(name, analysis::StudyField::SESSIONS, *value);
            break;
        case Option::BANKROLL:
            options.bankroll =
                static_cast<Amount>(parseField(name, analysis::StudyField::BANKROLL, *value));
            break;
        case Option::GOAL:
            options.goal =
                static_cast<Amount>(parseField(name, analysis::StudyField::GOAL, *value));
            break;
        case Option::SPINS:
            // The cast to 32 bits relies on the range of the study field, 1..1000000 by the help.
            options.sessionSpins =
                static_cast<std::uint32_t>(parseField(name, analysis::StudyField::SPINS, *value));
            break;
        case Option::STRIDE:
            options.stride = parseWhole(name, *value, 1, ANY);
            break;
        case Option::PLAN:
            options.plans = parsePlans(name, *value);
            break;
        case Option::SEED:
            options.seed = parseField(name, analysis::StudyField::SEED, *value);
            break;
        case Option::PLOT:
            // "--plot=" gives a value that is present but empty, which the parser accepts; each
            // option that needs real text has to refuse it itself.
            if (value->empty()) throw UsageError("--plot needs a file name");
            options.plotPath = std::string(*value);
            break;
        case Option::JOBS:
            options.jobs = static_cast<std::uint32_t>(parseWhole(name, *value, 1, JOBS_MAX));
            break;
        case Option::SWEEP:
            options.sweep = true;
            options.sweepProgression.reset();
            if (value) options.sweepProgression = parseProgression(name, *value);
            break;
        case Option::STATS:
            options.stats = value ? parseStatsTable(name, *value) : StatsTable::ALL;
            break;
        case Option::SECTOR:
            options.sector = static_cast<std::uint32_t>(
                parseWhole(name, *value, analysis::SECTOR_WIDTH_MIN, analysis::SECTOR_WIDTH_MAX));
            break;
        case Option::REPLICATES:
            options.replicates =
                parseWhole(name, *value, analysis::REPLICATES_MIN, analysis::REPLICATES_MAX);
            break;
        case Option::BIAS:
            // The one option that adds to a list instead of setting a value, which is why the
            // parser exempts it from the rule against giving an option twice.
            options.biases.push_back(parseBias(name, *value));
            break;
        case Option::COLUMN:
            if (value->empty()) throw UsageError("--column needs a column's name or number");
            options.column = std::string(*value);
            break;
        case Option::MARKDOWN:
            options.markdown = true;
            break;
        case Option::HISTORY:
            options.history = value ? parseHistory(name, *value) : History::SESSIONS;
            break;
        case Option::ARCHIVE_IMPORT:
            options.archiveImport = true;
            break;
        case Option::WHEEL:
            if (value->empty()) throw UsageError("--wheel needs a label");
            options.wheel = std::string(*value);
            break;
        case Option::PLAYED:
            options.played = true;
            break;
        case Option::ARCHIVE:
            options.archive = true;
            // No value leaves archivePath unset, which stands for the default path. An empty value
            // is a different thing and is refused, so that "--archive=" with an unset shell
            // variable does not quietly use the default archive.
            if (value) {
                if (value->empty())
                    throw UsageError("--archive= needs a path; --archive alone is the default one");
                options.archivePath = std::string(*value);
            }
            break;
        case Option::RESET_WHEN_FULL:
            options.resetWhenFull = true;
            break;
        case Option::SUMMARY:
            options.summary = true;
            break;
        case Option::HELP:
            // Changing the action makes the parser return right after this call.
            options.action = ReplayOptions::Action::HELP;
            break;
        case Option::VERSION:
            options.action = ReplayOptions::Action::VERSION;
            break;
    }
}

// Options that only mean something together, checked once the whole line is read.
void checkStudy(const ReplayOptions& options, const Given& given) {
    // Without --sessions this function still has work: a bare --random has no count to draw, and
    // the options of a study would be ignored in silence. The first one found in the list is
    // named.
    if (!options.sessions) {
        if (options.random && !options.randomSpins) throw UsageError("--random needs a value");
        for (const auto& [set, name] : {std::pair{options.bankroll.has_value(), "--bankroll"},
                                        std::pair{options.goal.has_value(), "--goal"},
                                        std::pair{options.sessionSpins.has_value(), "--spins"},
                                        std::pair{options.stride.has_value(), "--stride"},
                                        std::pair{options.plans.has_value(), "--plan"}}) {
            if (set) throw UsageError(std::string(name) + " needs --sessions");
        }
        return;
    }
    // A study ends its sessions by bankroll, goal and spins; the limits would change nothing.
    for (const auto& [option, name] :
         {std::pair{Option::STOP_LOSS, "--stop-loss"}, std::pair{Option::STOP_WIN, "--stop-win"}}) {
        // Asks whether the option was typed, not what it holds: "--stop-loss=0" stores the same
        // value as the default given in the help, and is refused too.
        if (given[static_cast<std::size_t>(option)]) {
            throw UsageError(std::string(name) +
                             " does not go with --sessions: a study ends its sessions by "
                             "--bankroll, --goal and --spins");
        }
    }
    if (options.plotPath && options.plans) {
        // The chart draws the plans every setting runs, any of them in any order.
        const auto unplotted = std::ranges::find_if_not(*options.plans, isPlottedPlan);
        // The first plan that cannot be drawn is named. "--plan=flat,system" passes in either
        // order, while "--plan=system,paroli" with --plot is refused for paroli.
        if (unplotted != options.plans->end()) {
            throw UsageError("--plot draws the system and flat plans alone, not " +
                             quoted(analysis::planName(*unplotted)) +
                             ": leave it out of --plan, or leave out --plot");
        }
    }
    if (options.randomSpins) {
        throw UsageError("--random takes no count with --sessions: each session draws --spins");
    }
    // FILEs and --random are mixed freely outside a study, where the draws follow the files. Here
    // each session needs a single source of spins.
    if (options.random && !options.files.empty()) {
        throw UsageError(
            "--random does not go with FILEs under --sessions: the sessions play "
            "either random spins or the FILEs' spins");
    }
    if (options.stride && options.random) {
        throw UsageError("--stride needs permanence files: random sessions draw their own spins");
    }
    if (options.summary) {
        throw UsageError(
            "--summary does not go with --sessions: the study's rows hold its figures");
    }
}

// --stats counts the spins alone: the options of a system's table, and the other kinds of run,
// mean nothing to it; its own options need it, and each needs a table that shows it.
void checkStats(const ReplayOptions& options, const Given& given) {
    // These three are tested by `given`, in the same way for a single value as for the list of
    // biases.
    if (!options.stats) {
        for (const auto& [option, name] :
             {std::pair{Option::SECTOR, "--sector"}, std::pair{Option::REPLICATES, "--replicates"},
              std::pair{Option::BIAS, "--bias"}}) {
            if (given[static_cast<std::size_t>(option)])
                throw UsageError(std::string(name) + " needs --stats");
        }
        return;
    }
    for (const OptionEntry& other : optionTable()) {
        // The list names what is refused, so a new option is accepted with --stats until it is
        // added here. `given` is needed because "--chances=rn" leaves the same value as no option
        // at all.
        switch (other.option) {
            case Option::SWEEP:
            case Option::SESSIONS:
            case Option::SUMMARY:
            case Option::PROGRESSION:
            case Option::RID:
            case Option::CHANCES:
            case Option::STOP_LOSS:
            case Option::STOP_WIN:
            case Option::TABLE_MAX:
            case Option::RESET_WHEN_FULL:
                if (given[static_cast<std::size_t>(other.option)]) {
                    throw UsageError(std::string(other.name) +
                                     " does not go with --stats: the statistics are of the "
                                     "spins alone, under no system or setting");
                }
                break;
            default:
                break;
        }
    }
    // From here on --markdown implies all four tables, so the checks below may suggest it as a way
    // to get any one of them.
    if (options.markdown && *options.stats != StatsTable::ALL) {
        throw UsageError("--markdown writes every table of --stats: give --stats without a name");
    }
    const char* const testsTable = " needs the tests table: --stats, --stats=tests or --markdown";
    if (options.replicates && !statsShowsTests(options))
        throw UsageError(std::string("--replicates") + testsTable);
    if (options.jobs && !statsShowsTests(options))
        throw UsageError(std::string("--jobs with --stats") + testsTable);
    // The plot marks the hottest sector as well, so "--stats=groups --sector=5 --plot=a.svg"
    // passes, and the same line without --plot is refused.
    if (options.sector && !statsShowsTests(options) && !options.plotPath) {
        throw UsageError(
            "--sector needs the tests table or the plot: --stats, --stats=tests, --markdown or "
            "--plot");
    }
    if (!options.biases.empty() && !statsShowsPower(options))
        throw UsageError("--bias needs the power table: --stats, --stats=power or --markdown");
    // A seed must have something to feed: the random draws or the replicates of the tests.
    // "--stats=runs --random=100 --seed=1" passes, but with a FILE in place of --random the seed
    // would change nothing.
    if (options.seed && !options.random && !statsShowsTests(options)) {
        throw UsageError(
            "--seed with --stats needs --random or the tests table: --stats, --stats=tests or "
            "--markdown");
    }
    // With --plot even the power table's run reads spins, for the chart, and then FILEs and
    // --random are welcome.
    if (!statsReadsSpins(options) && (!options.files.empty() || options.random)) {
        throw UsageError(
            "--stats=power reads no spins: the power table is of the test alone; give no FILE "
            "or --random");
    }
}

bool isGiven(const Given& given, Option option) {
    return given[static_cast<std::size_t>(option)];
}

// --history and --archive-import are runs of their own: every option past `allowed` means
// nothing to them.
void checkAlone(const Given& given, std::string_view run, std::initializer_list<Option> allowed) {
    // Names what is allowed, the reverse of the list in checkStats: a new option is refused by
    // these runs until someone adds it. FILEs are not options, so each caller checks them itself.
    // --help and --version do not get this far, as the parser returns on them at once.
    for (const OptionEntry& other : optionTable()) {
        if (!isGiven(given, other.option) ||
            std::ranges::find(allowed, other.option) != allowed.end())
            continue;
        throw UsageError(std::string(other.name) + " does not go with " + std::string(run));
    }
}

// The archive's options: each needs the run that reads or writes the archive.
void checkArchive(const ReplayOptions& options, const Given& given) {
    // Comes before the other rules, so that a user of such a build is told the real reason, not
    // sent to add one more archive option. Past this block none of the five was given, and the
    // checks below find nothing to refuse.
    if (!VELTRIX_HAS_ARCHIVE) {
        for (const OptionEntry& entry : optionTable()) {
            switch (entry.option) {
                case Option::HISTORY:
                case Option::ARCHIVE_IMPORT:
                case Option::WHEEL:
                case Option::PLAYED:
                case Option::ARCHIVE:
                    if (isGiven(given, entry.option)) {
                        throw UsageError(std::string(entry.name) +
                                         ": this build of veltrix-replay has no archive");
                    }
                    break;
                default:
                    break;
            }
        }
    }
    // --archive has two roles: beside --history or --archive-import it just tells where the
    // archive is, but with --stats it changes where the spins come from.
    const bool statsOfArchive = options.stats && options.archive;
    if (options.history) {
        // This also settles --history together with --archive-import: the latter is not in the
        // list, so the line is refused here before the import's own checks.
        checkAlone(given, "--history", {Option::HISTORY, Option::ARCHIVE, Option::MARKDOWN});
        if (!options.files.empty() || options.random)
            throw UsageError("--history reads the archive alone: give no FILE");
    }
    if (options.archiveImport) {
        // --column is allowed because an import reads its FILEs as tables too. --markdown is not,
        // since it has no meaning for an import.
        checkAlone(given, "--archive-import",
                   {Option::ARCHIVE_IMPORT, Option::ARCHIVE, Option::WHEEL, Option::PLAYED,
                    Option::COLUMN});
        if (options.files.empty()) throw UsageError("--archive-import needs the FILEs to add");
        // "-" stands for standard input among the FILEs, so it has to be looked for by name; the
        // test for an empty list does not catch it.
        if (std::ranges::find(options.files, "-") != options.files.end()) {
            throw UsageError(
                "--archive-import adds files, not standard input: a file's modification time "
                "dates it");
        }
    }
    if (options.archive && !options.history && !options.archiveImport && !options.stats)
        throw UsageError("--archive needs --history, --archive-import or --stats");
    if (options.played && !options.archiveImport)
        throw UsageError("--played needs --archive-import");
    if (options.wheel && !options.archiveImport && !statsOfArchive)
        throw UsageError("--wheel needs --archive-import or --stats --archive");
    if (statsOfArchive) {
        if (!options.files.empty())
            throw UsageError("--stats --archive reads the archive's spins: give no FILE");
        if (options.random) throw UsageError("--random does not go with --stats --archive");
        // False just for --stats=power without --plot, where an archive would be opened for
        // nothing.
        if (!statsReadsSpins(options)) {
            throw UsageError(
                "--stats=power reads no spins: the power table is of the test alone; leave out "
                "--archive");
        }
    }
}

void checkCombinations(const ReplayOptions& options, const Given& given) {
    // This has to run first: the early return below is right only because checkArchive has already
    // refused every option foreign to --history and --archive-import.
    checkArchive(options, given);
    // Their own runs: checkArchive allowed nothing else.
    if (options.history || options.archiveImport) return;
    checkStats(options, given);
    checkStudy(options, given);
    // A study with FILEs plays given spins, so a seed is refused there as well; --sessions with
    // --random passes.
    if (options.seed && !options.random && !options.stats)
        throw UsageError("--seed needs --random or --stats");
    if (options.jobs && !options.sweep && !options.sessions && !options.stats)
        throw UsageError("--jobs needs --sweep, --sessions or --stats");
    if (options.markdown && !options.sweep && !options.sessions && !options.stats)
        throw UsageError("--markdown needs --sweep, --sessions, --stats or --history");
    if (options.sweep && options.summary) {
        throw UsageError("--summary does not go with --sweep: the sweep's rows hold its figures");
    }
    // The stored progression has a default, so its value cannot show that it was typed. --rid has
    // no such rule, as it narrows the sweep.
    if (options.sweep && given[static_cast<std::size_t>(Option::PROGRESSION)]) {
        throw UsageError(
            "--progression does not go with --sweep: narrow it with --sweep=imbattibile or "
            "--sweep=martingala");
    }
}

}  // namespace

// Reads from left to right and stops at the first error, so the message is about the earliest bad
// argument; rules between options come after that. Texts are copied into the result, which does
// not depend on `arguments` afterwards.
ReplayOptions parseReplayOptions(const std::vector<std::string_view>& arguments) {
    ReplayOptions options;
    bool onlyFiles = false;
    Given given{};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" is a FILE, and so is an empty argument. After "--" everything is, even a
        // second "--" or a name like "--seed".
        if (onlyFiles || argument == "-" || !argument.starts_with('-')) {
            options.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        // Splits at the first '=', so a value may hold more of them: "--wheel=a=b" has the label
        // "a=b". Without one, `equals` is npos and the name is the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionEntry* known = findOption(name);
        if (known == nullptr) throw UsageError("unknown option " + quoted(name));

        // Stays empty when no value was given, which differs from "--option=", where it is present
        // and empty. The OPTIONAL options depend on that difference.
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            if (known->takes == Takes::NOTHING)
                throw UsageError(std::string(name) + " takes no value");
            value = argument.substr(equals + 1);
        } else if (known->takes == Takes::VALUE) {
            if (i + 1 == arguments.size()) throw UsageError(std::string(name) + " needs a value");
            // The next argument is taken whatever it looks like, so "--seed --stats" makes
            // "--stats" the seed, and the number check then refuses it. The increment keeps the
            // loop from reading it again.
            value = arguments[++i];
        } else if (known->takes == Takes::COUNT && i + 1 < arguments.size() &&
                   allDigits(arguments[i + 1])) {
            // "--random 500" takes the count, while "--random spins.txt" leaves the FILE for the
            // next round. A FILE named in digits alone cannot directly follow --random.
            value = arguments[++i];
        }
        // A second value would silently win over the first: --bias alone adds rows.
        if (given[static_cast<std::size_t>(known->option)] && known->option != Option::BIAS)
            throw UsageError(std::string(name) + " is given twice; give it once");
        // Set for every option, --bias included, because the checks at the end read this array for
        // options whose stored value looks like the default.
        given[static_cast<std::size_t>(known->option)] = true;
        apply(options, known->option, name, value);
        // --help and --version win over what follows: later arguments are not read and no
        // combination is checked. An error in an earlier argument has already been thrown.
        if (options.action != ReplayOptions::Action::RUN) return options;
    }
    checkCombinations(options, given);
    return options;
}

// The order made here is imbattibile first, then martingala, each with the track bar rising. With
// 13 track bars a full sweep has 26 settings; --rid=5 leaves 2, and --sweep=martingala with it
// leaves 1. Without --sweep the list is empty.
std::vector<SweepSetting> sweepSettings(const ReplayOptions& options) {
    std::vector<SweepSetting> settings;
    if (!options.sweep) return settings;
    for (Progression progression : {Progression::IMBATTIBILE, Progression::MARTINGALA}) {
        if (options.sweepProgression && *options.sweepProgression != progression) continue;
        for (std::int32_t rid = Engine::RID_MIN; rid <= Engine::RID_MAX; ++rid) {
            if (!options.rid || *options.rid == rid) settings.push_back({progression, rid});
        }
    }
    return settings;
}

// `rid` is a parameter, not read from the options, so that a caller can ask for a setting of its
// own. Without one, the track bar is that of the progression.
TableSettings tableSettings(const ReplayOptions& options, Progression progression,
                            std::optional<std::int32_t> rid) {
    TableSettings settings;
    settings.rid = rid.value_or(Engine::ridOf(progression));
    settings.chances = options.chances;
    settings.stopLoss = options.stopLoss;
    settings.stopWin = options.stopWin;
    settings.tableMax = options.tableMax;
    return settings;
}

// --rid is deliberately absent from these table settings, as it has already narrowed the list of
// sweepSettings. The three values are matched to the plan's fields by position, so their order
// must follow its declaration.
analysis::SweepPlan sweepPlan(const ReplayOptions& options) {
    return {tableSettings(options, Progression::MARTINGALA, std::nullopt),
            options.resetWhenFull ? Table::WhenFull::RESET : Table::WhenFull::REFUSE,
            options.plotPath.has_value()};
}

// False without --stats, so callers need not test for it first. The same holds for the two
// functions below.
bool statsShowsTests(const ReplayOptions& options) {
    return options.stats && (*options.stats == StatsTable::ALL ||
                             *options.stats == StatsTable::TESTS || options.markdown);
}

bool statsShowsPower(const ReplayOptions& options) {
    return options.stats && (*options.stats == StatsTable::ALL ||
                             *options.stats == StatsTable::POWER || options.markdown);
}

// The power table comes from the test alone; any other table, or a plot beside it, needs the
// wheel's spins.
bool statsReadsSpins(const ReplayOptions& options) {
    return options.stats && (*options.stats != StatsTable::POWER || options.plotPath);
}

// Takes the missing values from a default SessionRules, so the defaults have one home. "--goal=0"
// is a given value and is kept, meaning no goal, not replaced by the default.
analysis::SessionRules sessionRules(const ReplayOptions& options) {
    const analysis::SessionRules defaults;
    return {options.bankroll.value_or(defaults.bankroll), options.goal.value_or(defaults.goal),
            options.sessionSpins.value_or(defaults.spins)};
}

std::vector<std::string> replayInputs(const ReplayOptions& options) {
    // The archive's runs read it, not standard input.
    if (options.history || (options.stats && options.archive)) return {};
    // Standard input is the fallback when nothing else supplies spins. With --random and no FILE
    // the list returned below is empty, and the draws are the whole input.
    if (options.files.empty() && !options.random) return {"-"};
    return options.files;
}

std::string_view replayHelp() {
    // Built at the first call and kept until the program ends. The function returns a view, which
    // would dangle if this were an ordinary local string.
    static const std::string help =
        std::string(HELP_BEFORE) + optionsHelp() + std::string(HELP_AFTER);
    return help;
}
std::string_view replayUsageHint() {
    return USAGE_HINT;
}

}  // namespace veltrix::replay
