// veltrix-replay's archive driven as a user drives it, on archives of a test's own folder:
// played sessions imported and their statement by session, week and month (figures counted by
// hand off the carnet the tool prints), the Markdown report, a file imported twice, the
// statistics of a wheel kept in the archive against those of the same spins in a plain file,
// the default archive, a missing one, and the refusals.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "named_cases.h"
#include "tool_process.h"

namespace veltrix::replay::testing {
namespace {

namespace fs = std::filesystem;

// The tool inherits the test's environment: its local times are Rome's, with its daylight
// saving time, and its default archive is in a folder of the test's own.
class ScopedEnv {
  public:
    // Sets the variable for the object's lifetime. The old value is copied before setenv(), which
    // may invalidate the pointer getenv() returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again rather than left empty, since a program
    // can tell the two apart.
    ~ScopedEnv() {
        if (before_)
            setenv(name_, before_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps while the first object still needs
    // its value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> before_;
};

// gtest builds a new fixture for each test, so every test starts with its own folder and no
// archive in it; the first import makes the archive.
class ArchiveTool : public ::testing::Test {
  protected:
    // A file of `text` in the test's folder, last written at `seconds` since 1970.
    std::string file(const std::string& name, const std::string& text, std::int64_t seconds) {
        const std::string path = folder_.path() + "/" + name;
        // The temporary stream closes at the end of this statement. That must come before the time
        // is set below, or the late write would put the current time back on the file.
        std::ofstream(path) << text;
        // The import dates a session by its file's modification time, so this is what places it in
        // a week and a month. The file clock may count from another epoch than 1970, hence the
        // conversion.
        fs::last_write_time(path, std::chrono::file_clock::from_sys(
                                      std::chrono::sys_seconds(std::chrono::seconds(seconds))));
        return path;
    }
    std::string archiveOption() const { return "--archive=" + archive(); }
    std::string archive() const { return folder_.path() + "/archive.sqlite"; }

    TempDir folder_;
    // Set before a test's body runs and put back after it. The expected offsets of +01:00 and the
    // periods of the statement hold only in this zone.
    ScopedEnv zone_{"TZ", "Europe/Rome"};
};

// Red from the second spin: the carnet advises black from spin 2 and doubles on every loss
// (1, 2, 4 and 8 on spins 3 to 6, the zero on spin 5 losing 4), then advises nothing: 4 bets,
// turnover 15, net -15. The law: mean -15/37, variance (1 + 4 + 16 + 64) * 1368/1369.
const std::string RED_RUN = "1 3 5 7 0 9 12 2 14\n";
// The same with spin 4 drawn by RND: its bet of 2 does not count, and it is not entered.
const std::string RED_RUN_DRAWN = "1 3 5 rnd 7 0 9 12 2 14\n";
// A Thursday, so ISO week 53 still belongs to 2026; the moment is 22:30 UTC.
constexpr std::int64_t NEW_YEARS_EVE = 1798756200;  // 2026-12-31 23:30 in Rome, 2026-W53
// In UTC this is still Sunday 3 January, 23:30, in week 2026-W53. The two sessions fall into
// different weeks only if the tool groups them by local time.
constexpr std::int64_t MONDAY_AFTER = 1799019000;   // 2027-01-04 00:30 in Rome, 2027-W01

TEST_F(ArchiveTool, PlayedSessionsMakeTheStatementBySessionWeekAndMonth) {
    const std::string eve = file("eve.txt", RED_RUN, NEW_YEARS_EVE);
    const std::string monday = file("monday.txt", RED_RUN_DRAWN, MONDAY_AFTER);
    // The order of the files gives the session numbers, eve 1 and monday 2. The wheel's label
    // holds a comma on purpose, so that the CSV below has to quote it.
    const ToolRun imported = runTool(
        {"--archive-import", "--played", "--wheel=Sanremo, T2", archiveOption(), eve, monday});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The second session loses 1 + 4 + 8 = 13 on 3 bets: the 2 staked on the drawn spin is left
    // out, yet the progression goes on to 4 as if it had been lost.
    EXPECT_EQ(imported.out, eve +
                                ": added as session 1, played on 'Sanremo, T2': 9 spins entered, " +
                                "4 bets, net -15\n" + monday +
                                ": added as session 2, played on 'Sanremo, T2': 8 spins entered, " +
                                "3 bets, net -13\n");

    // An option of the tool and the whole CSV it must print, compared to the last character.
    struct Statement {
        std::string option;
        std::string csv;
    };
    // The newest comes first. A session's start and end are both its file's time. Each week and
    // month holds one session, so its figures repeat that session's: for the second, mean -13/37 =
    // -0.3514, sd = sqrt(81 * 1368/1369) = 8.9967 and z = (-13 + 0.3514) / 8.9967 = -1.4059.
    const Statement statements[] = {
        {"--history",
         "session,started,ended,wheel,spins,bets,turnover,net,largest_stake,law_mean_net,law_sd,"
         "luck_z\n"
         "2,2027-01-04T00:30:00+01:00,2027-01-04T00:30:00+01:00,\"Sanremo, T2\",8,3,13,-13,8,"
         "-0.3514,8.9967,-1.4059\n"
         "1,2026-12-31T23:30:00+01:00,2026-12-31T23:30:00+01:00,\"Sanremo, T2\",9,4,15,-15,8,"
         "-0.4054,9.2162,-1.5836\n"},
        {"--history=weeks",
         "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z\n"
         "2027-W01,1,8,3,13,-13,-0.3514,8.9967,-1.4059\n"
         "2026-W53,1,9,4,15,-15,-0.4054,9.2162,-1.5836\n"},
        {"--history=months",
         "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z\n"
         "2027-01,1,8,3,13,-13,-0.3514,8.9967,-1.4059\n"
         "2026-12,1,9,4,15,-15,-0.4054,9.2162,-1.5836\n"},
    };
    for (const Statement& statement : statements) {
        const ToolRun run = runTool({statement.option, archiveOption()});
        EXPECT_EQ(run.status, 0) << statement.option << ": " << run.err;
        EXPECT_EQ(run.out, statement.csv) << statement.option;
        // A statement that succeeds must leave standard error empty too.
        EXPECT_EQ(run.err, "") << statement.option;
    }

    // The Markdown form adds a total row. Counts, turnover and net are sums, but the spread is
    // not: the variances add, giving 12.8794 and not 9.2162 + 8.9967.
    const ToolRun report = runTool({"--history=weeks", "--markdown", archiveOption()});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_TRUE(report.out.starts_with("# VELTRIX statement\n")) << report.out;
    EXPECT_NE(report.out.find("| 2026-W53 | 1 | 9 | 4 | 15 | -15 | -0.4054 | 9.2162 | -1.5836 |"),
              std::string::npos)
        << report.out;
    // sd = sqrt((85 + 81) * 1368 / 1369), z = (-28 + 28/37) / sd
    EXPECT_NE(
        report.out.find("| **total** | 2 | 17 | 7 | 28 | -28 | -0.7568 | 12.8794 | -2.1153 |"),
        std::string::npos)
        << report.out;
    EXPECT_NE(report.out.find("as if every advised bet was placed"), std::string::npos);
}

TEST_F(ArchiveTool, AFileImportedTwiceIsRefusedByNameAndTheOthersAreAdded) {
    const std::string first = file("first.txt", RED_RUN, NEW_YEARS_EVE);
    // Imported without --played, so it enters the archive as a record, and without --wheel, so its
    // wheel is the 'unnamed wheel' of the messages below.
    ASSERT_EQ(runTool({"--archive-import", archiveOption(), first}).status, 0);
    // The same bytes under another name, a file read wrong, and a new one.
    const std::string again = file("again.txt", RED_RUN, MONDAY_AFTER);
    // The bad entry stands on the second line, which the error must name after the path as ":2: ".
    const std::string bad = file("bad.txt", "1 2\n3 x\n", MONDAY_AFTER);
    const std::string fresh = file("fresh.txt", "4 5 6\n", MONDAY_AFTER);
    const ToolRun run =
        runTool({"--archive-import", "--played", archiveOption(), first, again, bad, fresh});
    // One refused file is enough for status 1, although the fresh file is still added. It becomes
    // session 2, so the refused files used up no number.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, fresh +
                           ": added as session 2, played on 'unnamed wheel': 3 spins "
                           "entered, 0 bets, net 0\n");
    // One line for each refused file, in the order of the arguments.
    const std::vector<std::string> lines = linesOf(run.err);
    ASSERT_EQ(lines.size(), 3u) << run.err;
    // `again` has another name and another time than `first`, so a file is known by its content.
    // Both refusals point to session 1; only the start of the line is compared.
    for (const auto& [line, path] : {std::pair{lines[0], first}, std::pair{lines[1], again}}) {
        EXPECT_TRUE(line.starts_with("veltrix-replay: " + path +
                                     ": not added: already in the archive as session 1 "
                                     "(wheel 'unnamed wheel'"))
            << line;
    }
    EXPECT_TRUE(lines[2].starts_with("veltrix-replay: " + bad + ":2: ")) << lines[2];
    // The record is no played session: the statement holds the fresh one alone.
    EXPECT_EQ(linesOf(runTool({"--history", archiveOption()}).out).size(), 2u);
}

// Spins of a fair-looking wheel, the same on every run.
std::string spinsText(std::size_t count) {
    std::string text;
    std::uint64_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The high bits are used because the low bits of such a generator repeat after short
        // periods; the remainder gives a number from 0 to 36. Lines hold 20 spins, so a count
        // divisible by 20 ends with a line break and text can be appended as a new line.
        text += std::to_string((state >> 33) % 37) + (i % 20 == 19 ? "\n" : " ");
    }
    return text;
}

TEST_F(ArchiveTool, StatsOfTheArchiveAreThoseOfTheSameSpinsInAFile) {
    // A record of the wheel, then a session played on it later whose drawn spin does not
    // count, and a record of another wheel that must stay out.
    const std::string record = spinsText(3000);
    // The record is dated before the played session and imported before it, so its spins come
    // first, as they do in the plain file.
    const std::string recordPath = file("record.txt", record, NEW_YEARS_EVE);
    const std::string playedPath = file("played.txt", RED_RUN_DRAWN, MONDAY_AFTER);
    const std::string otherPath = file("other.txt", spinsText(100) + "17\n", NEW_YEARS_EVE);
    ASSERT_EQ(runTool({"--archive-import", "--wheel=T1", archiveOption(), recordPath}).status, 0);
    ASSERT_EQ(
        runTool({"--archive-import", "--played", "--wheel=T1", archiveOption(), playedPath}).status,
        0);
    ASSERT_EQ(runTool({"--archive-import", "--wheel=T2", archiveOption(), otherPath}).status, 0);

    // The played session without its "rnd 7": the archive must leave out the drawn spin and keep
    // the other 8.
    const TextFile same(record + "1 3 5 0 9 12 2 14\n");
    // Both runs get the same seed and the same number of replicates; otherwise figures that rest
    // on random draws could differ and the outputs could not be compared as text.
    for (const std::vector<std::string>& shown :
         {std::vector<std::string>{"--stats", "--seed=7", "--replicates=200"},
          std::vector<std::string>{"--stats", "--markdown", "--seed=7", "--replicates=200"}}) {
        std::vector<std::string> ofArchive = shown;
        // Only the archive needs the wheel named, to keep the spins of T2 out; the plain file
        // holds nothing but those of T1.
        ofArchive.insert(ofArchive.end(), {archiveOption(), "--wheel=T1"});
        std::vector<std::string> ofFile = shown;
        ofFile.push_back(same.path());
        const ToolRun fromArchive = runTool(ofArchive);
        const ToolRun fromFile = runTool(ofFile);
        ASSERT_EQ(fromArchive.status, 0) << fromArchive.err;
        EXPECT_EQ(fromArchive.out, fromFile.out);
        EXPECT_EQ(fromArchive.err, fromFile.err);
    }
}

TEST_F(ArchiveTool, ArchiveAloneIsTheDefaultOneAndReadingNeverMakesOne) {
    // Moves the default archive into the test's folder until the end of the test, so that the
    // user's own is neither read nor written.
    const ScopedEnv data("XDG_DATA_HOME", folder_.path() + "/data");
    const std::string defaultArchive = folder_.path() + "/data/veltrix/archive.sqlite";
    const std::string missing = folder_.path() + "/none.sqlite";
    // The default archive is reached without --archive and with it bare, from --history and from
    // --stats; the third reading names a path of its own.
    for (const std::vector<std::string>& reading :
         {std::vector<std::string>{"--history"}, std::vector<std::string>{"--history", "--archive"},
          std::vector<std::string>{"--history=weeks", "--archive=" + missing},
          std::vector<std::string>{"--stats", "--seed=1", "--archive"}}) {
        const ToolRun run = runTool(reading);
        EXPECT_EQ(run.status, 1) << reading[0];
        // The option under test comes last in each list, so the last argument tells which path the
        // message must name.
        const std::string path =
            reading.back().starts_with("--archive=") ? missing : defaultArchive;
        EXPECT_EQ(run.err, "veltrix-replay: no archive at " + path + "\n") << reading[0];
        EXPECT_EQ(run.out, "");
    }
    // Checked after all the readings and before the import, which does make the default archive.
    EXPECT_FALSE(fs::exists(defaultArchive));
    EXPECT_FALSE(fs::exists(missing));

    const std::string eve = file("eve.txt", RED_RUN, NEW_YEARS_EVE);
    // The bare --archive does not take the argument after it as its path: eve is the file to
    // import, and a path is given only with "=". The import also has to make the folders above the
    // archive, as nothing here creates them.
    ASSERT_EQ(runTool({"--archive-import", "--played", "--archive", eve}).status, 0);
    // The reading that failed above now finds the session, so importing and reading agree on where
    // the default archive is.
    const ToolRun run = runTool({"--history=months", "--archive"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "period,sessions,spins,bets,turnover,net,law_mean_net,law_sd,luck_z\n"
              "2026-12,1,9,4,15,-15,-0.4054,9.2162,-1.5836\n");
}

struct ArchiveUsageCase {
    const char* name;
    std::vector<std::string> arguments;
    // What the tool must say about these arguments.
    std::string message;
};

VELTRIX_NAMED_CASES(ArchiveUsageErrors, ArchiveUsageCase);

TEST_P(ArchiveUsageErrors, PrintUsageAndExit2) {
    EXPECT_TRUE(refusedAsUsage(runTool(GetParam().arguments), GetParam().message));
}

// The cases cover a value that is not in the list, options that exclude each other, options
// lacking the one they depend on, and empty values. --wheel appears both without and with --stats,
// since --stats alone is not enough for it. Names must be unique and made of letters, digits and
// underscores, as gtest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    ArchiveTool, ArchiveUsageErrors,
    ::testing::Values(
        ArchiveUsageCase{"history_of_days",
                         {"--history=days"},
                         "--history: 'days' is not one of sessions, weeks, months"},
        ArchiveUsageCase{"history_of_a_file",
                         {"--history", "spins.txt"},
                         "--history reads the archive alone: give no FILE"},
        ArchiveUsageCase{
            "history_with_sweep", {"--history", "--sweep"}, "--sweep does not go with --history"},
        ArchiveUsageCase{
            "played_without_import", {"--played", "spins.txt"}, "--played needs --archive-import"},
        ArchiveUsageCase{"wheel_without_import",
                         {"--wheel=T1", "spins.txt"},
                         "--wheel needs --archive-import or --stats --archive"},
        ArchiveUsageCase{"wheel_with_stats_of_files",
                         {"--stats", "--wheel=T1", "spins.txt"},
                         "--wheel needs --archive-import or --stats --archive"},
        ArchiveUsageCase{
            "wheel_empty", {"--archive-import", "--wheel=", "spins.txt"}, "--wheel needs a label"},
        ArchiveUsageCase{"archive_alone",
                         {"--archive"},
                         "--archive needs --history, --archive-import or --stats"},
        ArchiveUsageCase{"archive_with_an_empty_path",
                         {"--history", "--archive="},
                         "--archive= needs a path; --archive alone is the default one"},
        ArchiveUsageCase{"import_without_files",
                         {"--archive-import"},
                         "--archive-import needs the FILEs to add"},
        ArchiveUsageCase{"import_of_standard_input",
                         {"--archive-import", "-"},
                         "--archive-import adds files, not standard input: a file's "
                         "modification time dates it"},
        ArchiveUsageCase{"import_with_a_seed",
                         {"--archive-import", "--seed=1", "spins.txt"},
                         "--seed does not go with --archive-import"},
        ArchiveUsageCase{"import_with_history",
                         {"--archive-import", "--history", "spins.txt"},
                         "--archive-import does not go with --history"},
        ArchiveUsageCase{"stats_of_the_archive_and_a_file",
                         {"--stats", "--archive", "spins.txt"},
                         "--stats --archive reads the archive's spins: give no FILE"},
        ArchiveUsageCase{"stats_of_the_archive_and_draws",
                         {"--stats", "--archive", "--random=5"},
                         "--random does not go with --stats --archive"},
        ArchiveUsageCase{"power_of_the_archive",
                         {"--stats=power", "--archive"},
                         "--stats=power reads no spins: the power table is of the test alone; "
                         "leave out --archive"}),
    veltrix::test::caseName);

}  // namespace
}  // namespace veltrix::replay::testing
