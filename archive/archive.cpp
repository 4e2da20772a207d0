// Reading and writing sessions. Every write is one transaction; a chunk is put down again only
// when its digest differs from what this object last wrote of it.

#include "archive.h"

#include <cstdlib>
#include <string>

#include "archive_impl.h"
#include "log_chunks.h"
#include "mark_packing.h"

namespace veltrix::archive {

namespace {

// The order here is a contract: headOf reads these columns by zero-based index and bindHead fills
// them by parameter number, one higher. The wheel, for instance, is column 3 and parameter ?4.
// updateHead spells out its own list with the same numbers, so a new column means a change in all
// four places.
constexpr const char* HEAD_COLUMNS =
    "id, started, ended, wheel, played, entered_spins, bets, turnover, net, largest_stake, "
    "alerts_rn, alerts_pm, alerts_eo, law_mean_net, law_variance, unit_cents, currency";

// The unit value as the file holds it, if it is one VELTRIX writes; anything else reads as
// units alone, so that no damaged row can show money it never had.
analysis::Money moneyOf(std::int64_t unitCents, std::string_view currency) {
    // CENTS_MAX itself is still accepted; zero, a negative value or anything above it drops the
    // currency as well.
    if (unitCents <= 0 || unitCents > analysis::Money::CENTS_MAX) return {};
    // No currency is a valid state of its own: the value of the unit is kept without one.
    if (currency.empty()) return {unitCents, {}};
    const std::optional<std::string> checked = analysis::parseCurrency(currency);
    // The text must come back from parseCurrency exactly as stored. One that parses but is changed
    // on the way was not written in that form, and counts as damaged.
    if (!checked || *checked != currency) return {};
    return {unitCents, *checked};
}

// Binds the head's values as ?2.. ?17, in the order of HEAD_COLUMNS after the id.
void bindHead(Statement& statement, const SessionHead& head) {
    // ?1 is left to the caller, because the insert uses it for the new row's id and the update for
    // its WHERE clause.
    const analysis::PlayFigures& f = head.figures;
    statement.bind(2, head.started)
        .bind(3, head.ended)
        .bind(4, std::string_view(head.wheel))
        .bind(5, std::int64_t{head.played ? 1 : 0})
        .bind(6, f.enteredSpins)
        .bind(7, f.bets)
        .bind(8, static_cast<std::int64_t>(f.turnover))
        .bind(9, static_cast<std::int64_t>(f.net))
        .bind(10, static_cast<std::int64_t>(f.largestStake));
    // The alert columns take ?11 to ?13, so the numbers that follow hold only while CHANCE_PAIRS
    // is 3.
    for (std::size_t p = 0; p < CHANCE_PAIRS; ++p)
        statement.bind(11 + static_cast<int>(p), f.alerts[p]);
    statement.bind(14, f.lawMeanNet).bind(15, f.lawVariance);
    statement.bind(16, head.money.unitCents).bind(17, std::string_view(head.money.currency));
}

// Result columns count from 0 where parameters count from 1, so each index here is one below the
// number bindHead uses: started is bound as ?2 and read as column 1.
SessionHead headOf(const Statement& row) {
    SessionHead head;
    head.id = row.integer(0);
    head.started = row.integer(1);
    head.ended = row.integer(2);
    head.wheel = std::string(row.text(3));
    head.played = row.integer(4) != 0;
    analysis::PlayFigures& f = head.figures;
    // This has no column: a row stands for one session, so the count is set here and not read.
    f.sessions = 1;
    f.enteredSpins = row.integer(5);
    f.bets = row.integer(6);
    f.turnover = static_cast<Amount>(row.integer(7));
    f.net = static_cast<Amount>(row.integer(8));
    f.largestStake = static_cast<Amount>(row.integer(9));
    for (std::size_t p = 0; p < CHANCE_PAIRS; ++p)
        f.alerts[p] = row.integer(10 + static_cast<int>(p));
    f.lawMeanNet = row.real(13);
    f.lawVariance = row.real(14);
    head.money = moneyOf(row.integer(15), row.text(16));
    return head;
}

// Replaces the session's chunks from `first` on with those of the log.
void putChunks(Connection& db, std::int64_t id, std::size_t first, std::span<const TableEvent> log,
               std::span<const SpinMark> marks, const std::vector<ChunkBounds>& bounds) {
    // Everything from `first` on goes, including chunks past the new end of a log that became
    // shorter. With five chunks stored, `first` 2 and three chunks now, chunks 2, 3 and 4 are
    // deleted and only chunk 2 is inserted. Call this inside a transaction, since the session is
    // incomplete between the delete and the last insert.
    db.cached("DELETE FROM session_chunks WHERE session_id = ?1 AND chunk >= ?2")
        .bind(1, id)
        .bind(2, static_cast<std::int64_t>(first))
        .run();
    Statement& insert = db.cached(
        "INSERT INTO session_chunks (session_id, chunk, events, marks) VALUES (?1, ?2, ?3, ?4)");
    std::vector<std::uint8_t> packed;
    // Chunk k runs from bounds[k] to bounds[k + 1], so n chunks need n + 1 bounds. Adding to k,
    // not subtracting from the size, keeps an empty vector from wrapping round.
    for (std::size_t k = first; k + 1 < bounds.size(); ++k) {
        packed.clear();
        packMarks(marks.subspan(bounds[k].mark, bounds[k + 1].mark - bounds[k].mark), packed);
        std::string words =
            chunkWords(log.subspan(bounds[k].event, bounds[k + 1].event - bounds[k].event));
        insert.bind(1, id)
            .bind(2, static_cast<std::int64_t>(k))
            .bind(3, std::string_view(words))
            .bindBlob(4, packed);
        insert.run();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next round depends on this.
        insert.reset();
    }
}

std::int64_t insertHead(Connection& db, const SessionHead& head, std::int64_t id) {
    Statement insert = db.prepare(std::string("INSERT INTO sessions (") + HEAD_COLUMNS +
                                  ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                                  "?13, ?14, ?15, ?16, ?17)");
    // NULL lets SQLite choose the id. A given id is kept, which is how write() puts a session back
    // under its old number.
    if (id == 0)
        insert.bindNull(1);
    else
        insert.bind(1, id);
    bindHead(insert, head);
    insert.run();
    return db.lastInsertId();
}

// False when there is no row of that id to update.
bool updateHead(Connection& db, const SessionHead& head) {
    Statement& update = db.cached(
        "UPDATE sessions SET started = ?2, ended = ?3, wheel = ?4, played = ?5, "
        "entered_spins = ?6, bets = ?7, turnover = ?8, net = ?9, largest_stake = ?10, "
        "alerts_rn = ?11, alerts_pm = ?12, alerts_eo = ?13, law_mean_net = ?14, "
        "law_variance = ?15, unit_cents = ?16, currency = ?17 WHERE id = ?1");
    update.bind(1, head.id);
    bindHead(update, head);
    update.run();
    // SQLite counts a matched row as changed even when every value stays the same, so an identical
    // head still gives true. The count belongs to the latest statement and has to be read before
    // another one runs.
    return db.changes() > 0;
}

}  // namespace

Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
Archive::~Archive() = default;

std::filesystem::path Archive::defaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative value, such as "data", is passed over as if unset, and so is an empty one.
    if (data && std::filesystem::path(data).is_absolute())
        return std::filesystem::path(data) / "veltrix" / "archive.sqlite";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "veltrix" / "archive.sqlite";
    return {};
}

std::unique_ptr<Archive> Archive::open(const std::filesystem::path& path,
                                       std::function<std::int64_t()> now, OpenOptions options) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->now = std::move(now);
    impl->options = options;
    impl->open();
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<Archive>(new Archive(std::move(impl)));
}

const std::filesystem::path& Archive::path() const {
    return impl_->path;
}
const ArchiveProblem& Archive::problem() const {
    return impl_->problem;
}
bool Archive::canWrite() const {
    // This only looks at the present state and tries nothing, so a write can still fail after it
    // gave true.
    return impl_->writable && impl_->ready && impl_->db;
}
const std::string& Archive::readFault() const {
    return impl_->readFault;
}

bool Archive::write(SessionHead& head, std::span<const TableEvent> log,
                    std::span<const SpinMark> marks, std::size_t unchangedEvents, bool durable) {
    // The chunks wholly inside what the caller knows unchanged keep their bounds and digests.
    const auto cached = head.id != 0 ? impl_->written.find(head.id) : impl_->written.end();
    std::size_t reused = 0;
    if (cached != impl_->written.end()) {
        const Impl::WrittenLog& before = cached->second;
        // Rounded down, so a chunk only partly inside the unchanged events is looked at again. If
        // a chunk held 100 events, 250 unchanged ones would give 2 chunks.
        reused = std::min(unchangedEvents / CHUNK_EVENTS, before.digests.size());
        // A short last chunk must not pass for a full one. With chunks of 100 and 250 events
        // written before, the bounds are 0, 100, 200, 250; a claim of 300 unchanged gives 3
        // chunks, but bounds[3] is 250, not 300. Any mismatch with the present log or marks falls
        // back to examining everything.
        if (reused * CHUNK_EVENTS > log.size() ||
            before.bounds[reused].event != reused * CHUNK_EVENTS ||
            before.bounds[reused].mark > marks.size())
            reused = 0;
    }
    std::vector<ChunkBounds> known;
    if (reused > 0) {
        const auto& bounds = cached->second.bounds;
        // One bound more than there are chunks: the end of the last reused chunk is where
        // chunkBounds goes on.
        known.assign(bounds.begin(), bounds.begin() + static_cast<std::ptrdiff_t>(reused) + 1);
    }
    // Done before the archive's state is checked, so that a caller's mistake thrown from here
    // shows even when nothing could be written.
    std::vector<ChunkBounds> bounds = chunkBounds(log, marks, std::move(known));
    if (!impl_->usable() || !impl_->writable) return false;
    std::vector<std::uint64_t> digests;
    digests.reserve(bounds.size());
    if (reused > 0) {
        const auto& before = cached->second.digests;
        digests.assign(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(reused));
    }
    // digests[k] belongs to chunk k, so the new ones start at `reused`, right behind those copied
    // over.
    for (std::size_t k = reused; k + 1 < bounds.size(); ++k)
        digests.push_back(
            chunkDigest(log.subspan(bounds[k].event, bounds[k + 1].event - bounds[k].event),
                        marks.subspan(bounds[k].mark, bounds[k + 1].mark - bounds[k].mark)));
    Connection& db = *impl_->db;
    // A working copy: head.id changes only after the commit, so a new session whose write failed
    // still has id 0 and is tried again as new.
    std::int64_t id = head.id;
    // The commit syncs the write-ahead log, and with it every write before.
    struct Synchronous {
        Connection& db;
        bool full;
        Synchronous(Connection& db, bool full) : db(db), full(full) {
            if (full) db.execute("PRAGMA synchronous = FULL");
        }
        ~Synchronous() {
            if (!full) return;
            // A destructor must not let an exception out, least of all while another is already
            // unwinding the stack.
            try {
                db.execute("PRAGMA synchronous = NORMAL");
            } catch (const SqlError&) {
                // Left at FULL: slower, never less safe.
            }
        }
    };
    try {
        // Declared before the transaction, so that it is set before the transaction begins and
        // restored after it has ended: SQLite does not change this setting inside one.
        const Synchronous synchronous(db, durable);
        Transaction transaction(db);
        std::size_t first = 0;
        if (id != 0 && updateHead(db, head)) {
            auto written = impl_->written.find(id);
            if (written != impl_->written.end()) {
                const std::vector<std::uint64_t>& before = written->second.digests;
                // The search stops at the first difference and everything from there is written
                // again, even chunks that match later. Digests A B C against A X C give 1, so
                // chunks 1 and 2 are rewritten. When all match, only the head is updated; when
                // this object has no digests for the id, the whole log is written.
                while (first < before.size() && first < digests.size() &&
                       before[first] == digests[first])
                    ++first;
            }
        } else {
            // A new session, or one whose row went (deleted elsewhere): written whole.
            id = insertHead(db, head, id);
        }
        putChunks(db, id, first, log, marks, bounds);
        transaction.commit();
    } catch (const SqlError& error) {
        // head.id is still the caller's value here, so 0 means a new session.
        impl_->failed(error, head.id ? "writing session " + std::to_string(head.id)
                                     : std::string("writing a new session"));
        return false;
    }
    head.id = id;
    // Recorded only after the commit: after a failure the old digests stay, and they still
    // describe what the file holds.
    impl_->written[id] = {std::move(bounds), std::move(digests)};
    // A problem marked as passing is cleared by a write that succeeded; any other stays to be
    // shown.
    if (impl_->problemPasses) impl_->setProblem({}, {});
    return true;
}

AddOutcome Archive::addRecord(SessionHead& head, std::span<const TableEvent> log,
                              std::span<const SpinMark> marks, const std::string& contentHash) {
    std::vector<ChunkBounds> bounds = chunkBounds(log, marks);
    AddOutcome outcome;
    if (!impl_->usable() || !impl_->writable) {
        outcome.message = impl_->problem.message;
        return outcome;
    }
    Connection& db = *impl_->db;
    try {
        Transaction transaction(db);
        // The lookup shares the transaction with the insert that depends on its answer.
        Statement known = db.prepare("SELECT id, wheel FROM sessions WHERE content_hash = ?1");
        known.bind(1, std::string_view(contentHash));
        if (known.step()) {
            outcome.id = known.integer(0);
            outcome.message = "already in the archive as session " + std::to_string(outcome.id) +
                              " (wheel '" + std::string(known.text(1)) + "', content " +
                              contentHash + ")";
            // Leaves without a commit, as nothing was written; head.id stays as the caller had it.
            return outcome;
        }
        // The 0 asks for a new id, whatever head.id holds.
        std::int64_t id = insertHead(db, head, 0);
        // The hash is not among HEAD_COLUMNS, so it is set on its own, and a later write() of this
        // session leaves it alone.
        db.prepare("UPDATE sessions SET content_hash = ?2 WHERE id = ?1")
            .bind(1, id)
            .bind(2, std::string_view(contentHash))
            .run();
        putChunks(db, id, 0, log, marks, bounds);
        transaction.commit();
        // No digests are noted for this id, so the first write() of it through this object puts
        // down every chunk.
        head.id = outcome.id = id;
        outcome.added = true;
    } catch (const SqlError& error) {
        impl_->failed(error, "adding a record of '" + head.wheel + "'");
        outcome.message = impl_->problem.message;
        return outcome;
    }
    if (impl_->problemPasses) impl_->setProblem({}, {});
    return outcome;
}

// Played sessions are searched as well as wheel records. A failed read gives nothing too, just
// like an unknown hash; problem() tells them apart.
std::optional<std::int64_t> Archive::sessionWithContent(const std::string& contentHash) const {
    if (!impl_->usable()) return std::nullopt;
    try {
        Statement known = impl_->db->prepare("SELECT id FROM sessions WHERE content_hash = ?1");
        known.bind(1, std::string_view(contentHash));
        if (known.step()) return known.integer(0);
    } catch (const SqlError& error) {
        impl_->failed(error, "reading the archive");
    }
    return std::nullopt;
}

// Sessions with the same start are ordered by id, the higher first, so the list keeps a fixed
// order.
std::vector<SessionHead> Archive::sessions() const {
    std::vector<SessionHead> heads;
    if (!impl_->usable()) return heads;
    try {
        Statement rows = impl_->db->prepare(std::string("SELECT ") + HEAD_COLUMNS +
                                            " FROM sessions WHERE played = 1 "
                                            "ORDER BY started DESC, id DESC");
        while (rows.step()) heads.push_back(headOf(rows));
    } catch (const SqlError& error) {
        impl_->failed(error, "reading the sessions");
        // A list cut short by a fault is dropped, so that it can't pass for the full one.
        heads.clear();
    }
    return heads;
}

std::optional<StoredSession> Archive::session(std::int64_t id) const {
    // Cleared first, so the text speaks of this call alone. It stays empty when the archive can't
    // be used or has no such id.
    impl_->readFault.clear();
    if (!impl_->usable()) return std::nullopt;
    StoredSession stored;
    try {
        Statement row = impl_->db->prepare(std::string("SELECT ") + HEAD_COLUMNS +
                                           " FROM sessions WHERE id = ?1");
        row.bind(1, id);
        if (!row.step()) return std::nullopt;
        stored.head = headOf(row);
        Statement chunks = impl_->db->prepare(
            "SELECT chunk, events, marks FROM session_chunks WHERE session_id = ?1 "
            "ORDER BY chunk");
        chunks.bind(1, id);
        std::int64_t expected = 0;
        while (chunks.step()) {
            std::string where =
                "session " + std::to_string(id) + ", chunk " + std::to_string(chunks.integer(0));
            // Chunks must number 0, 1, 2 without a gap. If 0 is followed by 2, the fault names
            // chunk 2 as the place and chunk 1 as missing.
            if (chunks.integer(0) != expected) {
                impl_->readFault = where + ": chunk " + std::to_string(expected) + " is missing";
                return std::nullopt;
            }
            ++expected;
            try {
                // Each chunk's events and marks go into the same two vectors, so the rows have to
                // arrive in chunk order.
                decodeChunk(chunks.text(1), chunks.blob(2), stored.log, stored.marks);
            } catch (const ChunkError& error) {
                // A chunk that can't be decoded concerns this session alone: it goes to
                // readFault() and leaves problem() untouched, while an SQL error below sets both.
                impl_->readFault = where + ": " + error.what();
                return std::nullopt;
            }
        }
    } catch (const SqlError& error) {
        impl_->failed(error, "reading session " + std::to_string(id));
        impl_->readFault = error.what();
        return std::nullopt;
    }
    return stored;
}

bool Archive::remove(std::int64_t id) {
    if (!impl_->usable() || !impl_->writable) return false;
    try {
        impl_->db->prepare("DELETE FROM sessions WHERE id = ?1").bind(1, id).run();
    } catch (const SqlError& error) {
        impl_->failed(error, "deleting session " + std::to_string(id));
        return false;
    }
    // Digests kept here could make a later write() skip chunks that are gone, should a row of this
    // id exist again by then.
    impl_->written.erase(id);
    return impl_->db->changes() > 0;
}

bool Archive::removeAllPlayed() {
    if (!impl_->usable() || !impl_->writable) return false;
    try {
        // Wheel records stay, as they are stored with played = 0.
        impl_->db->execute("DELETE FROM sessions WHERE played = 1");
    } catch (const SqlError& error) {
        impl_->failed(error, "deleting the sessions");
        return false;
    }
    // This forgets the wheel records' digests too; the cost is one full write for such a session
    // if it is written again.
    impl_->written.clear();
    return impl_->db->changes() > 0;
}

std::vector<std::string> Archive::wheelLabels() const {
    std::vector<std::string> labels;
    if (!impl_->usable()) return labels;
    try {
        // Labels last used at the same time follow in order of their text.
        Statement rows =
            impl_->db->prepare("SELECT label FROM wheels ORDER BY last_used DESC, label");
        while (rows.step()) labels.emplace_back(rows.text(0));
    } catch (const SqlError& error) {
        impl_->failed(error, "reading the wheels");
        labels.clear();
    }
    return labels;
}

std::vector<std::int8_t> Archive::wheelSpins(const std::string& wheel) const {
    std::vector<std::int8_t> spins;
    if (!impl_->usable()) return spins;
    try {
        // The id keeps two sessions with the same start apart; without it their chunks could
        // interleave and mix the spins.
        Statement rows = impl_->db->prepare(
            "SELECT s.played, c.events, c.marks FROM sessions AS s "
            "JOIN session_chunks AS c ON c.session_id = s.id "
            "WHERE s.wheel = ?1 ORDER BY s.started, s.id, c.chunk");
        rows.bind(1, std::string_view(wheel));
        while (rows.step())
            appendWheelSpins(rows.text(1), rows.blob(2), rows.integer(0) != 0, spins);
    } catch (const SqlError& error) {
        impl_->failed(error, "reading the spins of '" + wheel + "'");
        // Part of a wheel's spins would give false statistics, so a failed read returns none.
        spins.clear();
    }
    return spins;
}

}  // namespace veltrix::archive
