#pragma once
// The archive: every evening the player played, kept in one SQLite database per user, beside
// the records of wheels imported from published permanences. No Qt: the window and
// veltrix-replay both read and write it through this.
//
// A session is written as it is played: the window hands its whole log and the ledger's marks
// to write() on a timer, and write() puts down only what changed since the last write of that
// session, so a long session costs no more per write than a short one. Every write is one
// transaction: after a crash the archive holds the session as of its last write, and the
// window's journal holds the rest until the next one.
//
// Faults never stop play. open() always gives an Archive; one that could not be opened, is
// locked, comes from a newer VELTRIX or sits in a folder that cannot be written keeps what it
// can (reading, or nothing) and says why in problem(). A file that fails its integrity check is
// renamed aside as archive.sqlite.corrupt-YYYYMMDD-HHMMSS and a new one begins.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content_hash.h"
#include "money.h"
#include "play_law.h"
#include "play_ledger.h"
#include "table_event.h"

namespace veltrix::archive {

// What the archive keeps of each spin of a session besides its number: where it came from and,
// for an entered spin, when (seconds since 1970-01-01 UTC).
struct SpinMark {
    SpinSource source = SpinSource::OPENED;
    std::int64_t time = 0;

    friend bool operator==(const SpinMark&, const SpinMark&) = default;
};

// A session's row: what the HISTORY page lists.
struct SessionHead {
    std::int64_t id = 0;       // 0 until the archive gives it one
    std::int64_t started = 0;  // the first entered spin, seconds since 1970-01-01 UTC
    std::int64_t ended = 0;    // the latest write, or EXIT
    std::string wheel = "unnamed wheel";
    // False for a wheel's record imported from a file: its spins count in that wheel's pooled
    // statistics, not as the player's evenings.
    bool played = true;
    analysis::PlayFigures figures;
    // What a unit was worth when the session began; unset for units alone. A later change of
    // the player's value leaves it as it was.
    analysis::Money money;
};

// A whole session as stored: its row, its log (the starting state included) and one mark per
// spin of the log, in order.
struct StoredSession {
    SessionHead head;
    std::vector<TableEvent> log;
    std::vector<SpinMark> marks;
};

// What the archive could not do, for the window's status line and the tool's stderr; empty
// when all is well.
struct ArchiveProblem {
    enum class Kind {
        NONE,
        CANNOT_OPEN,   // nothing is read or written
        LOCKED,        // another process held it past the busy timeout; later writes try again
        SET_ASIDE,     // it failed its integrity check: renamed aside, a new one begun
        NEWER_SCHEMA,  // written by a newer VELTRIX: read nothing, write nothing
        CANNOT_WRITE,  // a read-only folder or file, or a full disk: reading goes on
    };
    Kind kind = Kind::NONE;
    std::string message;
};

// How an archive is opened. The defaults are the window's; tests shorten the wait and fill
// the disk early.
struct OpenOptions {
    // How long a write waits for another process's write to end before LOCKED.
    int busyTimeoutMs = 2000;
    // Above 0: the file may not grow past this many pages (PRAGMA max_page_count), a disk
    // that fills, for tests. SQLite never takes it below the file's size.
    std::int64_t maxPageCount = 0;
};

// What addRecord() did: the new session's id, or the one that already holds those bytes.
struct AddOutcome {
    bool added = false;
    std::int64_t id = 0;
    // Why nothing was added, for the tool's stderr; empty when added.
    std::string message;
};

// One Archive is used from one thread at a time; two of them, in one process or two, may use
// one file at once.
class Archive {
  public:
    // The current schema, in PRAGMA user_version.
    static constexpr int SCHEMA_VERSION = 2;

    // $XDG_DATA_HOME/veltrix/archive.sqlite, or ~/.local/share/veltrix/archive.sqlite when
    // XDG_DATA_HOME is unset or not an absolute path.
    static std::filesystem::path defaultPath();

    // Opens (or creates, with its folder) the archive at `path`. `now` gives the time for the
    // name of a file set aside. Never throws for a fault of the file: see problem().
    // An empty path (no XDG_DATA_HOME nor HOME to put it in) gives CANNOT_OPEN.
    static std::unique_ptr<Archive> open(const std::filesystem::path& path,
                                         std::function<std::int64_t()> now,
                                         OpenOptions options = {});
    ~Archive();

    const std::filesystem::path& path() const;
    const ArchiveProblem& problem() const;
    bool canWrite() const;

    // Puts down the session: its head (id 0 for a new one: the id given is returned, and is
    // kept in head.id), its log and its marks. Only what changed since this Archive last wrote
    // that id is written. False, with problem() set, when the write failed; the caller keeps
    // the session and tries again later. Throws std::invalid_argument when the marks are not
    // one per spin of the log: that is the caller's mistake, not the file's.
    // `unchangedEvents`: the caller knows that the log's first so many events, and the marks of
    // their spins, are as they were at this Archive's last write of the session
    // (Table::takeLogChangedFrom): the chunks inside them are not even looked at again, so a
    // write costs what changed, not the whole session.
    // A write survives the program's crash at once. It survives a power cut too once a
    // `durable` write has followed it (it waits for the disk, about a tenth of a millisecond
    // more): the window's journal keeps the session until then.
    bool write(SessionHead& head, std::span<const TableEvent> log, std::span<const SpinMark> marks,
               std::size_t unchangedEvents = 0, bool durable = false);

    // Puts down an imported session whole (a wheel's record, or a session saved before the
    // archive existed), under `contentHash` (contentHash() of the file's bytes). Nothing is
    // added when a session already holds that hash: the outcome names it. A failure of the
    // file leaves added false with problem() set.
    AddOutcome addRecord(SessionHead& head, std::span<const TableEvent> log,
                         std::span<const SpinMark> marks, const std::string& contentHash);
    // The session imported from bytes of that hash, if any.
    std::optional<std::int64_t> sessionWithContent(const std::string& contentHash) const;

    // The played sessions, newest first (wheel records are not listed).
    std::vector<SessionHead> sessions() const;
    // Nothing when there is no such session, or it cannot be read back: readFault() says why.
    std::optional<StoredSession> session(std::int64_t id) const;
    // Why the latest session() gave nothing for a session that is there ("session 4, chunk 0:
    // word 7 'x': ..."); empty when it read.
    const std::string& readFault() const;
    // Deletes one session, or all played sessions. False when nothing was deleted.
    bool remove(std::int64_t id);
    bool removeAllPlayed();

    // The wheel labels used so far, most recently used first.
    std::vector<std::string> wheelLabels() const;
    // Every spin of `wheel` that counts in its statistics, in the order played (by the start of
    // its session, then its place there): the entered spins of played sessions and every spin
    // of its records but a drawn one; never a drawn spin, nor an opened one of a played
    // session.
    std::vector<std::int8_t> wheelSpins(const std::string& wheel) const;

  private:
    struct Impl;
    explicit Archive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace veltrix::archive
