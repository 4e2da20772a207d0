/*
 * Holds the option rows as a compile-time array and offers three readings of it: the whole array,
 * one row by name, and the text of the help. The parser goes from a typed name to its row by
 * findOption and takes from it the enum value and the kind of value to expect, while optionsHelp
 * walks the same rows in the order they are written. A compile-time check ties the rows to the
 * enum. Nothing here changes at run time, so the functions share no mutable state and may be
 * called in any order.
 */
#include "replay_option_table.h"

namespace veltrix::replay {

namespace {

// The column the help's lines start in.
constexpr std::size_t HELP_COLUMN = 24;

// The rows stand in the help's order, which is not the enum's: PLOT is enumerator 8 but sits in
// row 10, after --reset-when-full and --summary. So a row must be found by searching, never by
// using an Option as the index. Each help text needs at least one line and no '\n' at its end, as
// optionsHelp writes the last line break itself.
constexpr std::array<OptionEntry, OPTION_COUNT> OPTIONS{{
    {"--progression", Option::PROGRESSION, Takes::VALUE, "=imbattibile|martingala",
     "progression before the first event (martingala)"},
    {"--rid", Option::RID, Takes::VALUE, "=N",
     "track bar before the first event, 1..13 (that of the progression)"},
    {"--chances", Option::CHANCES, Takes::VALUE, "=LIST",
     "chance switches, comma list of rn, pm, eo; empty for none (rn)"},
    {"--stop-loss", Option::STOP_LOSS, Takes::VALUE, "=L", "stop-loss limit, 0..100; 0 is off (0)"},
    {"--stop-win", Option::STOP_WIN, Takes::VALUE, "=W", "stop-win limit, 0..100; 0 is off (0)"},
    {"--table-max", Option::TABLE_MAX, Takes::VALUE, "=N",
     "largest stake advised, 1..1073741824 (1073741824)"},
    {"--random", Option::RANDOM, Takes::COUNT, "=N",
     "draw N spins 0..36 after the FILEs (instead of standard input\n"
     "when there is no FILE); with --sessions, --random alone"},
    {"--seed", Option::SEED, Takes::VALUE, "=S",
     "seed of --random and of the replicates of --stats,\n"
     "0..18446744073709551615; without it the seed comes from\n"
     "the clock and is printed on standard error"},
    {"--reset-when-full", Option::RESET_WHEN_FULL, Takes::NOTHING, "",
     "apply RESET when the 9998-spin carnet is full, and go on"},
    {"--summary", Option::SUMMARY, Takes::NOTHING, "",
     "print a summary per chance pair on standard error at the end"},
    {"--plot", Option::PLOT, Takes::VALUE, "=FILE.svg",
     "write a chart of the balances and banked gains (not over an\n"
     "input, standard output or standard error, nor into a FIFO;\n"
     "a link stays and its target is written; a device is\n"
     "written in place)"},
    {"--sweep", Option::SWEEP, Takes::OPTIONAL, "[=imbattibile|martingala]",
     "instead of the carnet, one CSV row per setting (progression\n"
     "and rid 1..13; --rid narrows it) and pair, and a total row:\n"
     "progression,rid,pair,spins,bets,won,lost,zeros_on_bet,\n"
     "turnover,net,net_pct,lowest_balance,largest_stake,\n"
     "banked_all_cycles,stop_loss_alerts,stop_win_alerts\n"
     "(net_pct is empty when nothing was staked); no alerts are\n"
     "printed; --plot draws the net result of the best, median and\n"
     "worst setting; not with --progression or --summary"},
    {"--sessions", Option::SESSIONS, Takes::VALUE, "=S",
     "instead of the carnet, a study of S whole sessions, 1..10^8,\n"
     "each ended by ruin, goal or time, under stake plans on\n"
     "the same spins (--plan): system (the advised stakes) and\n"
     "flat (one unit on each advised side) unless told; one CSV\n"
     "row per setting and plan:\n"
     "progression,rid,plan,sessions,goal,ruin,time,p_goal,\n"
     "p_goal_low,p_goal_high,p_ruin,p_ruin_low,p_ruin_high,\n"
     "mean_net,mean_net_low,mean_net_high,net_p05,net_median,\n"
     "net_p95,mean_spins,mean_turnover,net_pct,mean_drawdown,\n"
     "drawdown_p95,largest_stake,law_mean_net\n"
     "(95 % intervals; nearest-rank percentiles; law_mean_net is\n"
     "-mean_turnover/37, the mean by the law of the game: where\n"
     "the interval lies above it, --markdown says so); with --random\n"
     "(no count) each session draws its own spins from a stream\n"
     "of the seed and its number; with FILEs session k plays\n"
     "spins k*N+1..k*N+N of them, S at most the whole windows;\n"
     "--plot draws the histogram of final net results and the\n"
     "outcome shares, or under --sweep the shares of every setting"},
    {"--bankroll", Option::BANKROLL, Takes::VALUE, "=B",
     "with --sessions: units brought to each session,\n"
     "1..1099511627776 (100); ruin is a spin whose stakes are more\n"
     "than the money left"},
    {"--goal", Option::GOAL, Takes::VALUE, "=G",
     "with --sessions: net result that ends a session,\n"
     "0..1099511627776; 0 is no goal (20)"},
    {"--spins", Option::SPINS, Takes::VALUE, "=N",
     "with --sessions: spins of a session at most, 1..1000000 (200)"},
    {"--stride", Option::STRIDE, Takes::VALUE, "=K",
     "with --sessions and FILEs: a session starts every K spins (N)"},
    {"--plan", Option::PLAN, Takes::VALUE, "=LIST",
     "with --sessions: the stake plans, comma list in the order of\n"
     "the rows, each once, of system, flat, martingale, dalembert,\n"
     "fibonacci, labouchere, paroli, oscar, 1326 (system,flat); the\n"
     "named progressions stake on the sides the system advises;\n"
     "under --sweep each of them is printed once, with the first\n"
     "setting, as the sides advised do not depend on the stakes;\n"
     "with --plot, system, flat or both, which it draws"},
    {"--stats", Option::STATS, Takes::OPTIONAL, "[=groups|tests|runs|power]",
     "instead of the carnet, statistics of the wheel over the\n"
     "FILEs' spins in order (their other words are read and\n"
     "change nothing) and the --random draws, at any length;\n"
     "one CSV table, or without a name all four, each under\n"
     "its header, an empty line between them:\n"
     "groups: table,name,hits,expected,z,absence,\n"
     "longest_absence (numbers 0..36, dozens, columns, sides)\n"
     "tests: test,spins,statistic,df,p,p_bonferroni,p_family\n"
     "(chi-squares, the hottest number and sector, runs tests,\n"
     "runs: pair,length,observed,expected\n"
     "and last the family-wise p of the verdict: family)\n"
     "power: pocket_odds,alpha,power,spins_needed,test,\n"
     "method (alone, it reads no spins);\n"
     "--plot draws the hits in wheel order with the hottest\n"
     "sector; not with the table settings, --sweep, --sessions,\n"
     "--summary or --reset-when-full"},
    {"--sector", Option::SECTOR, Takes::VALUE, "=W",
     "with --stats: pockets of the hottest sector, 1..18 (9)"},
    {"--replicates", Option::REPLICATES, Takes::VALUE, "=R",
     "with --stats: fair wheels simulated for p_family,\n"
     "100..10000000 (10000), drawn from --seed"},
    {"--bias", Option::BIAS, Takes::VALUE, "=B",
     "with --stats: a row of the power table, for one pocket\n"
     "coming 1 time in B, 2..1000 but not 37; may be given\n"
     "again for more rows (30)"},
    {"--column", Option::COLUMN, Takes::VALUE, "=NAME|N",
     "the column of spins of every FILE, a table: its header's\n"
     "name or its number from 1"},
    {"--jobs", Option::JOBS, Takes::VALUE, "=N",
     "with --sweep, --sessions or --stats: N threads, 1..256\n"
     "(all cores)"},
    {"--markdown", Option::MARKDOWN, Takes::NOTHING, "",
     "with --sweep: a Markdown table of the total rows, best total\n"
     "net result first, instead of the CSV; with --sessions the\n"
     "study's table in Markdown; with --stats the four tables\n"
     "and the verdict as one report; with --history the statement\n"
     "as a report that says what its figures mean"},
    {"--history", Option::HISTORY, Takes::OPTIONAL, "[=sessions|weeks|months]",
     "instead of the carnet, the statement of the sessions played\n"
     "that the archive holds, as CSV: one row per session, newest\n"
     "first, or the totals per ISO week (Monday first) or month\n"
     "of local time, by each session's start:\n"
     "session,started,ended,wheel,spins,bets,turnover,net,\n"
     "largest_stake,law_mean_net,law_sd,luck_z, or\n"
     "period,sessions,spins,bets,turnover,net,law_mean_net,\n"
     "law_sd,luck_z (spins entered; every figure as if every\n"
     "advised bet was placed; law_mean_net and law_sd what a fair\n"
     "wheel gives on those bets; luck_z empty without a bet)"},
    {"--archive-import", Option::ARCHIVE_IMPORT, Takes::NOTHING, "",
     "add each FILE to the archive, once: a record of a wheel's\n"
     "spins, which count in its statistics, or with --played one\n"
     "of the player's sessions, replayed for its figures, dated by\n"
     "the file's modification time; a file already there is\n"
     "refused, and the others still added"},
    {"--wheel", Option::WHEEL, Takes::VALUE, "=LABEL",
     "with --archive-import or --stats --archive: the wheel's label\n"
     "(unnamed wheel)"},
    {"--played", Option::PLAYED, Takes::NOTHING, "",
     "with --archive-import: the FILEs are sessions the player\n"
     "played, not a wheel's record"},
    {"--archive", Option::ARCHIVE, Takes::OPTIONAL, "[=PATH]",
     "the archive of --history and --archive-import: PATH, or\n"
     "alone $XDG_DATA_HOME/veltrix/archive.sqlite\n"
     "(~/.local/share/veltrix/archive.sqlite); with --stats, the\n"
     "statistics of the archive's spins of --wheel instead of\n"
     "FILEs: the entered spins of its sessions and its records;\n"
     "reading never creates an archive"},
    {"--help", Option::HELP, Takes::NOTHING, "", "print this help and exit"},
    {"--version", Option::VERSION, Takes::NOTHING, "", "print the version and exit"},
}};

// Each option once, so the table and the enum cannot drift apart.
constexpr bool eachOptionOnce() {
    // One flag per option, indexed by the enum's value. The braces start them all at false, which
    // the duplicate test below relies on.
    std::array<bool, OPTION_COUNT> seen{};
    for (const OptionEntry& entry : OPTIONS) {
        // The enumerators have no explicit values, so they run from 0 without gaps and each fits
        // the array as long as VERSION stays last, since OPTION_COUNT is taken from it.
        const auto at = static_cast<std::size_t>(entry.option);
        // A forgotten row is caught here too: the array's unfilled entries are zeroed, and a
        // zeroed Option is PROGRESSION, which the first row has already marked as seen.
        if (seen[at]) return false;
        seen[at] = true;
    }
    // There are as many rows as options, so when no option comes twice none can be missing. That
    // is why no second pass over `seen` looks for a false.
    return true;
}
// A bad table stops the build instead of failing at run time. A new enumerator therefore needs its
// row in the same change.
static_assert(eachOptionOnce(), "every option has one row of the table");

}  // namespace

// For callers that walk every row, such as the parser's checks of which options go together: they
// take an option's printed name from its row, so their messages spell it as the help does.
const std::array<OptionEntry, OPTION_COUNT>& optionTable() {
    // The array has static storage, so the reference stays good for the whole run, and so do the
    // string views in it, which point at literals.
    return OPTIONS;
}

// The match is exact: case counts, and a shortened name is not completed, so "--ri" does not find
// "--rid". The caller must cut off "=value" first, because the rows hold the bare name.
const OptionEntry* findOption(std::string_view name) {
    for (const OptionEntry& entry : OPTIONS)
        if (entry.name == name) return &entry;
    // An unknown name is an ordinary answer here, not an error; the parser turns it into its own
    // message.
    return nullptr;
}

// Builds the block row by row: the name with its argument on the left, then each help line
// starting at HELP_COLUMN. The text is built anew at each call, so a caller that needs it often
// should keep it.
std::string optionsHelp() {
    std::string text = "Options:\n";
    for (const OptionEntry& entry : OPTIONS) {
        // `left` is kept apart from `text` because its length decides the padding. "  --rid=N" has
        // 9 characters, so 15 blanks bring its help to column 24.
        std::string left = "  ";
        left += entry.name;
        left += entry.argument;
        text += left;
        // Two blanks at least between the name and its first line.
        if (left.size() + 2 > HELP_COLUMN) {
            // At most 22 characters leave room beside the help. "  --reset-when-full" has 19 and
            // stays, with 5 blanks after it; "  --progression=imbattibile|martingala" has 38 and
            // gets a line of its own.
            text += '\n';
            // With `left` empty the first help line is padded by the full 24 blanks, like those
            // after it. Left as it was, a length above 24 would make the unsigned subtraction
            // below wrap round to a huge count.
            left.clear();
        }
        // A view that shrinks from the front as its lines are written; the table's own text is
        // untouched.
        std::string_view lines = entry.help;
        bool first = true;
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            // The name already fills part of the first line, so that line gets just the rest of
            // the column.
            text.append(first ? HELP_COLUMN - left.size() : HELP_COLUMN, ' ');
            // On the last line `end` is npos, and substr then takes all that remains.
            text += lines.substr(0, end);
            text += '\n';
            first = false;
            // The last line needs its own case: npos + 1 wraps to 0, so substr would give the same
            // line back and the loop would not end.
            lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
        }
    }
    return text;
}

}  // namespace veltrix::replay
