// The archive's faults, each on a real file in a folder of the test's own: whatever the file
// does, play goes on, what was there is kept, and problem() says why.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "archive.h"
#include "archive_fixture.h"
#include "sqlite_handle.h"

namespace veltrix::archive {
namespace {

using Kind = ArchiveProblem::Kind;
using test::fileBytes;
using test::makeSession;
using test::MONDAY;
using test::openAt;

class ArchiveFaultTest : public ::testing::Test {
  protected:
    test::TempFolder folder;
    // Must stay below `folder`: members are initialised in the order they are declared, and this
    // path is built from it.
    std::filesystem::path file = folder / "archive.sqlite";

    // An archive holding one session of `spins` spins, closed; its id.
    std::int64_t archiveWithOneSession(int spins = 300) {
        // The session starts with id 0 and the write puts the stored id into its head. The archive
        // closes when this returns, so a test that opens the file again reads what reached the
        // disk.
        auto made = makeSession("w", spins, MONDAY);
        auto archive = openAt(file);
        EXPECT_TRUE(archive->write(made.head, made.log, made.marks));
        return made.head.id;
    }
};

TEST_F(ArchiveFaultTest, AFolderAtThePathCannotBeOpenedAndNothingIsWritten) {
    std::filesystem::create_directory(file);
    auto archive = openAt(file);
    EXPECT_EQ(archive->problem().kind, Kind::CANNOT_OPEN);
    EXPECT_NE(archive->problem().message.find("is a folder"), std::string::npos);
    EXPECT_FALSE(archive->canWrite());
    auto made = makeSession("w", 3, MONDAY);
    // A refused write leaves the head's id at 0, so the session still counts as never stored.
    EXPECT_FALSE(archive->write(made.head, made.log, made.marks));
    EXPECT_EQ(made.head.id, 0);
    EXPECT_TRUE(archive->sessions().empty());
    EXPECT_TRUE(archive->wheelSpins("w").empty());
    EXPECT_FALSE(archive->addRecord(made.head, made.log, made.marks, "0").added);
    // `file` is the folder here: no database or journal may have been put inside it.
    EXPECT_TRUE(std::filesystem::is_empty(file));
}

TEST_F(ArchiveFaultTest, AWriteLockHeldTooLongGivesLockedAndTheNextWriteLands) {
    archiveWithOneSession();
    auto archive = openAt(file, {.busyTimeoutMs = 50});
    Connection other(file, Connection::Mode::READ_WRITE_CREATE);
    // Takes SQLite's write lock at once, before any change is made. Other writers are kept out
    // while readers may go on. The short busy timeout above keeps the refused write from holding
    // up the test.
    other.execute("BEGIN IMMEDIATE");
    auto made = makeSession("w", 10, MONDAY + 1);
    EXPECT_FALSE(archive->write(made.head, made.log, made.marks));
    EXPECT_EQ(archive->problem().kind, Kind::LOCKED);
    EXPECT_EQ(made.head.id, 0);
    // Reading goes on beside a writer.
    EXPECT_EQ(archive->sessions().size(), 1u);
    other.execute("ROLLBACK");
    // The same session is offered again. Its id is still 0, so it goes in as a new one, and the
    // write that lands also clears the problem.
    EXPECT_TRUE(archive->write(made.head, made.log, made.marks));
    EXPECT_EQ(archive->problem().kind, Kind::NONE);
    EXPECT_EQ(archive->sessions().size(), 2u);
}

TEST_F(ArchiveFaultTest, AnArchiveHeldExclusivelyAtOpenIsReadOnceItIsLetGo) {
    archiveWithOneSession();
    auto other = std::make_unique<Connection>(file, Connection::Mode::READ_WRITE_CREATE);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode shuts
    // them out as well.
    other->execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
    auto archive = openAt(file, {.busyTimeoutMs = 50});
    EXPECT_EQ(archive->problem().kind, Kind::LOCKED) << archive->problem().message;
    EXPECT_TRUE(archive->sessions().empty());
    // Destroying the connection gives up its lock. The archive opened under the lock is kept, so
    // the write below shows that it recovers without being opened again.
    other.reset();
    auto made = makeSession("w", 10, MONDAY + 1);
    EXPECT_TRUE(archive->write(made.head, made.log, made.marks));
    EXPECT_EQ(archive->problem().kind, Kind::NONE);
    // Two sessions: the one stored before the lock is still there, so a locked file was not taken
    // for a damaged one.
    EXPECT_EQ(archive->sessions().size(), 2u);
}

// The set-aside name is in local time: a zone of UTC+1 makes 10:45 UTC 11:45.
class SetAsideTest : public ArchiveFaultTest {
  protected:
    void SetUp() override {
        // Copied into a string, because the pointer getenv returns may not survive the setenv
        // below.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // The sign in a POSIX zone runs the other way: CET-1 lies one hour east of UTC. tzset then
        // makes the C library take the new zone.
        setenv("TZ", "CET-1", 1);
        tzset();
    }
    void TearDown() override {
        // A TZ that was not set is removed again rather than set to an empty string, which is not
        // the same thing to the C library.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::filesystem::path aside = folder / "archive.sqlite.corrupt-20270104-114500";

    // `archive` must be freshly opened, and `bytes` is what the file held before that. The problem
    // is read before the write, since a write that lands can clear it.
    void expectSetAsideAndANewArchive(Archive& archive, const std::string& bytes) {
        EXPECT_EQ(archive.problem().kind, Kind::SET_ASIDE);
        EXPECT_NE(archive.problem().message.find("archive.sqlite.corrupt-20270104-114500"),
                  std::string::npos)
            << archive.problem().message;
        EXPECT_EQ(fileBytes(aside), bytes);
        EXPECT_TRUE(archive.canWrite());
        EXPECT_TRUE(archive.sessions().empty());
        auto made = makeSession("w", 5, MONDAY);
        EXPECT_TRUE(archive.write(made.head, made.log, made.marks));
        EXPECT_EQ(archive.sessions().size(), 1u);
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(SetAsideTest, AFileThatIsNoDatabaseIsSetAsideAndANewOneBegun) {
    std::string garbage(8192, '\0');
    // 31 is odd, so the bytes run through all 256 values before they repeat. They begin with 7,
    // where an SQLite file begins with the letter S.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 31 + 7);
    test::writeBytes(file, garbage);
    auto archive = openAt(file);
    expectSetAsideAndANewArchive(*archive, garbage);
}

TEST_F(SetAsideTest, AFileThatFailsItsIntegrityCheckIsSetAside) {
    archiveWithOneSession(3000);
    std::int64_t page = 0, pageSize = 0;
    {
        // In a block of its own, so the connection is closed before the file is read and rewritten
        // below.
        Connection db(file, Connection::Mode::READ_ONLY);
        page = db.integer("SELECT rootpage FROM sqlite_schema WHERE name = 'session_chunks'");
        pageSize = db.integer("PRAGMA page_size");
    }
    std::string bytes = fileBytes(file);
    // Pages count from 1, so page p fills the bytes from (p - 1) * pageSize up to p * pageSize.
    // With 4096-byte pages, page 5 starts at 16384 and the loop below writes 16385 to 20479. The
    // check is fatal because that loop would otherwise write past the end of the string. The
    // file's header is not touched unless the root were page 1, which SQLite keeps for its schema.
    ASSERT_GE(static_cast<std::int64_t>(bytes.size()), page * pageSize);
    // The chunks' root page, but for its type byte, overwritten.
    for (std::int64_t i = (page - 1) * pageSize + 1; i < page * pageSize; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(0xA5);
    test::writeBytes(file, bytes);
    auto archive = openAt(file);
    expectSetAsideAndANewArchive(*archive, bytes);
}

TEST_F(SetAsideTest, ASecondSetAsideInTheSameSecondTakesTheNextName) {
    test::writeBytes(file, std::string(4096, 'x'));
    // The archive returned here is dropped at once, so the new file it began is closed before the
    // next line overwrites it.
    openAt(file);
    test::writeBytes(file, std::string(4096, 'y'));
    auto archive = openAt(file);
    EXPECT_EQ(archive->problem().kind, Kind::SET_ASIDE);
    // Both names carry the same second, so the later file gets "-2" and the earlier one is not
    // overwritten.
    EXPECT_EQ(fileBytes(folder / "archive.sqlite.corrupt-20270104-114500-2"),
              std::string(4096, 'y'));
    EXPECT_EQ(fileBytes(aside), std::string(4096, 'x'));
}

TEST_F(ArchiveFaultTest, ANewerSchemaIsLeftByteForByteAndNothingIsReadOrWritten) {
    // Both journal modes, because merely opening a WAL database can create files beside it, which
    // the last check of the loop looks for.
    for (const char* journal : {"DELETE", "WAL"}) {
        SCOPED_TRACE(journal);
        // Clears the file of the pass before; on the first pass there is none, and remove simply
        // returns false.
        std::filesystem::remove(file);
        {
            Connection db(file, Connection::Mode::READ_WRITE_CREATE);
            db.execute(("PRAGMA journal_mode = " + std::string(journal)).c_str());
            db.execute(
                "CREATE TABLE sessions (id INTEGER PRIMARY KEY, wheel TEXT, future BLOB);"
                "INSERT INTO sessions VALUES (1, 'w', x'0102');"
                "PRAGMA user_version = 99;");
        }
        // Read after the connection has closed: closing the last connection to a WAL database
        // moves its changes into the main file.
        std::string before = fileBytes(file);
        {
            // The archive must be gone before the bytes are compared, so that anything written on
            // closing shows too.
            auto archive = openAt(file);
            EXPECT_EQ(archive->problem().kind, Kind::NEWER_SCHEMA);
            EXPECT_NE(archive->problem().message.find("99"), std::string::npos);
            EXPECT_FALSE(archive->canWrite());
            EXPECT_TRUE(archive->sessions().empty());
            EXPECT_TRUE(archive->wheelLabels().empty());
            auto made = makeSession("w", 3, MONDAY);
            EXPECT_FALSE(archive->write(made.head, made.log, made.marks));
            EXPECT_FALSE(archive->remove(1));
            EXPECT_FALSE(archive->removeAllPlayed());
        }
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_FALSE(std::filesystem::exists(folder / "archive.sqlite-wal"));
    }
}

TEST_F(ArchiveFaultTest, AFullDiskFailsTheWriteAndKeepsWhatWasThere) {
    std::int64_t id = archiveWithOneSession(300);
    auto original = openAt(file)->session(id);
    ASSERT_TRUE(original);
    // SQLite holds the file at its size: any write that needs a page more fails.
    auto archive = openAt(file, {.maxPageCount = 1});
    // Opening must need no new page; otherwise the failures below could come from the opening and
    // not from the writes.
    ASSERT_EQ(archive->problem().kind, Kind::NONE) << archive->problem().message;
    // Large enough not to fit into room left free in the pages already there, as a few spins
    // might.
    auto big = makeSession("w", 6000, MONDAY + 1);
    EXPECT_FALSE(archive->write(big.head, big.log, big.marks));
    EXPECT_EQ(big.head.id, 0);
    EXPECT_EQ(archive->problem().kind, Kind::CANNOT_WRITE);
    // SQLite's own text for this error is "database or disk is full".
    EXPECT_NE(archive->problem().message.find("full"), std::string::npos)
        << archive->problem().message;
    // The session there, grown past the room: the write fails and the session is as it was.
    auto grown = *original;
    // Log and marks grow together, one mark for each spin, and i % 37 keeps the numbers within
    // 0..36. The copy keeps the stored id, so the write below replaces that session rather than
    // adding one.
    for (int i = 0; i < 6000; ++i) {
        grown.log.push_back({TableEvent::Kind::SPIN, i % 37});
        grown.marks.push_back({SpinSource::ENTERED, MONDAY + i});
    }
    EXPECT_FALSE(archive->write(grown.head, grown.log, grown.marks));
    // Closes the archive held to its size, so the comparison below reads the file afresh and not
    // anything this one still had in memory.
    archive.reset();
    auto reopened = openAt(file);
    auto kept = reopened->session(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->log, original->log);
    EXPECT_EQ(kept->marks, original->marks);
    // One session means the large write that failed left no part of itself behind.
    EXPECT_EQ(reopened->sessions().size(), 1u);
}

// Runs `check` as a user who is not root, where a read-only file means one: root writes
// anything. Its failures, one a line; empty when it passed.
std::string withoutRoot(const std::function<std::string()>& check) {
    if (geteuid() != 0) return check();
    // A forked child shares no memory with its parent, so what it finds has to come back through a
    // pipe.
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) return "pipe failed";
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(pipeEnds[0]);
        constexpr uid_t NOBODY = 65534;
        // The group goes first: once the user is no longer root, setgid would be refused.
        std::string failures = setgid(NOBODY) == 0 && setuid(NOBODY) == 0
                                   ? check()
                                   : std::string("cannot become nobody");
        ssize_t ignored = ::write(pipeEnds[1], failures.data(), failures.size());
        (void)ignored;
        // Leaves at once, without destructors or exit handlers. The child is a copy of the whole
        // test process, and returning would carry on with the rest of the tests there.
        _exit(0);
    }
    // The read below ends when no write end is open, so the parent has to close its own or it
    // would wait for ever.
    close(pipeEnds[1]);
    std::string failures;
    char buffer[512];
    ssize_t got = 0;
    // Read to the end before waiting for the child: a child with more to say than the pipe holds
    // would block in its write and never exit.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        failures.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return failures;
}

// What a player sees of an archive that cannot be written: the sessions there, and no write.
std::string readsButDoesNotWrite(const std::filesystem::path& file, std::int64_t id) {
    std::string failures;
    // Gathers failures as text in place of EXPECT, because a failure that GoogleTest records in a
    // forked child never reaches the parent's results.
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) failures += what + "\n";
    };
    std::string before = fileBytes(file);
    {
        auto archive = openAt(file);
        expect(archive->problem().kind == Kind::CANNOT_WRITE,
               "problem: " + archive->problem().message);
        expect(!archive->canWrite(), "canWrite");
        expect(archive->sessions().size() == 1, "sessions listed");
        auto stored = archive->session(id);
        // 300 is the default length of archiveWithOneSession, so the caller must have made `id`
        // with it. `stored` is tested first, so a session that could not be read is reported and
        // not dereferenced.
        expect(stored && stored->marks.size() == 300, "session read: " + archive->readFault());
        expect(archive->wheelSpins("w").size() == 300, "wheel spins");
        auto made = makeSession("w", 3, MONDAY);
        expect(!archive->write(made.head, made.log, made.marks), "write refused");
        expect(archive->problem().kind == Kind::CANNOT_WRITE, "still CANNOT_WRITE");
        expect(!archive->remove(id), "remove refused");
    }
    // Compared once the block has closed the archive, so a change made on closing would be caught.
    expect(fileBytes(file) == before, "file untouched");
    return failures;
}

TEST_F(ArchiveFaultTest, AReadOnlyFolderIsReadAndNotWritten) {
    std::int64_t id = archiveWithOneSession();
    // Read and enter, but create nothing. SQLite needs a journal beside the database in order to
    // write, so the folder alone is enough to stop it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
    EXPECT_EQ(withoutRoot([&] { return readsButDoesNotWrite(file, id); }), "");
}

TEST_F(ArchiveFaultTest, AReadOnlyFileIsReadAndNotWritten) {
    std::int64_t id = archiveWithOneSession();
    // The folder is opened to everyone, so the child can enter it under its other user and the
    // file's own mode is the one thing that bars the write.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0777));
    std::filesystem::permissions(file, std::filesystem::perms(0444));
    EXPECT_EQ(withoutRoot([&] { return readsButDoesNotWrite(file, id); }), "");
}

TEST_F(ArchiveFaultTest, NoArchiveCanBeMadeInAReadOnlyFolder) {
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
    std::string failures = withoutRoot([&] {
        auto archive = openAt(file);
        // An empty string stands for a pass; any other kind of problem comes back as its message
        // and fails the comparison below.
        return archive->problem().kind == Kind::CANNOT_OPEN ? std::string()
                                                            : archive->problem().message;
    });
    EXPECT_EQ(failures, "");
    // The parent can check this itself: a forked child has its own memory but the same file
    // system.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace veltrix::archive
