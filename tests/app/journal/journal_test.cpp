// The journal without the window: its words, its writer against a failing disk, the replay that
// must give back the very session that wrote it, and the locks that tell a running window's
// journal from one a crash left.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "carnet.h"
#include "journal/journal_files.h"
#include "journal/journal_text.h"
#include "journal/journal_writer.h"
#include "table.h"

namespace veltrix::window {
namespace {

namespace fs = std::filesystem;
using Kind = JournalEntry::Kind;

// A folder of its own under the system's temporary folder, removed with its contents.
class TempFolder {
  public:
    // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
    // buffer, and path_ is taken from the pattern after the call.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "veltrix-journal-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    // The error_code form of remove_all reports a failure without throwing, which a destructor
    // must not do.
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Gives the exact bytes of the file, and an empty string when it can't be opened, so a test that
// expects text also notices a missing file.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// ---- Words ------------------------------------------------------------------------------------

TEST(JournalText, EveryEntryReadsBackAsWritten) {
    // Every sort of entry, with the ends of its range where reading is most likely to slip: spins
    // 0 and 36, seeds 0 and UINT64_MAX, an id of INT64_MAX. The fields are kind, event, seed, and
    // a last number that is a time for ENTERED and an id for ARCHIVED.
    const std::vector<JournalEntry> entries = {
        {Kind::EVENT, {TableEvent::Kind::SPIN, 0}},
        {Kind::EVENT, {TableEvent::Kind::SPIN, 36}},
        {Kind::EVENT, {TableEvent::Kind::RESET, 0}},
        {Kind::EVENT, {TableEvent::Kind::IMBATTIBILE, 0}},
        {Kind::EVENT, {TableEvent::Kind::MARTINGALA, 0}},
        {Kind::EVENT, {TableEvent::Kind::RID, 13}},
        {Kind::EVENT, {TableEvent::Kind::CHANCES, 0}},
        {Kind::EVENT, {TableEvent::Kind::CHANCES, 5}},
        {Kind::EVENT, {TableEvent::Kind::STOP_LOSS, 100}},
        {Kind::EVENT, {TableEvent::Kind::STOP_WIN, 0}},
        {Kind::EVENT, {TableEvent::Kind::TABLE_MAX, 1 << 30}},
        {Kind::EVENT, {TableEvent::Kind::ALERT_ONCE, 1}},
        {Kind::UNDO},
        {Kind::REDO},
        {Kind::DRAW},
        {Kind::SEED, {}, 0},
        {Kind::SEED, {}, UINT64_MAX},
        {Kind::ENTERED, {}, 0, 1'766'092'445},
        {Kind::ARCHIVED, {}, 0, INT64_MAX},
        {Kind::WITHHELD},
        {Kind::SHOWN},
    };
    const JournalReading reading = readJournal(journalStart(entries));
    EXPECT_EQ(reading.problem, "");
    EXPECT_EQ(reading.entries, entries);
}

// A comment runs to the end of its line, and a carriage return before the line end is ignored.
// "rnd 17" gives two entries, the draw and then the spin it led to.
TEST(JournalText, CommentsAndSeveralWordsToALine) {
    const JournalReading reading = readJournal("# header\nseed=7\nrnd 17 # drawn\r\nrid=3 undo\n");
    EXPECT_EQ(reading.problem, "");
    const std::vector<JournalEntry> expected = {{Kind::SEED, {}, 7},
                                                {Kind::DRAW},
                                                {Kind::EVENT, {TableEvent::Kind::SPIN, 17}},
                                                {Kind::EVENT, {TableEvent::Kind::RID, 3}},
                                                {Kind::UNDO}};
    EXPECT_EQ(reading.entries, expected);
}

// Words part as in a permanence file: a vertical tab or a form feed is a blank too.
TEST(JournalText, WordsPartAsInAPermanence) {
    const JournalReading reading = readJournal("5\v6\f7,8;9\t10\r\n");
    EXPECT_EQ(reading.problem, "");
    std::vector<std::int32_t> spins;
    for (const JournalEntry& entry : reading.entries) spins.push_back(entry.event.value);
    EXPECT_EQ(spins, (std::vector<std::int32_t>{5, 6, 7, 8, 9, 10}));
}

TEST(JournalText, ALastLineWithoutItsEndIsLeftOut) {
    // A power cut can leave the last write half done; the window never showed that change.
    const JournalReading reading = readJournal("5\n6\n1");
    EXPECT_EQ(reading.problem, "");
    ASSERT_EQ(reading.entries.size(), 2U);
    EXPECT_EQ(reading.entries.back().event.value, 6);
}

// The text is a std::string because one case is made of NUL bytes, which a C string would end at
// once.
struct BadLine {
    const char* name;
    std::string text;
    const char* problemStart;
};

// GoogleTest finds this by its argument type and prints the name of a failing case, not the raw
// bytes of its text.
void PrintTo(const BadLine& c, std::ostream* out) {
    *out << c.name;
}

class JournalBadLine : public ::testing::TestWithParam<BadLine> {};

// The lines before a bad one are kept, and nothing of it or after it.
TEST_P(JournalBadLine, EndsTheReadingThereAndSaysWhere) {
    const JournalReading reading = readJournal("4 5\n" + GetParam().text + "\n6\n");
    EXPECT_TRUE(reading.problem.starts_with(GetParam().problemStart)) << reading.problem;
    ASSERT_EQ(reading.entries.size(), 2U);
    EXPECT_EQ(reading.entries[1].event.value, 5);
}

// The seed that is too large is UINT64_MAX plus one; a reader that wrapped around would take it
// for 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, JournalBadLine,
    ::testing::Values(BadLine{"ZerosOfAPowerCut", std::string(8, '\0'), "line 2: "},
                      BadLine{"NoWord", "7 undo banana", "line 2: unknown event 'banana'"},
                      BadLine{"SpinOffTheWheel", "37", "line 2: "},
                      BadLine{"NegativeSeed", "seed=-1", "line 2: 'seed=-1': a seed"},
                      BadLine{"SeedTooLarge", "seed=18446744073709551616", "line 2: "},
                      BadLine{"EmptySeed", "seed=", "line 2: "}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Replay: a journal gives back the session that wrote it --------------------------------

std::string rowText(const CarnetRow& row) {
    // The string is built from the length writeRow returns, so the buffer needs no closing NUL.
    char text[CARNET_ROW_MAX];
    return std::string(text, row.writeRow(text, ','));
}

// Everything a player can see or do next in a session, as one comparable text.
std::string sessionState(const Table& table) {
    std::ostringstream out;
    const TableSettings& settings = table.settings();
    out << "progression " << static_cast<int>(table.progression()) << " rid " << settings.rid
        << " chances " << chanceMask(settings.chances) << " limits " << settings.stopLoss << '/'
        << settings.stopWin << " max " << settings.tableMax << " once " << settings.alertOnce
        << " spins " << table.spinCount() << " resets " << table.resetCount() << " carnet from "
        << table.carnetStart() << " undo " << table.canUndo() << " redo " << table.canRedo()
        << " alerts";
    for (const std::int64_t count : table.alertsShown()) out << ' ' << count;
    // The seed is here but not how many numbers were drawn from it. Two equal texts can still hide
    // a different place in the draws, so the replay test compares the next draws as well.
    out << " seed " << table.drawSeed() << '\n';
    for (const Table::SpinRecord& spin : table.spins())
        out << spin.n << ':' << rowText(spin.row) << '\n';
    return out.str();
}

// A player's evening, drawn at random: keys, RND, undo and redo in runs, RESET, settings
// dragged through several values, the progression menu and a new seed now and then.
void play(Table& table, std::mt19937& random, int actions) {
    // Both ends are included, so pick(0, 36) covers the whole wheel and pick(0, 99) has 100 equal
    // outcomes, which makes the limits below percentages: 40 for a typed spin, 15 for a drawn one,
    // 12 for undo.
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int i = 0; i < actions; ++i) {
        const int action = pick(0, 99);
        if (action < 40) {
            table.spin(pick(0, 36));
        } else if (action < 55) {
            table.spin(table.drawSpin());
        } else if (action < 67) {
            // Runs may go past the first change: undo then returns false and changes nothing. Such
            // an empty undo must not upset the replay either.
            for (int n = pick(1, 4); n > 0; --n) table.undo();
        } else if (action < 75) {
            for (int n = pick(1, 3); n > 0; --n) table.redo();
        } else if (action < 78) {
            table.RESET();
        } else if (action < 83) {
            // Several values in a row, as when a setting is dragged: each call replaces the one
            // before.
            for (int n = pick(1, 3); n > 0; --n) table.setRid(pick(1, 13));
        } else if (action < 87) {
            // Values in braces are picked from left to right, so one seed gives the same three
            // choices in each run.
            table.setChances({pick(0, 1) == 1, pick(0, 1) == 1, pick(0, 1) == 1});
        } else if (action < 91) {
            // Small limits, so that a session of a few hundred actions reaches them and the alerts
            // take part in the comparison.
            table.setStopLoss(pick(0, 4));
            table.setStopWin(pick(0, 4));
        } else if (action < 94) {
            table.setTableMax(pick(1, 200));
        } else if (action < 96) {
            table.setAlertOnce(pick(0, 1) == 1);
        } else if (action < 99) {
            table.selectProgression(pick(0, 1) == 1 ? Progression::IMBATTIBILE
                                                    : Progression::MARTINGALA);
        } else {
            table.seedDraw(static_cast<std::uint64_t>(pick(0, 1000)));
        }
    }
}

// Each session is written through a JournalWriter while it is played, read back from the file and
// replayed into an empty table. The two tables must then agree now, in their next draws, and at
// each step of undo and redo.
TEST(JournalReplay, RandomSessionsComeBackWhole) {
    TempFolder folder;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("session " + std::to_string(seed));
        std::mt19937 random(seed);
        // The same name for each session, so begin also has to replace what the one before left in
        // the file.
        const std::string path = folder.file("session.journal");
        // No hooks, so a failure would show only in what is read back. Declared before the table
        // that observes through it, the writer is still there when that table is destroyed.
        JournalWriter writer({});
        // Checkpoints close together, so that undo replays from them as in a long session.
        Table fresh(Table::Memory::SESSION, seed, 5);
        // The start text is taken from the table before the writer observes it, with no change in
        // between; a change made there would be in neither the start nor the later lines.
        ASSERT_TRUE(writer.begin(path, journalStart(fresh)));
        fresh.setObserver(&writer);
        play(fresh, random, 400);

        const JournalReading reading = readJournal(contents(path));
        ASSERT_EQ(reading.problem, "");
        // Built with no seed or settings: all it ends up with has to come from the journal.
        Table restored;
        replayJournal(restored, reading.entries);
        ASSERT_EQ(sessionState(restored), sessionState(fresh));
        // The same draws follow, and undo and redo go the same way to the start and back.
        fresh.setObserver(nullptr);
        // The draws move both tables on by the same five numbers. The observer was removed first,
        // so that these steps and the undos below don't go into the journal.
        for (int i = 0; i < 5; ++i) ASSERT_EQ(restored.drawSpin(), fresh.drawSpin());
        // In step with each other: a replay that reached the right end by a wrong history would
        // differ at one of these stops.
        while (fresh.undo()) {
            ASSERT_TRUE(restored.undo());
            ASSERT_EQ(sessionState(restored), sessionState(fresh));
        }
        // The replayed table must run out of undo at the same point, with no extra step left from
        // the replay itself.
        EXPECT_FALSE(restored.undo());
        while (fresh.redo()) {
            ASSERT_TRUE(restored.redo());
            ASSERT_EQ(sessionState(restored), sessionState(fresh));
        }
        EXPECT_FALSE(restored.redo());
    }
}

// The journal does not begin with an empty session here: journalStart has to put the settings, the
// six spins and the undo into its first text, and the observer adds what follows.
TEST(JournalReplay, AJournalBegunAfterOpenHoldsTheOpenedSession) {
    TempFolder folder;
    // As Open builds it: settings first, then the file's events.
    Table opened(Table::Memory::SESSION, 9);
    opened.selectProgression(Progression::IMBATTIBILE);
    opened.setRid(7);
    opened.setTableMax(60);
    // Six spins, of which the 8 is undone; 30 is spun and undone after the journal began. Both
    // tables end with 1, 13, 0, 25, 25.
    for (std::int32_t n : {1, 13, 0, 25, 25, 8}) opened.spin(n);
    opened.undo();
    JournalWriter writer({});
    ASSERT_TRUE(writer.begin(folder.file("j"), journalStart(opened)));
    opened.setObserver(&writer);
    opened.spin(30);
    opened.undo();

    Table restored;
    replayJournal(restored, readJournal(contents(folder.file("j"))).entries);
    opened.setObserver(nullptr);
    EXPECT_EQ(sessionState(restored), sessionState(opened));
}

// ---- The writer -----------------------------------------------------------------------------

struct Heard {
    std::vector<std::string> failures;
    // Counts the calls, not the changes: the writer is expected to call once for several changes.
    int unsynced = 0;
    JournalWriter::Hooks hooks() {
        // Both hooks hold a pointer to this Heard, so it must outlive the writer; the tests
        // declare it first for that reason.
        return {.failed = [this](const std::string& problem) { failures.push_back(problem); },
                .unsynced = [this] { ++unsynced; }};
    }
};

// The order matters for a crash: had the row been shown first, a spin the player saw could be
// missing from the journal.
TEST(JournalWriter, EachChangeIsInTheFileBeforeTheTableTakesIt) {
    TempFolder folder;
    const std::string path = folder.file("j");
    JournalWriter writer({});
    ASSERT_TRUE(writer.begin(path, "seed=1\n"));
    // A view that reads the journal while the spin's row is being shown.
    struct Reader final : SpinView {
        explicit Reader(std::string path) : path_(std::move(path)) {}
        // Called from within table.spin, so seen holds the file as it was when the row was shown,
        // not as it was after the call.
        void carnetRowAdded(const CarnetRow&) override { seen = contents(path_); }
        std::string path_;
        std::string seen;
    } reader(path);
    Table table(Table::Memory::SESSION, 1);
    table.setObserver(&writer);
    table.spin(table.drawSpin(), reader);
    // A drawn spin goes on one line with its "rnd", so a cut-off line loses both together. The
    // number comes from the table because the draw chose it.
    EXPECT_EQ(reader.seen, "seed=1\nrnd " + std::to_string(table.spins().back().n) + "\n");
    table.spin(4, reader);
    // A typed spin is its bare number, without "rnd".
    EXPECT_TRUE(reader.seen.ends_with("\n4\n"));
    table.undo();
    table.redo();
    table.setStopWin(3);
    EXPECT_TRUE(contents(path).ends_with("\n4\nundo\nredo\nstop-win=3\n")) << contents(path);
}

TEST(JournalWriter, AnEnteredSpinGoesWithItsTimeAndTheArchivesIdOnALineOfItsOwn) {
    TempFolder folder;
    const std::string path = folder.file("j");
    JournalWriter writer({});
    ASSERT_TRUE(writer.begin(path, "seed=1\n"));
    Table table(Table::Memory::SESSION, 1);
    table.setObserver(&writer);
    // The time is held until the next spin and then used up: "at=" stands before 17 and is missing
    // from the line of setRid.
    writer.entering(1'766'092'445);
    table.spin(17);
    table.setRid(3);  // the time went with the spin, not with what follows
    writer.archived(42);
    EXPECT_EQ(contents(path), "seed=1\nat=1766092445 17\nrid=3\narchived=42\n");
}

// The words around a spin decide its source: none means OPENED, "at=" means ENTERED with that
// time, "rnd" means DRAWN with time 0. The 4 is undone and redone and must keep its time of 101.
TEST(JournalReplay, GivesBackTheLedgerOfPlayAndTheArchivesId) {
    const JournalReading reading = readJournal(
        "seed=1\n5\nat=100 17\nwithheld\nrnd 3\nat=101 4\nundo\nredo\nat=102 9\nundo\n"
        "archived=7\n");
    ASSERT_EQ(reading.problem, "");
    Table table(Table::Memory::SESSION, 1);
    const JournalReplay replay = replayJournal(table, reading.entries);
    EXPECT_EQ(replay.archivedId, 7);
    const std::vector<PlayEntry>& entries = replay.ledger.entries();
    ASSERT_EQ(entries.size(), 4U);  // 5, 17, 3, 4: the 9 was undone
    const SpinSource sources[] = {SpinSource::OPENED, SpinSource::ENTERED, SpinSource::DRAWN,
                                  SpinSource::ENTERED};
    const std::int64_t times[] = {0, 100, 0, 101};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].source, sources[i]) << i;
        EXPECT_EQ(entries[i].time, times[i]) << i;
    }
    // The guard held back the advice after 17: nothing was lit for the spin after it.
    EXPECT_EQ(entries[1].adviceShown, 0);
    // Entry 1 is the 17 itself, so adviceShown belongs to the advice given after an entry's own
    // spin. "withheld" holds for that one spin and does not carry over to the 3.
    EXPECT_NE(entries[2].adviceShown, 0);
}

// The last text is too large for a signed 64-bit number. The 5 after a bad time is a good word,
// but it must go with its line: kept alone, it would be taken for a spin without a time.
TEST(JournalText, AnEnteredTimeOrAnIdThatIsNoNumberEndsTheReading) {
    for (const char* text : {"at=x 5\n", "at=-1 5\n", "archived=\n", "at=99999999999999999999\n"}) {
        const JournalReading reading = readJournal(text);
        EXPECT_TRUE(reading.problem.starts_with("line 1: ")) << text << ": " << reading.problem;
        EXPECT_TRUE(reading.entries.empty()) << text;
    }
}

// Five spins make one call, since the first has already asked and nothing was synced in between.
// After sync the next change asks again, and the undo joins that request, which makes two.
TEST(JournalWriter, AsksForASyncOncePerBatchOfChanges) {
    TempFolder folder;
    Heard heard;
    JournalWriter writer(heard.hooks());
    ASSERT_TRUE(writer.begin(folder.file("j"), ""));
    Table table;
    table.setObserver(&writer);
    for (std::int32_t n : {1, 2, 3, 4, 5}) table.spin(n);
    EXPECT_EQ(heard.unsynced, 1);
    writer.sync();
    table.spin(6);
    table.undo();
    EXPECT_EQ(heard.unsynced, 2);
    EXPECT_TRUE(heard.failures.empty());
}

TEST(JournalWriter, AFolderThatCannotHoldItIsSaidOnce) {
    TempFolder folder;
    // A path under a regular file fails even for root, whom permissions do not stop.
    std::ofstream(folder.file("plain")) << "x";
    Heard heard;
    JournalWriter writer(heard.hooks());
    // begin tells of the failure both ways, by its return value and through the hook. The spin
    // below goes to the same failed writer and must not report it again.
    EXPECT_FALSE(writer.begin(folder.file("plain") + "/j", "seed=1\n"));
    Table table;
    table.setObserver(&writer);
    EXPECT_EQ(table.spin(7), SpinOutcome::ACCEPTED);
    ASSERT_EQ(heard.failures.size(), 1U);
    // The message carries the system's reason and the path, so the player can see what is wrong
    // and where.
    EXPECT_NE(heard.failures[0].find("Not a directory"), std::string::npos) << heard.failures[0];
    EXPECT_NE(heard.failures[0].find(folder.file("plain")), std::string::npos);
}

// Once a write has failed the writer goes quiet: the table accepts each later spin, and the player
// hears of it once, not 40 times.
TEST(JournalWriter, AFullDiskIsSaidOnceAndPlayGoesOn) {
    TempFolder folder;
    Heard heard;
    JournalWriter writer(heard.hooks());
    ASSERT_TRUE(writer.begin(folder.file("j"), "seed=1\n"));
    Table table;
    table.setObserver(&writer);
    table.spin(3);
    // A file size limit fails the next writes as a full disk would, for root too.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit sends SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with "File too large" and the writer can report it.
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Three bytes of room let a write be cut in the middle: "0" and its line end take two, which
    // leaves one for the two bytes of the next spin.
    small.rlim_cur = static_cast<rlim_t>(fs::file_size(folder.file("j")) + 3);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(table.spin(i % 37), SpinOutcome::ACCEPTED);
    table.undo();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldSignal);

    // One spin before the limit, 40 under it, less the one undone: the table's own count does not
    // depend on the journal.
    EXPECT_EQ(table.spinCount(), 40);
    ASSERT_EQ(heard.failures.size(), 1U);
    EXPECT_NE(heard.failures[0].find("File too large"), std::string::npos) << heard.failures[0];
    EXPECT_TRUE(writer.hasFailed());
    // What was written before stays readable: the whole lines only.
    const JournalReading reading = readJournal(contents(folder.file("j")));
    EXPECT_EQ(reading.problem, "");
}

// remove also closes the writer; a journal that is gone must not look open.
TEST(JournalWriter, RemoveTakesTheFileAway) {
    TempFolder folder;
    JournalWriter writer({});
    ASSERT_TRUE(writer.begin(folder.file("j"), "seed=1\n"));
    writer.remove();
    EXPECT_FALSE(fs::exists(folder.file("j")));
    EXPECT_FALSE(writer.isOpen());
}

// ---- Which journal is whose ----------------------------------------------------------------

class EnvironmentVariable {
  public:
    // Keeps a copy, since the text getenv points to may change or go with the next setenv.
    explicit EnvironmentVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) old_ = value;
    }
    // Puts back what was there before, also when a failed check leaves the test early, so later
    // tests see the real environment.
    ~EnvironmentVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Null removes the variable, while "" sets it to empty; journalFolder is tested with both.
    void set(const char* value) {
        if (value != nullptr) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Empty means that the variable was not set, which differs from set to an empty text.
    std::optional<std::string> old_;
};

// An absolute XDG_STATE_HOME wins. A relative, empty or missing one falls back to HOME, and with
// neither there is no folder to give, so the call throws.
TEST(JournalFiles, TheFolderComesFromTheXdgStateHome) {
    EnvironmentVariable state("XDG_STATE_HOME");
    EnvironmentVariable home("HOME");
    home.set("/home/player");
    state.set("/var/state");
    EXPECT_EQ(journalFolder(), "/var/state/veltrix");
    state.set("relative/state");  // to be ignored, the base directory rules say
    EXPECT_EQ(journalFolder(), "/home/player/.local/state/veltrix");
    state.set("");
    EXPECT_EQ(journalFolder(), "/home/player/.local/state/veltrix");
    state.set(nullptr);
    EXPECT_EQ(journalFolder(), "/home/player/.local/state/veltrix");
    home.set(nullptr);
    EXPECT_THROW(journalFolder(), std::runtime_error);
}

// A lock only reserves the name, so the tests write the journal themselves: a seed and one spin,
// which also lets a later check tell whether the file was changed.
void touch(const std::string& path) {
    std::ofstream(path) << "seed=1\n5\n";
}

std::vector<std::string> journalsOf(const std::vector<JournalLock>& locks) {
    std::vector<std::string> paths;
    for (const JournalLock& lock : locks) paths.push_back(lock.journalPath());
    return paths;
}

// Follows two windows from start to end: both running, one crashed, its journal claimed, let go,
// claimed again and removed, and last the clean end of the other.
TEST(JournalFiles, EachWindowHasItsOwnAndARunningOnesIsNeverOffered) {
    TempFolder folder;
    const std::string journals = folder.file("state/veltrix");  // made when missing
    std::optional<JournalLock> first = JournalLock::create(journals);
    std::optional<JournalLock> second = JournalLock::create(journals);
    EXPECT_NE(first->journalPath(), second->journalPath());
    // Only the owner may open the folder: group and others have no rights at all.
    EXPECT_EQ(fs::status(journals).permissions() & fs::perms::all, fs::perms::owner_all);
    touch(first->journalPath());
    touch(second->journalPath());
    // Cuts the eight characters of ".journal" and puts ".lock" in their place.
    const std::string lockFile =
        first->journalPath().substr(0, first->journalPath().size() - 8) + ".lock";
    EXPECT_EQ(contents(lockFile), std::to_string(::getpid()) + "\n");
    // Both locks are held by this very process, and still count as held. POSIX record locks, which
    // do not conflict within one process, would not pass here.
    EXPECT_TRUE(claimOrphanJournals(journals).empty());

    // The first window dies: its journal stays, and the lock is nobody's.
    const std::string crashed = first->journalPath();
    // Letting the lock go without removeJournal stands for a crash: the lock is freed and the
    // files stay.
    first.reset();
    EXPECT_TRUE(fs::exists(crashed));
    {
        // The claimed locks live until the closing brace. Their end frees the journal again
        // without deleting it, so the claim after the block finds it once more.
        std::vector<JournalLock> orphans = claimOrphanJournals(journals);
        EXPECT_EQ(journalsOf(orphans), std::vector<std::string>{crashed});
        // While one window considers it, no other window is offered it.
        EXPECT_TRUE(claimOrphanJournals(journals).empty());
    }
    std::vector<JournalLock> orphans = claimOrphanJournals(journals);
    ASSERT_EQ(orphans.size(), 1U);
    // Takes the journal and its lock file together; either one left behind would keep the folder
    // from being empty at the end.
    orphans[0].removeJournal();
    EXPECT_FALSE(fs::exists(crashed));
    EXPECT_FALSE(fs::exists(lockFile));
    EXPECT_TRUE(claimOrphanJournals(journals).empty());

    // A clean end removes the second window's files.
    second->removeJournal();
    EXPECT_TRUE(fs::is_empty(journals));
}

TEST(JournalFiles, AJournalWithoutItsLockFileIsOffered) {
    TempFolder folder;
    // No lock file stands beside it, so there is nobody who could be holding it, and the claim
    // takes it as left behind.
    touch(folder.file("session-1.journal"));
    touch(folder.file(".session-1.journal.new"));  // a journal being begun: never a journal
    EXPECT_EQ(journalsOf(claimOrphanJournals(folder.path().string())),
              std::vector<std::string>{folder.file("session-1.journal")});
}

// A real second process, because only its death shows that a lock ends with its holder when no
// code of that holder gets to run.
TEST(JournalFiles, AnotherLiveProcesssJournalIsNotOfferedUntilItIsKilled) {
    TempFolder folder;
    // The child writes a byte once its lock and journal exist. Without it, the parent could look
    // into the folder too early and find it empty for the wrong reason.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which runs no destructors: its copy of folder would
    // otherwise delete the directory the parent is still using.
    if (child == 0) {
        JournalLock lock = JournalLock::create(folder.path().string());
        touch(lock.journalPath());
        const char byte = 'x';
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    // Waits here until the child has written its byte.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // The name is built from the child's process id, so the parent knows it without being told.
    const std::string theirs = folder.file("session-" + std::to_string(child) + ".journal");
    EXPECT_TRUE(fs::exists(theirs));
    EXPECT_TRUE(claimOrphanJournals(folder.path().string()).empty());
    // This process's own journal goes beside it.
    JournalLock mine = JournalLock::create(folder.path().string());
    EXPECT_NE(mine.journalPath(), theirs);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The child had no chance to tidy up, so the system freed its lock when it died. waitpid makes
    // sure that this has happened before the claim.
    EXPECT_EQ(journalsOf(claimOrphanJournals(folder.path().string())),
              std::vector<std::string>{theirs});
}

// Process ids are used again, so a crashed window's journal may already have the name a new one
// would take. The new window adds "-2" and leaves the old file as it was, for the player to
// restore.
TEST(JournalFiles, ANameLeftByAnEarlierProcessWithThisIdIsKept) {
    TempFolder folder;
    const std::string pid = std::to_string(::getpid());
    touch(folder.file("session-" + pid + ".journal"));
    JournalLock lock = JournalLock::create(folder.path().string());
    EXPECT_EQ(lock.journalPath(), folder.file("session-" + pid + "-2.journal"));
    EXPECT_EQ(contents(folder.file("session-" + pid + ".journal")), "seed=1\n5\n");
}

}  // namespace
}  // namespace veltrix::window
