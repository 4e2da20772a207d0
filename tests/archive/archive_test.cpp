// The archive on a real file: what is written reads back, and a write puts down only what
// changed.

#include "archive.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "archive_fixture.h"
#include "log_chunks.h"
#include "schema.h"
#include "sqlite_handle.h"

namespace veltrix::archive {
namespace {

using test::makeSession;
using test::MONDAY;
using test::openAt;

class ArchiveTest : public ::testing::Test {
  protected:
    test::TempFolder folder;
    std::filesystem::path file = folder / "veltrix" / "archive.sqlite";

    // Marks every chunk of session `id` behind the archive's back, so that a chunk written
    // again shows: its words are the log's once more.
    void markChunks(std::int64_t id) {
        // A connection of its own, beside any Archive the test holds open: that Archive is not
        // told of the change and goes on by its own record of what it wrote.
        Connection db(file, Connection::Mode::READ_WRITE_CREATE);
        db.prepare("UPDATE session_chunks SET events = 'untouched' WHERE session_id = ?1")
            .bind(1, id)
            .run();
    }
    // For each chunk of session `id`, whether it was written since markChunks.
    std::vector<bool> chunksWritten(std::int64_t id) {
        Connection db(file, Connection::Mode::READ_ONLY);
        // Ordered by chunk, so place i in the result is the i-th stored chunk and the result's
        // size is the number of chunks the session has in the file.
        Statement rows = db.prepare(
            "SELECT events != 'untouched' FROM session_chunks WHERE session_id = ?1 "
            "ORDER BY chunk");
        rows.bind(1, id);
        std::vector<bool> result;
        while (rows.step()) result.push_back(rows.integer(0) != 0);
        return result;
    }
};

// Compares all that these tests expect to survive storage except `figures.sessions`, which a test
// checks for itself. The two law figures are compared exactly, not within a tolerance, so a double
// must come back as the same value.
void expectSameHead(const SessionHead& a, const SessionHead& b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.started, b.started);
    EXPECT_EQ(a.ended, b.ended);
    EXPECT_EQ(a.wheel, b.wheel);
    EXPECT_EQ(a.played, b.played);
    EXPECT_EQ(a.figures.enteredSpins, b.figures.enteredSpins);
    EXPECT_EQ(a.figures.bets, b.figures.bets);
    EXPECT_EQ(a.figures.turnover, b.figures.turnover);
    EXPECT_EQ(a.figures.net, b.figures.net);
    EXPECT_EQ(a.figures.largestStake, b.figures.largestStake);
    EXPECT_EQ(a.figures.alerts, b.figures.alerts);
    EXPECT_EQ(a.figures.lawMeanNet, b.figures.lawMeanNet);
    EXPECT_EQ(a.figures.lawVariance, b.figures.lawVariance);
    EXPECT_EQ(a.money, b.money);
}

TEST_F(ArchiveTest, AFreshArchiveIsMadeWithItsFolderInWalModeAtTheCurrentVersion) {
    auto archive = openAt(file);
    EXPECT_EQ(archive->problem().kind, ArchiveProblem::Kind::NONE) << archive->problem().message;
    EXPECT_TRUE(archive->canWrite());
    EXPECT_EQ(archive->path(), file);
    EXPECT_TRUE(archive->sessions().empty());
    EXPECT_TRUE(archive->wheelLabels().empty());
    // The archive is closed first, so the version and the journal mode are read from what the file
    // itself keeps, over a separate connection.
    archive.reset();
    Connection db(file, Connection::Mode::READ_ONLY);
    EXPECT_EQ(db.integer("PRAGMA user_version"), Archive::SCHEMA_VERSION);
    EXPECT_EQ(db.text("PRAGMA journal_mode"), "wal");
}

// Uses 2100 spins so that the log runs over several chunks, and sets the figures to values that
// differ from one another, so that two columns exchanged on writing or reading would show.
TEST_F(ArchiveTest, ASessionWrittenReadsBackWholeAfterReopening) {
    auto made = makeSession("Wiesbaden T1", 2100, MONDAY);
    made.command({TableEvent::Kind::STOP_LOSS, 5});
    made.spin(0, SpinSource::DRAWN, 0);
    // The spin entered before it is at MONDAY + 125'940, so this time lies 125'950 seconds
    // earlier. Times in a log may run backwards and must still read back exactly.
    made.spin(36, SpinSource::ENTERED, MONDAY - 10);  // the clock set back
    analysis::PlayFigures& f = made.head.figures;
    f.bets = 40;
    f.turnover = 1234;
    f.net = -56;
    f.largestStake = 64;
    f.alerts = {1, 2, 3};
    // A quotient with no exact binary form: it comes back equal only if the file keeps the double
    // in full, not a rounded text of it.
    f.lawMeanNet = -1234.0 / 37;
    f.lawVariance = 987.25;
    made.head.money = {50, "EUR"};
    {
        auto archive = openAt(file);
        ASSERT_TRUE(archive->write(made.head, made.log, made.marks));
        // write() sets the id in the head it is given; the first session of a fresh file gets 1.
        // Later calls use that id to find the session again.
        EXPECT_EQ(made.head.id, 1);
    }
    auto archive = openAt(file);
    auto heads = archive->sessions();
    ASSERT_EQ(heads.size(), 1u);
    expectSameHead(heads[0], made.head);
    EXPECT_EQ(heads[0].figures.sessions, 1);
    auto stored = archive->session(made.head.id);
    ASSERT_TRUE(stored) << archive->readFault();
    expectSameHead(stored->head, made.head);
    EXPECT_EQ(stored->log, made.log);
    EXPECT_EQ(stored->marks, made.marks);
    // An id the file does not hold gives no session, but that is not a read fault: readFault()
    // stays empty, which tells a missing session from a damaged one.
    EXPECT_FALSE(archive->session(99));
    EXPECT_TRUE(archive->readFault().empty());
}

// An archive of version 1, as the version-1 step made it, with a session in it: opened, it is
// brought to the current version and keeps its session, played in units alone.
TEST_F(ArchiveTest, AVersionOneArchiveMigratesAndKeepsItsSessions) {
    // SQLite makes a missing file but not a missing folder, and here no Archive has yet been
    // opened that would make it.
    std::filesystem::create_directories(file.parent_path());
    {
        Connection db(file, Connection::Mode::READ_WRITE_CREATE);
        createVersion1(db);
        // The row names no columns, so its values go by position and fit only the table as
        // createVersion1 makes it: 37 and -5 come back below as turnover and net, and 0, 1, 0 as
        // the alerts. The version is set by hand, since it is what tells the archive where to
        // start migrating.
        db.execute(
            "INSERT INTO sessions VALUES (7, 100, 200, 'w', 1, 12, 10, 37, -5, 8, 0, 1, 0, -1.0, "
            "36.0, NULL);"
            "PRAGMA user_version = 1;");
    }
    auto archive = openAt(file);
    ASSERT_EQ(archive->problem().kind, ArchiveProblem::Kind::NONE) << archive->problem().message;
    const auto heads = archive->sessions();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].id, 7);
    EXPECT_EQ(heads[0].wheel, "w");
    EXPECT_EQ(heads[0].figures.turnover, 37);
    EXPECT_EQ(heads[0].figures.net, -5);
    EXPECT_EQ(heads[0].figures.alerts, (std::array<std::int64_t, CHANCE_PAIRS>{0, 1, 0}));
    EXPECT_FALSE(heads[0].money.isSet());
    archive.reset();
    Connection db(file, Connection::Mode::READ_ONLY);
    EXPECT_EQ(db.integer("PRAGMA user_version"), Archive::SCHEMA_VERSION);
}

// A unit value the file holds that VELTRIX never writes reads as units alone.
TEST_F(ArchiveTest, AUnitValueOutOfItsRangeReadsAsUnitsAlone) {
    // The session is first written with a good unit value, then each case overwrites it in the
    // file. A bad half spoils the whole: with 'eur' the 50 cents are dropped too. CENTS_MAX itself
    // is still in range, one more is not, and an empty currency is allowed beside an amount.
    auto made = makeSession("w", 3, MONDAY);
    made.head.money = {50, "EUR"};
    auto archive = openAt(file);
    ASSERT_TRUE(archive->write(made.head, made.log, made.marks));
    const struct {
        std::int64_t cents;
        const char* currency;
        analysis::Money read;
    } cases[] = {
        {-50, "EUR", {}},
        {analysis::Money::CENTS_MAX + 1, "EUR", {}},
        {50, "eur", {}},
        {50, "E;R", {}},
        {50, "", {50, ""}},
        {analysis::Money::CENTS_MAX, "EUR", {analysis::Money::CENTS_MAX, "EUR"}},
    };
    for (const auto& c : cases) {
        {
            Connection db(file, Connection::Mode::READ_WRITE_CREATE);
            // No WHERE is needed, as the file holds this one session; each round replaces the
            // values of the round before.
            db.prepare("UPDATE sessions SET unit_cents = ?1, currency = ?2")
                .bind(1, c.cents)
                .bind(2, std::string_view(c.currency))
                .run();
        }
        // The same Archive stays open through all the cases, so sessions() has to read the file
        // again at each call to see the new values.
        const auto heads = archive->sessions();
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(heads[0].money, c.read) << c.cents << ' ' << c.currency;
    }
}

TEST_F(ArchiveTest, AWritePutsDownOnlyTheChunksFromTheFirstThatChanged) {
    // At 1024 events a chunk, the third begins at event 2048. The log must keep room there for one
    // more event, or the spin added below would open a fourth chunk.
    auto made = makeSession("w", 3000, MONDAY);  // three chunks
    auto archive = openAt(file);
    ASSERT_TRUE(archive->write(made.head, made.log, made.marks));
    EXPECT_EQ(chunksWritten(made.head.id), (std::vector<bool>{true, true, true}));

    markChunks(made.head.id);
    // An event at the end leaves the first 2048 as they were, so only the last chunk differs from
    // what this Archive wrote before.
    made.spin(17, SpinSource::ENTERED, MONDAY + 999'999);
    ASSERT_TRUE(archive->write(made.head, made.log, made.marks));
    EXPECT_EQ(chunksWritten(made.head.id), (std::vector<bool>{false, false, true}));

    // The same log again: nothing put down.
    markChunks(made.head.id);
    ASSERT_TRUE(archive->write(made.head, made.log, made.marks));
    EXPECT_EQ(chunksWritten(made.head.id), (std::vector<bool>{false, false, false}));

    // A change in the middle rewrites from there.
    made.log[CHUNK_EVENTS + 5].value = (made.log[CHUNK_EVENTS + 5].value + 1) % 37;
    // Event 1029 lies in the second chunk, events 1024 to 2047. The log's length is unchanged, so
    // the difference shows only in the content. The third chunk is put down again as well, though
    // its own events are the same.
    ASSERT_TRUE(archive->write(made.head, made.log, made.marks));
    EXPECT_EQ(chunksWritten(made.head.id), (std::vector<bool>{false, true, true}));

    // Another Archive has no record of what was written: it writes the session whole.
    auto fresh = openAt(file);
    // The first chunk still reads 'untouched' in the file from the last markChunks, so the log
    // below can only come back right if this write replaces that chunk too.
    ASSERT_TRUE(fresh->write(made.head, made.log, made.marks));
    EXPECT_EQ(fresh->session(made.head.id)->log, made.log);
}

TEST_F(ArchiveTest, AnUndoPastAChunkTakesTheLaterChunksAway) {
    auto made = makeSession("w", 2100, MONDAY);
    auto archive = openAt(file);
    ASSERT_TRUE(archive->write(made.head, made.log, made.marks));
    ASSERT_EQ(chunksWritten(made.head.id).size(), 3u);
    // Leaves 1021 events, which fit in one chunk. An event and a mark can be dropped together
    // because the tail of a made log is spins alone; popping past a command this way would put the
    // two lists out of step.
    while (made.log.size() > CHUNK_EVENTS - 3) {
        made.log.pop_back();
        made.marks.pop_back();
    }
    ASSERT_TRUE(archive->write(made.head, made.log, made.marks));
    // The rows of the second and third chunks must be gone, not just left unread: still stored,
    // they would bring the undone spins back into the session.
    EXPECT_EQ(chunksWritten(made.head.id).size(), 1u);
    auto stored = archive->session(made.head.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->log, made.log);
    EXPECT_EQ(stored->marks, made.marks);
}

TEST_F(ArchiveTest, ASessionDeletedElsewhereIsWrittenWholeAgainUnderItsId) {
    // Two chunks, so that a write of the changed tail alone would leave the first one missing.
    auto made = makeSession("w", 1500, MONDAY);
    auto writer = openAt(file);
    ASSERT_TRUE(writer->write(made.head, made.log, made.marks));
    // A second Archive, closed again at the end of this statement, removes the session. `writer`
    // still has its record of the chunks it wrote, and must not rely on it once the session is
    // gone from the file.
    ASSERT_TRUE(openAt(file)->remove(made.head.id));
    made.spin(3, SpinSource::ENTERED, MONDAY + 99'999);
    ASSERT_TRUE(writer->write(made.head, made.log, made.marks));
    auto stored = writer->session(made.head.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->log, made.log);
}

TEST_F(ArchiveTest, SessionsAreListedNewestFirstWithoutTheRecords) {
    auto archive = openAt(file);
    auto older = makeSession("a", 5, MONDAY);
    auto newer = makeSession("b", 5, MONDAY + 86'400);
    auto record = makeSession("a", 5, MONDAY + 2 * 86'400, SpinSource::OPENED);
    // makeSession marks a session as played; clearing that makes it a record, which sessions()
    // leaves out. This one starts last, so it would head the list if it were counted.
    record.head.played = false;
    ASSERT_TRUE(archive->write(older.head, older.log, older.marks));
    ASSERT_TRUE(archive->write(newer.head, newer.log, newer.marks));
    ASSERT_TRUE(archive->write(record.head, record.log, record.marks));
    auto heads = archive->sessions();
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].id, newer.head.id);
    EXPECT_EQ(heads[1].id, older.head.id);

    // The removing calls return whether anything was removed: the second call for the same id
    // finds nothing and gives false, and so does the second removeAllPlayed().
    EXPECT_TRUE(archive->remove(newer.head.id));
    EXPECT_FALSE(archive->remove(newer.head.id));
    EXPECT_FALSE(archive->session(newer.head.id));
    EXPECT_TRUE(archive->removeAllPlayed());
    EXPECT_FALSE(archive->removeAllPlayed());
    EXPECT_TRUE(archive->sessions().empty());
    // The record stays, and its spins still count for its wheel.
    EXPECT_TRUE(archive->session(record.head.id));
    // The played session 'a' had 5 spins as well; 5 rather than 10 shows that its spins went with
    // it.
    EXPECT_EQ(archive->wheelSpins("a").size(), 5u);
}

TEST_F(ArchiveTest, WheelLabelsComeMostRecentlyUsedFirstAndSqlInALabelIsText) {
    // If the label were pasted into the SQL, the quote would end the string and the rest would run
    // as a statement. Bound as a value, it is stored and looked up like any other label.
    const std::string hostile = "x'); DROP TABLE sessions; --";
    auto archive = openAt(file);
    auto a = makeSession("Wiesbaden", 3, MONDAY);
    auto b = makeSession(hostile, 3, MONDAY + 100'000);
    auto c = makeSession("Baden-Baden \"T2\"", 3, MONDAY + 50'000);
    // Written in an order other than the expected one: `c` goes in last but comes second, because
    // the labels are ordered by when the sessions started.
    for (auto* made : {&a, &b, &c}) ASSERT_TRUE(archive->write(made->head, made->log, made->marks));
    EXPECT_EQ(archive->wheelLabels(),
              (std::vector<std::string>{hostile, "Baden-Baden \"T2\"", "Wiesbaden"}));
    EXPECT_EQ(archive->sessions().size(), 3u);
    EXPECT_EQ(archive->session(b.head.id)->head.wheel, hostile);
    EXPECT_EQ(archive->wheelSpins(hostile).size(), 3u);
}

// A played session gives its wheel only the ENTERED spins, here 1 and 4, while a record gives its
// OPENED ones as well, here 10 and 11. DRAWN spins count in neither. The RESET in the log takes
// away none of the spins before it.
TEST_F(ArchiveTest, WheelSpinsPoolEnteredSpinsAndRecordsInTheOrderPlayed) {
    auto archive = openAt(file);
    // Written out of order: the pool goes by the start.
    test::MadeSession later;
    later.head.wheel = "w";
    later.head.started = MONDAY + 1000;
    later.spin(1, SpinSource::ENTERED, MONDAY + 1000);
    later.spin(2, SpinSource::DRAWN, 0);
    later.command({TableEvent::Kind::RESET, 0});
    later.spin(3, SpinSource::OPENED, 0);
    later.spin(4, SpinSource::ENTERED, MONDAY + 1060);
    test::MadeSession record;
    record.head.wheel = "w";
    record.head.played = false;
    record.head.started = MONDAY;
    record.spin(10, SpinSource::OPENED, 0);
    record.spin(11, SpinSource::ENTERED, MONDAY);
    record.spin(12, SpinSource::DRAWN, 0);
    auto elsewhere = makeSession("other", 4, MONDAY + 500);
    ASSERT_TRUE(archive->write(later.head, later.log, later.marks));
    ASSERT_TRUE(archive->write(elsewhere.head, elsewhere.log, elsewhere.marks));
    // Written last but started 1000 seconds before `later`, so its spins come first in the pool.
    ASSERT_TRUE(archive->write(record.head, record.log, record.marks));
    EXPECT_EQ(archive->wheelSpins("w"), (std::vector<std::int8_t>{10, 11, 1, 4}));
    EXPECT_EQ(archive->wheelSpins("other").size(), 4u);
    EXPECT_TRUE(archive->wheelSpins("none").empty());
}

TEST_F(ArchiveTest, ARecordIsAddedOnceForItsContent) {
    auto archive = openAt(file);
    std::string bytes = "17 3 25\n";
    // The hash stands for the content: addRecord() takes it from the caller and does not compare
    // the spins themselves.
    std::string hash = contentHash(bytes);
    auto record = makeSession("Hamburg", 3, MONDAY, SpinSource::OPENED);
    record.head.played = false;
    AddOutcome first = archive->addRecord(record.head, record.log, record.marks, hash);
    ASSERT_TRUE(first.added) << first.message;
    EXPECT_EQ(record.head.id, first.id);
    EXPECT_EQ(archive->sessionWithContent(hash), first.id);

    auto again = record;
    // The copy carries the id set by the first addRecord(). It is cleared so that the check below
    // can show that a refused record's head is left as it was.
    again.head.id = 0;
    AddOutcome second = archive->addRecord(again.head, again.log, again.marks, hash);
    EXPECT_FALSE(second.added);
    // A refusal still gives the id of the session already there, so the caller can point to it.
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(again.head.id, 0);
    EXPECT_EQ(second.message, "already in the archive as session " + std::to_string(first.id) +
                                  " (wheel 'Hamburg', content " + hash + ")");
    EXPECT_FALSE(archive->sessionWithContent(contentHash("other bytes")));
    // Three spins, not six: the refused record added nothing to the wheel's pool.
    EXPECT_EQ(archive->wheelSpins("Hamburg").size(), 3u);
}

// A record is found again by the hash it was stored under. With another hash function, records
// already in a file would no longer be recognised and could be added twice, so the exact values
// are held here.
TEST(ContentHashTest, IsFnv1a64InHex) {
    // The published FNV-1a 64 values of "" and "a".
    EXPECT_EQ(contentHash(""), "cbf29ce484222325");
    EXPECT_EQ(contentHash("a"), "af63dc4c8601ec8c");
    EXPECT_NE(contentHash("17 3"), contentHash("17 4"));
}

TEST_F(ArchiveTest, TwoArchivesOnOneFileBothLand) {
    auto one = openAt(file);
    auto two = openAt(file);
    // The writes alternate, so each Archive keeps meeting a file that the other has changed since
    // its own last write. Ids must still differ, and each must see the other's sessions: 10 in
    // all, 250 spins for one wheel.
    for (int i = 0; i < 5; ++i) {
        auto a = makeSession("one", 50, MONDAY + i);
        auto b = makeSession("two", 50, MONDAY + i);
        ASSERT_TRUE(one->write(a.head, a.log, a.marks));
        ASSERT_TRUE(two->write(b.head, b.log, b.marks));
        EXPECT_NE(a.head.id, b.head.id);
    }
    EXPECT_EQ(one->sessions().size(), 10u);
    EXPECT_EQ(two->wheelSpins("one").size(), 250u);
}

TEST_F(ArchiveTest, TwoProcessesWritingAtOnceBothLand) {
    // The temporary Archive closes before the fork. An SQLite connection must not be carried into
    // a child process, so each side opens its own afterwards.
    openAt(file);  // made before either starts
    constexpr int SESSIONS = 40;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    bool isChild = child == 0;
    auto archive = openAt(file);
    int written = 0;
    for (int i = 0; i < SESSIONS; ++i) {
        auto made = makeSession(isChild ? "child" : "parent", 100, MONDAY + i);
        // Failures are counted rather than asserted, since a gtest failure recorded in the child
        // would not reach the parent; the child's exit status carries the result instead.
        if (archive->write(made.head, made.log, made.marks)) ++written;
    }
    // _exit runs no destructors. An ordinary return would let the child's copy of `folder` delete
    // the directory while the parent is still writing in it, and would run the rest of the test
    // twice.
    if (isChild) _exit(written == SESSIONS ? 0 : 1);
    int status = 0;
    // Waiting first makes sure the child has finished before the sessions are counted: 40 from
    // each process, 80 in all, and 4000 spins under 'child'.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(written, SESSIONS);
    auto reader = openAt(file);
    EXPECT_EQ(reader->sessions().size(), 2u * SESSIONS);
    EXPECT_EQ(reader->wheelSpins("child").size(), 100u * SESSIONS);
}

class DefaultPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    }
    void TearDown() override {
        // Both are unset first, so a variable that was absent before the test is absent again
        // after it; only those that were saved get a value back.
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

  private:
    // Holds copies, because the pointer getenv gives may no longer be good once setenv or unsetenv
    // has changed that variable.
    std::vector<std::pair<std::string, std::string>> saved_;
};

// A relative or empty XDG_DATA_HOME is passed over in favour of HOME, just like an unset one. With
// neither variable set the path is empty.
TEST_F(DefaultPathTest, ComesFromAnAbsoluteXdgDataHomeOrElseHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/veltrix/archive.sqlite"},
        {"relative/data", "/home/p", "/home/p/.local/share/veltrix/archive.sqlite"},
        {"", "/home/p", "/home/p/.local/share/veltrix/archive.sqlite"},
        {nullptr, "/home/p", "/home/p/.local/share/veltrix/archive.sqlite"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Cleared in each round, or a case with nullptr would see the value left by the case
        // before.
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        if (c.home) setenv("HOME", c.home, 1);
        EXPECT_EQ(Archive::defaultPath(), std::filesystem::path(c.path))
            << (c.xdg ? c.xdg : "(unset)");
    }
    // An empty path still gives an Archive object, with the reason in problem(), so a caller asks
    // that and does not look for a null pointer.
    auto archive = Archive::open({}, test::fixedNow);
    EXPECT_EQ(archive->problem().kind, ArchiveProblem::Kind::CANNOT_OPEN);
}

}  // namespace
}  // namespace veltrix::archive
