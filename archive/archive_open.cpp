// Opening the archive: the file's faults, each turned into a problem that leaves the Archive
// usable for what still can be done.

#include <unistd.h>

#include <system_error>

#include "archive_impl.h"
#include "schema.h"
#include "set_aside.h"

namespace veltrix::archive {

namespace {

// The answer is of the moment it was asked: a later write can still meet SQLITE_READONLY, which
// failed() handles.
bool canWriteAt(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

// A bare file name has no parent path, and an empty path would fail in access(), so the current
// folder stands in for it.
std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Decides whether begin() sets the file aside: either SQLite refused the file itself or connect()
// threw SQLITE_CORRUPT after its integrity check.
bool damaged(const SqlError& error) {
    return error.code() == SQLITE_NOTADB || error.code() == SQLITE_CORRUPT;
}

bool locked(const SqlError& error) {
    return error.code() == SQLITE_BUSY || error.code() == SQLITE_LOCKED;
}

}  // namespace

// Replaces the whole problem, the passing flag included, so an earlier problem's flag cannot stick
// to a new one.
void Archive::Impl::setProblem(ArchiveProblem::Kind kind, std::string message, bool passes) {
    problem = {kind, std::move(message)};
    problemPasses = passes;
}

// Sorts a failed statement into problems that pass with a later write (a lock, a full disk, any
// unlisted code) and the one that lasts, a file that refuses writing.
void Archive::Impl::failed(const SqlError& error, const std::string& doing) {
    using Kind = ArchiveProblem::Kind;
    std::string name = path.filename().string();
    if (locked(error)) {
        setProblem(Kind::LOCKED,
                   doing + ": " + name + " is held by another program; trying again later", true);
    } else if (error.code() == SQLITE_FULL) {
        setProblem(Kind::CANNOT_WRITE, doing + ": the disk holding " + name + " is full", true);
    } else if (error.code() == SQLITE_READONLY || error.code() == SQLITE_PERM) {
        // No later write can be expected to succeed, so writing is switched off and the problem is
        // not marked as passing; ready is untouched, so reads go on.
        writable = false;
        setProblem(Kind::CANNOT_WRITE, doing + ": " + name + " cannot be written");
    } else {
        setProblem(Kind::CANNOT_WRITE, doing + ": " + error.what(), true);
    }
}

void Archive::Impl::open() {
    using Kind = ArchiveProblem::Kind;
    if (path.empty()) {
        setProblem(Kind::CANNOT_OPEN,
                   "no folder for the archive: neither XDG_DATA_HOME nor HOME "
                   "is set");
        return;
    }
    // The error_code overloads report through this variable instead of throwing; a path that does
    // not exist yet simply counts as no folder.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        setProblem(Kind::CANNOT_OPEN, path.string() + " is a folder, not an archive");
        return;
    }
    std::filesystem::create_directories(folderOf(path), error);
    if (error) {
        setProblem(Kind::CANNOT_OPEN,
                   "cannot make the folder " + folderOf(path).string() + ": " + error.message());
        return;
    }
    bool exists = std::filesystem::exists(path, error);
    // The folder must be writable even for an existing file, because SQLite keeps its journal,
    // -wal and -shm files beside the database.
    writable = canWriteAt(folderOf(path)) && (!exists || canWriteAt(path));
    // An existing file that cannot be written goes on to begin(), which tries it read-only.
    if (!exists && !writable) {
        setProblem(Kind::CANNOT_OPEN,
                   "cannot make " + path.string() + ": its folder cannot be written");
        return;
    }
    begin();
}

// Each SqlError from connect() ends here as a problem: damage leads to a fresh archive, a lock can
// be retried by usable(), and anything else closes the connection.
void Archive::Impl::begin() {
    using Kind = ArchiveProblem::Kind;
    try {
        if (writable) {
            connect(Connection::Mode::READ_WRITE_CREATE);
            return;
        }
        try {
            connect(Connection::Mode::READ_ONLY);
        } catch (const SqlError& error) {
            // A WAL database wants its -shm file, which a folder that cannot be written cannot
            // hold: read it as it stands on disk.
            if (error.code() != SQLITE_CANTOPEN && error.code() != SQLITE_READONLY) throw;
            connect(Connection::Mode::IMMUTABLE);
        }
        // connect() may already have set NEWER_SCHEMA and returned without throwing; that more
        // telling problem must not be overwritten.
        if (problem.kind == Kind::NONE)
            setProblem(Kind::CANNOT_WRITE,
                       path.string() + " cannot be written: reading it, keeping nothing new");
    } catch (const SqlError& error) {
        if (damaged(error)) {
            setAsideAndBegin(error.what());
        } else if (locked(error)) {
            // The kind LOCKED together with ready being false is what makes usable() call begin()
            // again.
            ready = false;
            setProblem(Kind::LOCKED,
                       path.filename().string() +
                           " is held by another program; trying again at the next write",
                       true);
        } else {
            db.reset();
            ready = false;
            setProblem(Kind::CANNOT_OPEN, error.what());
        }
    }
}

void Archive::Impl::connect(Connection::Mode mode) {
    using Kind = ArchiveProblem::Kind;
    // Cleared first, so that a throw or an early return anywhere below leaves the archive
    // unreadable rather than half opened.
    ready = false;
    db = std::make_unique<Connection>(path, mode);
    // Only the connection's own settings before the version is read: a newer archive is left
    // exactly as it was.
    db->execute(("PRAGMA busy_timeout = " + std::to_string(options.busyTimeoutMs)).c_str());
    int version = schemaVersion(*db);
    if (version > Archive::SCHEMA_VERSION) {
        db.reset();
        writable = false;
        setProblem(Kind::NEWER_SCHEMA,
                   path.string() + " was written by a newer VELTRIX (archive version " +
                       std::to_string(version) + "; this one reads " +
                       std::to_string(Archive::SCHEMA_VERSION) + "): left as it is");
        return;
    }
    // Runs before the journal mode is changed or a table migrated, so a damaged file is not
    // written to first. Any answer but "ok" is thrown as SQLITE_CORRUPT, which sends begin() to
    // setAsideAndBegin().
    std::string check = db->text("PRAGMA quick_check");
    if (check != "ok") throw SqlError(SQLITE_CORRUPT, "integrity check: " + check);
    // SQLite keeps this setting per connection; without it, deleting a session would not cascade
    // to its rows in session_chunks.
    db->execute("PRAGMA foreign_keys = ON");
    if (mode == Connection::Mode::READ_WRITE_CREATE) {
        db->execute("PRAGMA journal_mode = WAL");
        // A commit waits for no disk: the journal of the window keeps what a power cut could
        // take until a durable write (Archive::write) has synced it.
        db->execute("PRAGMA synchronous = NORMAL");
        // Zero leaves SQLite's own limit. Past the limit a statement fails with SQLITE_FULL, which
        // failed() reports as a full disk.
        if (options.maxPageCount > 0)
            db->execute(
                ("PRAGMA max_page_count = " + std::to_string(options.maxPageCount)).c_str());
        // A file just created has version 0 and takes the same way as an old one, through every
        // step.
        if (version < Archive::SCHEMA_VERSION) migrate(*db, version);
    } else if (version < Archive::SCHEMA_VERSION) {
        // An older archive that cannot be written cannot be brought up to date: nothing read.
        return;
    }
    ready = true;
}

void Archive::Impl::setAsideAndBegin(const std::string& why) {
    using Kind = ArchiveProblem::Kind;
    // Closes the connection before the file is moved from under it.
    db.reset();
    ready = false;
    // begin() and this method call each other; the flag ends that after one round, so a new
    // archive that is damaged as well is reported, not set aside in turn.
    if (setAsideDone) {
        setProblem(Kind::CANNOT_OPEN, "the new archive failed too: " + why);
        return;
    }
    setAsideDone = true;
    std::filesystem::path aside;
    try {
        // An empty std::function throws when called, so without a clock the time given is 0.
        aside = setAside(path, now ? now() : 0);
    } catch (const std::filesystem::filesystem_error& error) {
        setProblem(Kind::CANNOT_OPEN, path.string() + " is damaged (" + why +
                                          ") and cannot be set aside: " + error.what());
        return;
    }
    // It may have been false because the damaged file itself was read-only; begin() must now take
    // the branch that creates a file.
    writable = true;
    begin();
    // If the new archive did not open, the problem begin() has just set says why and is kept.
    if (ready)
        setProblem(Kind::SET_ASIDE, path.filename().string() + " was damaged (" + why +
                                        "): set aside as " + aside.filename().string() +
                                        ", a new archive begun");
}

// Retries nothing but a lock met while opening: after a lock met by a statement, ready is still
// true and the connection is kept.
bool Archive::Impl::usable() {
    if (!ready && problem.kind == ArchiveProblem::Kind::LOCKED) {
        begin();
        // begin() may have replaced the lock with a problem of its own, such as SET_ASIDE, which
        // has to stay visible.
        if (ready && problem.kind == ArchiveProblem::Kind::LOCKED) setProblem({}, {});
    }
    return ready && db;
}

}  // namespace veltrix::archive
